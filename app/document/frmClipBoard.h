#pragma once

#include "Element.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>

namespace qly {

// The program's hidden element clipboard, shared by every document window. It lives from
// the main window's load to its unload and holds one element of each kind, which keeps the
// look, position and size of the last element of that kind cut or copied; cbType is 0
// while it holds nothing, else the kind of element it holds. Once set it is never 0 again.
class frmClipBoard : public QWidget {
    Q_OBJECT

public:
    explicit frmClipBoard(QWidget* parent = nullptr);
    ~frmClipBoard() override;

    // The loaded clipboard form, or null before the main window loads it.
    static frmClipBoard* instance();
    // What it holds now; 0 also when it is not loaded.
    static int32_t currentType();

    // The holder of kind (lumImage, lumShape, lumText or lumCurvix); error 91 when that
    // kind's library offers no control.
    Element& member(ElementKind kind) const;

    int32_t cbType = 0;

private:
    std::array<QPointer<Element>, 4> members_;
};

} // namespace qly

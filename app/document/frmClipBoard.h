#pragma once

#include <QWidget>

#include <cstdint>

namespace qly {

// The program's hidden element clipboard, shared by every document window. It lives from
// the main window's load to its unload; cbType is 0 while it holds nothing, else the kind
// of element it holds.
class frmClipBoard : public QWidget {
    Q_OBJECT

public:
    explicit frmClipBoard(QWidget* parent = nullptr);
    ~frmClipBoard() override;

    // The loaded clipboard form, or null before the main window loads it.
    static frmClipBoard* instance();
    // What it holds now; 0 also when it is not loaded.
    static int32_t currentType();

    int32_t cbType = 0;
};

} // namespace qly

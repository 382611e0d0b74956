#pragma once

#include "gdi/Dc.h"
#include "printing/PegPrinter.h"

#include <QObject>

#include <optional>

namespace qly {

// Puts the printing control's drawing state back after one element has printed, also when
// it failed: the clip (the slot's cut circle), pen, brush, font, fill and background modes
// and text colour of its device context, and its scale mode and fore colour. So no element
// can leak any of them into the next. Anything that is not the printing control is left
// alone.
class PrintStateGuard {
public:
    explicit PrintStateGuard(QObject* pegPrinter);
    ~PrintStateGuard();
    PrintStateGuard(const PrintStateGuard&) = delete;
    PrintStateGuard& operator=(const PrintStateGuard&) = delete;

private:
    struct Saved {
        gdi::Dc* dc;
        std::optional<gdi::Region> clip;
        gdi::Pen pen;
        gdi::Brush brush;
        gdi::Font font;
        gdi::PolyFillMode fillMode;
        gdi::BkMode bkMode;
        gdi::Color textColor;
        short scaleMode;
        uint32_t foreColor;
    };
    printing::PegPrinter* printer_ = nullptr;
    std::optional<Saved> saved_;
};

} // namespace qly

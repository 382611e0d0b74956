#pragma once

#include "gdi/Dc.h"
#include "printing/PegPrinter.h"

#include <QObject>

#include <optional>

namespace qly {

// Puts the printing control's drawing state back after one element has printed, also when
// it failed: the clip (the slot's cut circle), pen, brush, font, fill and background modes
// and text colour of its device context, and its scale mode, fore colour and picture
// see-through setting. So no element can leak any of them into the next: a see-through
// picture's key colour, for one, would leave holes in the text backs and gradients printed
// after it. Anything that is not the printing control is left alone.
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
        bool picTransparent;
        uint32_t picTransparentColor;
    };
    printing::PegPrinter* printer_ = nullptr;
    std::optional<Saved> saved_;
};

} // namespace qly

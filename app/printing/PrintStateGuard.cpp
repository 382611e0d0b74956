#include "PrintStateGuard.h"

namespace qly {

PrintStateGuard::PrintStateGuard(QObject* pegPrinter) : printer_(qobject_cast<printing::PegPrinter*>(pegPrinter))
{
    if (!printer_ || !printer_->printing())
        return;
    gdi::Dc& dc = printer_->hdc();
    saved_ = Saved{&dc,
                   dc.clipRegion(),
                   dc.pen(),
                   dc.brush(),
                   dc.font(),
                   dc.polyFillMode(),
                   dc.bkMode(),
                   dc.textColor(),
                   printer_->ScaleMode(),
                   printer_->ForeColor(),
                   printer_->PicTransparent(),
                   printer_->PicTransparentColor()};
}

PrintStateGuard::~PrintStateGuard()
{
    if (!saved_)
        return;
    // A page started meanwhile has a fresh context; only the one saved is put back.
    if (!printer_->printing() || &printer_->hdc() != saved_->dc)
        return;
    gdi::Dc& dc = *saved_->dc;
    dc.selectClipRegion(saved_->clip);
    dc.selectPen(saved_->pen);
    dc.selectBrush(saved_->brush);
    dc.selectFont(saved_->font);
    dc.setPolyFillMode(saved_->fillMode);
    dc.setBkMode(saved_->bkMode);
    dc.setTextColor(saved_->textColor);
    try {
        printer_->setScaleMode(saved_->scaleMode);
    } catch (...) {
        // The mode was read from the control itself, so the control takes it.
    }
    printer_->setForeColor(saved_->foreColor);
    printer_->setPicTransparent(saved_->picTransparent);
    printer_->setPicTransparentColor(saved_->picTransparentColor);
}

} // namespace qly

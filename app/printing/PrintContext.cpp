#include "PrintContext.h"

#include "gdi/Dc.h"
#include "objects/Dispatch.h"
#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"

namespace qly {

JobPrintContext::JobPrintContext(printing::PegPrinter& pegPrinter, printing::PrinterObject& printer)
    : pegPrinter_(pegPrinter), printer_(printer)
{
}

void JobPrintContext::DrawCutCircle(uint32_t colour, float left, float top, float width, float height, int16_t tick)
{
    gdi::Dc& dc = pegPrinter_.hdc();
    const CutCircleStrokes strokes = cutCircleStrokes(left, top, width, height, tick, pegPrinter_.TwipsPerPixelX(),
                                                      pegPrinter_.TwipsPerPixelY());
    // The previous slot's circle must not cut this box's ticks.
    dc.selectClipRegion(std::nullopt);
    // Ticks and outline in a black hairline of their own, whatever an element left selected.
    gdi::PenGuard pen(dc, gdi::Pen{gdi::PenStyle::Solid, 1, 0});
    for (const Tick& stroke : strokes.ticks) {
        dc.moveTo(stroke.from.x, stroke.from.y);
        dc.lineTo(stroke.to.x, stroke.to.y);
    }
    const gdi::Rect& clip = strokes.clip;
    dc.selectClipRegion(gdi::Region::ellipse(clip.Left, clip.Top, clip.Right, clip.Bottom));
    gdi::BrushGuard brush(dc, gdi::Brush{gdi::BrushStyle::Solid, colour});
    const gdi::Rect& circle = strokes.ellipse;
    dc.ellipse(circle.Left, circle.Top, circle.Right, circle.Bottom);
}

void JobPrintContext::PrintButton(QObject* window, const FaceBox& face, float scaleX, float scaleY)
{
    objects::call(window, QStringLiteral("PrintButton"),
                  {face.Height, face.Left, face.Top, face.Width, QVariant::fromValue<QObject*>(&pegPrinter_),
                   QVariant::fromValue<QObject*>(&printer_), scaleX, scaleY});
}

} // namespace qly

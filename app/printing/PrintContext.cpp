#include "PrintContext.h"

#include "ErrorReport.h"

#include "gdi/Dc.h"
#include "objects/Dispatch.h"
#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"

#include <QImage>
#include <QRegion>

#include <algorithm>
#include <optional>

namespace qly {

namespace {

const QString kSource = QStringLiteral("frmPrint");

uint32_t backgroundOf(QObject* window)
{
    return objects::get(window, QStringLiteral("BackgroundColor")).toUInt();
}

// Ticks and outline in a black hairline of their own, whatever an element left selected.
const gdi::Pen kHairline{gdi::PenStyle::Solid, 1, 0};

void drawTick(gdi::Dc& dc, const Tick& tick)
{
    gdi::PenGuard pen(dc, kHairline);
    dc.moveTo(tick.from.x, tick.from.y);
    dc.lineTo(tick.to.x, tick.to.y);
}

void drawTicks(gdi::Dc& dc, const CutCircleStrokes& strokes)
{
    for (const Tick& tick : strokes.ticks)
        drawTick(dc, tick);
}

// The filled circle, leaving its clip selected for the elements printed next.
void drawCircle(gdi::Dc& dc, const CutCircleStrokes& strokes, uint32_t colour)
{
    gdi::PenGuard pen(dc, kHairline);
    const gdi::Rect& clip = strokes.clip;
    dc.selectClipRegion(gdi::Region::ellipse(clip.Left, clip.Top, clip.Right, clip.Bottom));
    gdi::BrushGuard brush(dc, gdi::Brush{gdi::BrushStyle::Solid, colour});
    const gdi::Rect& circle = strokes.ellipse;
    dc.ellipse(circle.Left, circle.Top, circle.Right, circle.Bottom);
}

// The pixels a tick covers: from its start up to the pixel before its end, which LineTo
// leaves out (a tick runs along a row or a column).
QRect tickBox(const Tick& tick)
{
    const auto before = [](int32_t from, int32_t to) { return to > from ? to - 1 : to < from ? to + 1 : to; };
    const QPoint a(tick.from.x, tick.from.y);
    const QPoint b(before(tick.from.x, tick.to.x), before(tick.from.y, tick.to.y));
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

} // namespace

void PrintContext::PrintSlot(QObject* window, const SheetButton& button)
{
    const uint32_t colour = backgroundOf(window);
    guarded(kSource, QStringLiteral("DrawCutCircle"), [&](int32_t&) {
        DrawCutCircle(colour, button.cutLeft, button.cutTop, button.cutSize, button.cutSize, button.tick);
    });
    PrintButton(window, button.face, button.scaleX, button.scaleY);
}

// A document drawn in a slot: what made it (the slot's place aside) and the drawing, at its
// offset from the corner of the circle's box.
struct JobPrintContext::Drawn {
    struct Key {
        QObject* window;
        uint32_t colour;
        float cutSize;
        int16_t tick;
        float faceLeft; // the face box from the cut box's corner
        float faceTop;
        int32_t faceWidth;
        int32_t faceHeight;
        float scaleX;
        float scaleY;
        bool operator==(const Key&) const = default;

        Key(QObject* w, uint32_t c, const SheetButton& b)
            : window(w), colour(c), cutSize(b.cutSize), tick(b.tick), faceLeft(float(b.face.Left) - b.cutLeft),
              faceTop(float(b.face.Top) - b.cutTop), faceWidth(b.face.Width), faceHeight(b.face.Height),
              scaleX(b.scaleX), scaleY(b.scaleY)
        {
        }
    };
    Key key;
    QImage image;
    QPoint offset;
};

// A tick drawn and the pieces of it placed outside its slot's box, all from the corner of the
// pixels it covers: a tick of the same shape and pieces has the same pixels anywhere.
struct JobPrintContext::DrawnTick {
    QPoint from;
    QPoint to;
    QRegion outside;
    std::vector<printing::PlacedImage> pieces;

    bool sameShape(const DrawnTick& other) const
    {
        return from == other.from && to == other.to && outside == other.outside;
    }
};

JobPrintContext::JobPrintContext(printing::PegPrinter& pegPrinter, printing::PrinterObject& printer)
    : pegPrinter_(pegPrinter), printer_(printer)
{
}

JobPrintContext::~JobPrintContext() = default;

void JobPrintContext::PrintSlot(QObject* window, const SheetButton& button)
{
    const uint32_t colour = backgroundOf(window);
    std::optional<CutCircleStrokes> strokes;
    guarded(kSource, QStringLiteral("DrawCutCircle"), [&](int32_t&) {
        strokes = cutCircleStrokes(button.cutLeft, button.cutTop, button.cutSize, button.cutSize, button.tick,
                                   pegPrinter_.TwipsPerPixelX(), pegPrinter_.TwipsPerPixelY());
    });
    if (!strokes) { // no circle to cut the drawing to: the elements go straight onto the page
        PrintButton(window, button.face, button.scaleX, button.scaleY);
        return;
    }
    const gdi::Rect& clip = strokes->clip;
    const QRect box(QPoint(clip.Left, clip.Top), QPoint(clip.Right, clip.Bottom));
    placeTicks(*strokes, box);
    const Drawn::Key key(window, colour, button);
    for (const Drawn& drawn : drawn_) {
        if (drawn.key == key) {
            pegPrinter_.place({drawn.image, box.topLeft() + drawn.offset});
            return;
        }
    }
    drawButton(window, button, colour, *strokes, box);
}

// Each tick drawn as the page would have it, and placed where it leaves the circle's box
// (the drawing of the button holds the rest).
void JobPrintContext::placeTicks(const CutCircleStrokes& strokes, const QRect& box)
{
    for (const Tick& tick : strokes.ticks) {
        const QRect reach = tickBox(tick);
        const QRegion outside = QRegion(reach).subtracted(QRegion(box));
        if (outside.isEmpty())
            continue;
        const QPoint corner = reach.topLeft();
        DrawnTick shape{QPoint(tick.from.x, tick.from.y) - corner, QPoint(tick.to.x, tick.to.y) - corner,
                        outside.translated(-corner), {}};
        const auto same = std::find_if(drawnTicks_.begin(), drawnTicks_.end(),
                                       [&](const DrawnTick& drawn) { return drawn.sameShape(shape); });
        if (same != drawnTicks_.end()) {
            for (const printing::PlacedImage& piece : same->pieces)
                pegPrinter_.place({piece.image, piece.at + corner});
            continue;
        }
        pegPrinter_.beginPart(reach);
        gdi::Dc& dc = pegPrinter_.hdc();
        dc.selectClipRegion(std::nullopt);
        drawTick(dc, tick);
        bool whole = true; // no piece cut by the page's edge
        for (const QRect& piece : outside) {
            printing::PlacedImage part = pegPrinter_.copyPart(piece);
            whole = whole && part.image.size() == piece.size();
            shape.pieces.push_back({part.image, part.at - corner});
            pegPrinter_.place(std::move(part));
        }
        pegPrinter_.endPart();
        if (whole)
            drawnTicks_.push_back(std::move(shape));
    }
}

// The ticks' ends inside the box, the circle and the elements, drawn in the box, placed, and
// kept for the document's other slots unless the drawing failed.
void JobPrintContext::drawButton(QObject* window, const SheetButton& button, uint32_t colour,
                                 const CutCircleStrokes& strokes, const QRect& box)
{
    const auto finish = [&](bool keep) {
        if (!pegPrinter_.printing())
            return;
        printing::PlacedImage part = pegPrinter_.takePart(box);
        if (keep)
            drawn_.push_back({Drawn::Key(window, colour, button), part.image, part.at - box.topLeft()});
        pegPrinter_.place(std::move(part));
    };
    pegPrinter_.beginPart(box);
    try {
        gdi::Dc& dc = pegPrinter_.hdc();
        dc.selectClipRegion(gdi::Region::rect(box.left(), box.top(), box.right() + 1, box.bottom() + 1));
        drawTicks(dc, strokes);
        drawCircle(dc, strokes, colour);
        PrintButton(window, button.face, button.scaleX, button.scaleY);
    } catch (...) {
        finish(false);
        throw;
    }
    finish(true);
}

void JobPrintContext::DrawCutCircle(uint32_t colour, float left, float top, float width, float height, int16_t tick)
{
    gdi::Dc& dc = pegPrinter_.hdc();
    const CutCircleStrokes strokes = cutCircleStrokes(left, top, width, height, tick, pegPrinter_.TwipsPerPixelX(),
                                                      pegPrinter_.TwipsPerPixelY());
    // The previous slot's circle must not cut this box's ticks.
    dc.selectClipRegion(std::nullopt);
    drawTicks(dc, strokes);
    drawCircle(dc, strokes, colour);
}

void JobPrintContext::PrintButton(QObject* window, const FaceBox& face, float scaleX, float scaleY)
{
    objects::call(window, QStringLiteral("PrintButton"),
                  {face.Height, face.Left, face.Top, face.Width, QVariant::fromValue<QObject*>(&pegPrinter_),
                   QVariant::fromValue<QObject*>(&printer_), scaleX, scaleY});
}

} // namespace qly

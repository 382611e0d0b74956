#pragma once

#include "Metafile.h"
#include "ObjectSlots.h"

#include "gdi/Dc.h"

#include <QRectF>
#include <QSize>

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

// The player behind play() and measure(): it draws the records (MetafilePlayer.cpp) and
// prices what drawing each costs (MetafileMeasure.cpp), from one state.
namespace metafile {

// The clip the records set. Boxes intersected with it and holes excluded from it are gathered
// and applied together before something is drawn through it: a region that took a hole at a
// time would be rebuilt, every rectangle of it, for each hole.
struct PlayClip {
    std::optional<gdi::Region> region; // as last applied; none: no clip
    std::optional<QRect> keep;         // the boxes intersected since, as one
    std::vector<QRect> holes;          // the boxes excluded since
    // What pricing knows of it, the same in a play and in a measure (which makes no
    // regions): at most this many bands of rectangles and this many rectangles in a band,
    // and the boxes not yet applied. Each clip set has a number of its own.
    double bands = 1, spans = 1;
    int64_t pending = 0;
    uint64_t generation = 0;
};

// What the metafile's records set, in the metafile's terms; SaveDC keeps copies of it.
struct PlayState {
    double winX = 0, winY = 0, winCx = 1, winCy = 1;
    LogPen pen{0, 0, 0};
    LogBrush brush{0, 0xFFFFFF};
    std::optional<LogFont> font;
    gdi::Color bkColor = 0xFFFFFF;
    gdi::Color textColor = 0;
    bool opaqueBk = true;
    uint16_t textAlign = 0;
    gdi::PolyFillMode fillMode = gdi::PolyFillMode::Alternate;
    int rop2 = gdi::kCopyPen;
    std::shared_ptr<const std::vector<gdi::Color>> palette; // none: the default palette
    LogicalPoint position;
    PlayClip clip;
};

// An elliptic arc on the device: about (cx, cy) with radii rx and ry, from angle start
// through sweep counter-clockwise as the device shows it, in steps straight segments.
struct ArcPath {
    double cx = 0, cy = 0, rx = 0.5, ry = 0.5, start = 0, sweep = 0;
    int steps = 8;
};
// The arc of the box's ellipse from the radial through start to the radial through end (the
// same start and end: the whole ellipse).
ArcPath arcPath(const gdi::Rect& box, QPointF start, QPointF end);

class Player {
public:
    // Plays onto dc. Drawing is cut to the target's box as well as to the context's clip and
    // the page: a picture shows only inside its element, on screen (whose surface is the
    // element) and on paper alike, and no record costs more than the pixels it can reach.
    Player(gdi::Dc& dc, const Metafile& m, const gdi::Rect& target);
    // Only follows the records' state, onto a frame of side x side pixels that is all
    // drawable: what measure() needs to price each record, and no pixel drawn.
    Player(gdi::Dc& dc, const Metafile& m, int side);

    // What playing the record may cost, in the units of kPlayBudget: the work the drawing
    // code counts (gdi/WorkTally.h), bounded from above.
    double cost(const Record& record) const;
    // What a play costs before its first record.
    double startCost() const;

    // Plays the record onto the device.
    void play(const Record& record)
    {
        std::visit(
            [this](const auto& r) {
                using R = std::decay_t<decltype(r)>;
                if constexpr (draws<R>) {
                    const ClipUse use = clipUse(r);
                    (*this)(r);
                    drewThroughClip(use);
                    if constexpr (std::is_same_v<R, Text>)
                        textDrawn(r);
                } else {
                    (*this)(r);
                }
            },
            record);
    }

    // Takes what the record changes of the state (window, objects, saved levels, current
    // position, what is known of the clip and of what the device made of it) without drawing.
    template <typename R>
    void follow(const R& r)
    {
        if constexpr (std::is_same_v<R, ClipRect>) {
            noteClip(r);
        } else if constexpr (draws<R>) {
            if constexpr (std::is_same_v<R, LineTo>)
                state_.position = r.to;
            state_.clip.pending = 0;
            deviceTakes(state_.clip.generation);
            drewThroughClip(clipUse(r));
            if constexpr (std::is_same_v<R, Text>)
                textDrawn(r);
        } else if constexpr (std::is_same_v<R, SaveDc>) {
            state_.clip.pending = 0;
            saved_.push_back(state_);
        } else {
            (*this)(r);
        }
    }

    void operator()(const SetState& r);
    void operator()(const SetWindowOrg& r) { state_.winX = r.x, state_.winY = r.y; }
    void operator()(const SetWindowExt& r) { state_.winCx = r.cx, state_.winCy = r.cy; }
    void operator()(const OffsetWindowOrg& r) { state_.winX += r.dx, state_.winY += r.dy; }
    void operator()(const ScaleWindowExt& r)
    {
        state_.winCx = state_.winCx * r.xNum / r.xDenom;
        state_.winCy = state_.winCy * r.yNum / r.yDenom;
    }
    void operator()(const MoveTo& r) { state_.position = r.to; }
    void operator()(const LineTo& r);
    void operator()(const Shape& r);
    void operator()(const ArcShape& r);
    void operator()(const Poly& r);
    void operator()(const PolyPolygon& r);
    void operator()(const Text& r);
    void operator()(const Blit& r);
    void operator()(const PatBlt& r);
    void operator()(const SetPixel& r);
    void operator()(const ClipRect& r);
    void operator()(const SaveDc&);
    void operator()(const RestoreDc& r);
    void operator()(const CreateObject& r);
    void operator()(const SelectObject& r);
    void operator()(const DeleteObject& r);
    void operator()(const SelectPalette& r);

private:
    // Records that put pixels on the device, through the clip.
    template <typename R>
    static constexpr bool draws = std::is_same_v<R, LineTo> || std::is_same_v<R, Shape> || std::is_same_v<R, ArcShape> ||
                                  std::is_same_v<R, Poly> || std::is_same_v<R, PolyPolygon> || std::is_same_v<R, Text> ||
                                  std::is_same_v<R, Blit> || std::is_same_v<R, PatBlt> || std::is_same_v<R, SetPixel>;

    void start(const Metafile& m, const gdi::Rect& target);

    // --- mapping ---
    double scaleX() const { return deviceCx_ / state_.winCx; }
    double scaleY() const { return deviceCy_ / state_.winCy; }
    QPointF mapF(double x, double y) const
    {
        return {deviceX_ + (x - state_.winX) * scaleX(), deviceY_ + (y - state_.winY) * scaleY()};
    }
    gdi::Point map(LogicalPoint p) const;
    // A box on the device with its corners in order.
    gdi::Rect mapBox(const Box& b) const;
    std::vector<QPointF> mapF(const std::vector<LogicalPoint>& points) const;
    QRectF deviceBox(double x0, double y0, double x1, double y1) const
    {
        return QRectF(mapF(x0, y0), mapF(x1, y1)).normalized();
    }
    QRectF boundsOf(const Box& b) const { return deviceBox(b.left, b.top, b.right, b.bottom); }
    // The device pixels of the box that can be drawn.
    QRect drawablePart(const gdi::Rect& box) const;
    // A transfer's destination on the device, from its logical left, top, width and height.
    QRect transferTarget(int16_t x, int16_t y, int16_t width, int16_t height) const;

    // --- what the page lets pens and letters grow to ---
    double widestPen() const;
    int tallestFont() const;
    // The width of the selected pen on the device: 0 for no pen.
    int penPixels() const;
    bool hasBrush() const { return state_.brush.style != 1; }
    gdi::Font deviceFont() const;

    // --- drawing ---
    void applyPenAndBrush();
    void drawPolygon(const std::vector<QPointF>& polygon);
    void drawPolyline(const std::vector<QPointF>& points);
    void drawSegment(QPointF a, QPointF b);

    // --- the clip (MetafileClip.cpp) ---
    // What the device makes of the clip for a record: rows of spans to cut runs of pixels
    // (fills, one-pixel lines) and a mask of its pixels (one-pixel lines); other drawing goes
    // through regions cut to the clip.
    struct ClipUse {
        bool runs = false, lines = false;
    };
    template <typename R>
    ClipUse clipUse(const R& r) const
    {
        const bool thin = penPixels() == 1;
        if constexpr (std::is_same_v<R, LineTo>)
            return {thin, thin};
        else if constexpr (std::is_same_v<R, PolyPolygon>)
            return {thin || hasBrush(), thin};
        else if constexpr (std::is_same_v<R, Shape>)
            return {thin || hasBrush(), thin};
        else if constexpr (std::is_same_v<R, ArcShape>)
            return {thin || (hasBrush() && r.kind != ArcShape::Arc), thin};
        else if constexpr (std::is_same_v<R, Poly>)
            return {thin || (hasBrush() && r.kind == Poly::Polygon), thin};
        else if constexpr (std::is_same_v<R, Text>)
            return {true, false};
        else
            return {};
    }
    // Records the box in the clip, to be applied with the others before the next drawing.
    void noteClip(const ClipRect& r);
    // Applies the boxes gathered and hands the clip to the device, before anything is drawn.
    void useClip();
    void applyGathered();
    // The device takes clip number generation (a new one: its spans and mask are made anew).
    void deviceTakes(uint64_t generation);
    void drewThroughClip(ClipUse use);
    // After a text cut to its own box, the device makes the clip's spans anew.
    void textDrawn(const Text& r);

    // --- pricing (MetafileMeasure.cpp) ---
    template <typename R>
    double drawingCost(const R&) const
    {
        return 0;
    }
    double drawingCost(const LineTo& r) const;
    double drawingCost(const Shape& r) const;
    double drawingCost(const ArcShape& r) const;
    double drawingCost(const Poly& r) const;
    double drawingCost(const PolyPolygon& r) const;
    double drawingCost(const Text& r) const;
    double drawingCost(const Blit& r) const;
    double decodedCost(const Blit& r) const;
    double drawingCost(const PatBlt& r) const;
    double drawingCost(const SetPixel& r) const;
    double drawingCost(const SaveDc& r) const;
    struct Figure;
    Figure figure(const std::vector<QPointF>& points, bool closed) const;
    double fillArea(const std::vector<QPointF>& points) const;
    double gatherCost() const;
    double clipCost(ClipUse use) const;
    double clipRects() const;
    double clipSpans() const;
    double figureCost(const Figure& f, bool filled) const;
    double curvedCost(const QRectF& box, double radius, bool filled) const;
    double runsCost(double edgeRows, double rows, double area) const;
    double scanCost(double points, double edges, double edgeRows, double rows, double area) const;
    double fillCost(const Figure& f) const;
    double thinPenCost(double segments, double steps, double columnRows) const;
    double strokeCost(double elements, double made, double crossings, double rows, double area) const;
    double widePenCost(const Figure& f) const;
    bool mixReads() const;
    double pixelCost() const;
    bool strokedAsRegion() const;
    double outlinedFillCost(double edgeRows, double rows) const;
    double regionCost(double rects) const;
    double rowsWithin(double top, double bottom, double margin = 0) const;
    double columnsWithin(double left, double right, double margin = 0) const;
    double areaWithin(const QRectF& box, double margin = 0) const;

    gdi::Dc& dc_;
    double deviceX_ = 0, deviceY_ = 0, deviceCx_ = 1, deviceCy_ = 1;
    // The page, what pens and letters may grow to, and the box drawing can reach.
    QSize page_;
    QRectF drawable_;
    PlayState state_;
    std::vector<PlayState> saved_;
    // The objects by slot, as far as the highest slot taken: the header may promise a table of
    // 65,535 slots that a picture never fills.
    ObjectSlots slots_;
    std::vector<std::optional<ObjectDef>> objects_;
    // Clips numbered so far, the one the device holds, and the one it made spans and a mask
    // for (none: kNoClip).
    static constexpr uint64_t kNoClip = ~uint64_t(0);
    uint64_t generations_ = 0;
    uint64_t selected_ = kNoClip, spansMade_ = kNoClip, maskMade_ = kNoClip;
    // The font the last text was drawn in: the device realises a font anew only when it changes.
    std::optional<gdi::Font> lastFont_;
};

} // namespace metafile

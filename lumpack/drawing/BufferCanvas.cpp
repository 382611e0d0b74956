#include "BufferCanvas.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "toolkit/OleColor.h"
#include "toolkit/PictureBuffer.h"
#include "toolkit/PictureDraw.h"

namespace lumpack {

BufferCanvas::BufferCanvas(toolkit::PictureBuffer& buffer) : buffer_(buffer), pixels_(buffer.pixelMapping()) {}

BufferCanvas::~BufferCanvas()
{
    try {
        flush();
    } catch (...) {
        // Out of memory for the last lines: the picture keeps what was drawn.
    }
    buffer_.update();
}

void BufferCanvas::setup(int32_t left, int32_t top, int16_t w, int16_t h)
{
    flush();
    buffer_.setWidth(w);
    buffer_.setHeight(h);
    buffer_.setLeft(float(left));
    buffer_.setTop(float(top));
    buffer_.Cls();
    buffer_.setDrawWidth(1);
    buffer_.setDrawMode(13);
}

void BufferCanvas::setBackColor(gdi::Color color)
{
    flush();
    buffer_.setBackColor(color);
}

void BufferCanvas::setDrawWidth(int pixels)
{
    flush();
    buffer_.setDrawWidth(pixels);
}

void BufferCanvas::line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const Shade& shade)
{
    drawEllipses();
    const QPoint from = pixels_.at(float(x1), float(y1)), to = pixels_.at(float(x2), float(y2));
    if (pending_ && (pending_->from != from || pending_->to != to)) {
        const Line previous = *pending_;
        pending_.reset();
        draw(previous);
    }
    pending_.emplace(Line{x1, y1, x2, y2, shade, from, to});
}

void BufferCanvas::sweep(const LineSweep& sweep)
{
    if (!direct()) {
        GradientCanvas::sweep(sweep);
        return;
    }
    drawPending();
    collectStrokes(sweep);
    // The colours in one pass of their own: the arithmetic of one line does not wait on the
    // drawing of the one before.
    for (Stroke& stroke : strokes_)
        stroke.colour = toolkit::toQRgb(sweep.run.at(stroke.position)) | 0xFF000000u;
    QImage& image = *buffer_.hDC().image();
    for (const Stroke& stroke : strokes_)
        drawStroke(image, stroke.from, stroke.to, stroke.colour);
}

// The sweep's lines that show, each the last of those landing on the same pixels; lines a
// twip apart are taken a pixel's worth at a time.
void BufferCanvas::collectStrokes(const LineSweep& sweep)
{
    strokes_.clear();
    const bool twipApart = sweep.dx == 1 && sweep.dy == 0;
    const int top = pixels_.y.pixel(float(sweep.y1)), bottom = pixels_.y.pixel(float(sweep.y2));
    // The runs of twips the lines' ends are in; each lasts until its end steps off its pixel.
    toolkit::PictureBuffer::PixelScale::Run start{0, sweep.x1 - 1}, end{0, sweep.x2 - 1};
    for (int32_t i = 0; i < sweep.count;) {
        int32_t last = i;
        QPoint from, to;
        if (twipApart) {
            if (sweep.x1 + i > start.last)
                start = i == 0 ? pixels_.x.runFrom(sweep.x1) : pixels_.x.runAfter(start);
            if (sweep.x2 + i > end.last)
                end = i == 0 ? pixels_.x.runFrom(sweep.x2) : pixels_.x.runAfter(end);
            last = std::min({sweep.count - 1, start.last - sweep.x1, end.last - sweep.x2});
            from = QPoint(start.pixel, top);
            to = QPoint(end.pixel, bottom);
        } else {
            const int32_t dx = i * sweep.dx, dy = i * sweep.dy;
            from = QPoint(pixels_.x.pixel(float(sweep.x1 + dx)), dy == 0 ? top : pixels_.y.pixel(float(sweep.y1 + dy)));
            to = QPoint(pixels_.x.pixel(float(sweep.x2 + dx)), dy == 0 ? bottom : pixels_.y.pixel(float(sweep.y2 + dy)));
        }
        const int32_t position = sweep.position + last * sweep.positionStep;
        if (!strokes_.empty() && strokes_.back().from == from && strokes_.back().to == to)
            strokes_.back().position = position;
        else
            strokes_.push_back({from, to, position, 0});
        i = last + 1;
    }
}

void BufferCanvas::box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, gdi::Color color)
{
    flush();
    // An unfilled box, one pixel wide, is its four sides filled straight into the picture.
    if (!direct() || buffer_.FillStyle() == 0) {
        buffer_.Line(float(x1), float(y1), float(x2), float(y2), color, true);
        return;
    }
    const QRect box = toolkit::rectSpanning(pixels_.at(float(x1), float(y1)), pixels_.at(float(x2), float(y2)));
    QImage& image = *buffer_.hDC().image();
    const QRect shown = box & image.rect();
    if (shown.isEmpty())
        return;
    const QRgb colour = toolkit::toQRgb(color) | 0xFF000000u;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto row = [&](int y) { return reinterpret_cast<QRgb*>(bits + qsizetype(y) * stride); };
    for (const int y : {box.top(), box.bottom()})
        if (y >= shown.top() && y <= shown.bottom())
            std::fill(row(y) + shown.left(), row(y) + shown.right() + 1, colour);
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        if (box.left() == shown.left())
            row(y)[box.left()] = colour;
        if (box.right() == shown.right())
            row(y)[box.right()] = colour;
    }
}

// The buffer takes the longer semi-axis and height / width.
void BufferCanvas::ellipse(int32_t cx, int32_t cy, double rx, double ry, gdi::Color color)
{
    const double radius = rx >= ry ? rx : ry;
    double aspect = 1.0;
    if (rx > 0)
        aspect = ry / rx;
    else if (ry > 0)
        aspect = std::numeric_limits<double>::infinity();
    if (canHoldEllipses()) {
        if (ellipses_.empty())
            flush(); // the lines before it
        ellipses_.add(pixels_.circle(float(cx), float(cy), float(radius), float(aspect)), toolkit::toQRgb(color));
        return;
    }
    flush();
    buffer_.Circle(float(cx), float(cy), float(radius), color, float(aspect));
}

// Held ellipses are drawn as the buffer would draw them only while nothing clips or fills
// them.
bool BufferCanvas::canHoldEllipses() const
{
    return buffer_.FillStyle() != 0 && unclippedRgb32();
}

void BufferCanvas::drawEllipses()
{
    if (!ellipses_.empty())
        ellipses_.draw(*buffer_.hDC().image(), buffer_.DrawWidth());
}

bool BufferCanvas::direct() const
{
    return buffer_.DrawWidth() == 1 && unclippedRgb32();
}

bool BufferCanvas::unclippedRgb32() const
{
    const gdi::Dc& dc = buffer_.hDC();
    return !dc.clipRegion() && dc.image() && dc.image()->format() == QImage::Format_RGB32;
}

void BufferCanvas::draw(const Line& line)
{
    if (!direct()) {
        drawHeld();
        buffer_.Line(float(line.x1), float(line.y1), float(line.x2), float(line.y2), line.shade.colour());
        return;
    }
    drawStroke(*buffer_.hDC().image(), line.from, line.to, toolkit::toQRgb(line.shade.colour()) | 0xFF000000u);
}

void BufferCanvas::drawStroke(QImage& image, QPoint a, QPoint b, QRgb colour)
{
    // A line leaves out its end point: it covers from its start to the pixel before its end,
    // and a line to its own start covers nothing.
    if (a == b)
        return;
    if (a.x() != b.x() && a.y() != b.y()) {
        fillColumns();
        drawSlanted(image, a, b, colour);
        return;
    }
    if (a.y() == b.y()) {
        drawHeld();
        const int last = b.x() + (a.x() < b.x() ? -1 : 1);
        const int left = std::max(std::min(a.x(), last), 0), right = std::min(std::max(a.x(), last), image.width() - 1);
        if (a.y() < 0 || a.y() >= image.height() || left > right)
            return;
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(a.y()));
        std::fill(row + left, row + right + 1, colour);
        return;
    }
    drawDiagonals();
    drawTranslated();
    const int last = b.y() + (a.y() < b.y() ? -1 : 1);
    const int top = std::min(a.y(), last), bottom = std::max(a.y(), last);
    if (!columns_.empty() && (top != columnTop_ || bottom != columnBottom_))
        fillColumns();
    columnTop_ = top;
    columnBottom_ = bottom;
    if (a.x() >= 0 && a.x() < image.width())
        columns_.push_back({a.x(), colour});
}

// The held upright lines, row by row: one table of their colours, copied into each row.
void BufferCanvas::fillColumns()
{
    if (columns_.empty())
        return;
    QImage& image = *buffer_.hDC().image();
    const auto [low, high] = std::minmax_element(columns_.begin(), columns_.end(),
                                                 [](const Column& p, const Column& q) { return p.x < q.x; });
    const int left = low->x, width = high->x - low->x + 1;
    std::vector<QRgb> table(size_t(width), 0);
    std::vector<bool> covered(size_t(width), false);
    for (const Column& c : columns_) { // in drawing order: a later line wins
        table[size_t(c.x - left)] = c.color;
        covered[size_t(c.x - left)] = true;
    }
    const bool whole = std::all_of(covered.begin(), covered.end(), [](bool b) { return b; });
    const int top = std::max(columnTop_, 0), bottom = std::min(columnBottom_, image.height() - 1);
    uchar* bits = image.bits();
    for (int y = top; y <= bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + qsizetype(y) * image.bytesPerLine());
        if (whole) {
            std::memcpy(row + left, table.data(), table.size() * sizeof(QRgb));
            continue;
        }
        for (const Column& c : columns_)
            row[c.x] = table[size_t(c.x - left)];
    }
    columns_.clear();
}

// A slanted line at 45 degrees across the whole picture waits with the others like it, and
// any other slanted line crossing the picture with the lines it is moved sideways from; holding
// one kind draws the other first. Any other line is drawn at once, after those waiting.
void BufferCanvas::drawSlanted(QImage& image, QPoint a, QPoint b, QRgb colour)
{
    if (std::abs(b.x() - a.x()) == std::abs(b.y() - a.y())) {
        drawTranslated();
        // At 45 degrees the last pixel is one whole step short of b on both axes; the table
        // takes a line by those ends or not at all.
        const QPoint last(b.x() + (a.x() < b.x() ? -1 : 1), b.y() + (a.y() < b.y() ? -1 : 1));
        if (diagonals_.add(a, last, image.size(), colour))
            return;
        drawDiagonals();
    } else {
        drawDiagonals();
        if (translated_.add(a, b, image.size(), colour))
            return;
        drawTranslated();
    }
    toolkit::drawLineThroughClip(image, std::nullopt, a, b, colour, 1);
}

void BufferCanvas::drawDiagonals()
{
    if (!diagonals_.empty())
        diagonals_.draw(*buffer_.hDC().image());
}

void BufferCanvas::drawTranslated()
{
    if (!translated_.empty())
        translated_.draw(*buffer_.hDC().image());
}

void BufferCanvas::drawHeld()
{
    fillColumns();
    drawDiagonals();
    drawTranslated();
}

void BufferCanvas::drawPending()
{
    drawEllipses();
    if (pending_) {
        const Line line = *pending_;
        pending_.reset();
        draw(line);
    }
}

void BufferCanvas::flush()
{
    drawPending();
    drawHeld();
}

} // namespace lumpack

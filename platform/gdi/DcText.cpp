#include "Dc.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

#include "FontEngine.h"
#include "WorkTally.h"
#include "runtime/VbNumber.h"

// Text in the selected font: character cells placed at whole-pixel advances, painted by
// filling the glyph outlines, so painted text and text paths cover the same pixels.
namespace gdi {

namespace {

// Lines of DrawText: broken only at CR LF, a lone CR or a lone LF. A break at the very end
// starts no further line.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            line += c;
            continue;
        }
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        lines << line;
        line.clear();
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// Escapement turns the whole line counter-clockwise about its reference point.
QTransform placement(QPointF origin, int32_t escapement)
{
    return QTransform::fromTranslate(origin.x(), origin.y()).rotate(-escapement / 10.0);
}

} // namespace

FontEngine& Dc::fontEngine() const
{
    if (!fontEngine_) {
        const double height = font_.height == 0 ? Font::heightForPoints(12, dpiY_) : font_.height;
        Font device = font_;
        device.width = int32_t(std::min(std::abs(font_.width * scaleX()), 1e6));
        fontEngine_ = std::make_unique<FontEngine>(device, height * scaleY());
    }
    return *fontEngine_;
}

void Dc::fontChanged()
{
    fontEngine_.reset();
}

QSize Dc::textExtent(const QString& text) const
{
    FontEngine& engine = fontEngine();
    int64_t width = 0;
    for (char32_t c : text.toUcs4())
        width += engine.advance(c);
    return QSize(toLogicalX(double(width)), toLogicalY(engine.ascent() + engine.descent()));
}

int Dc::charWidth(QChar c) const
{
    return toLogicalX(fontEngine().advance(c.unicode()));
}

int Dc::ascent() const
{
    return toLogicalY(fontEngine().ascent());
}

int Dc::descent() const
{
    return toLogicalY(fontEngine().descent());
}

void Dc::addTextToPath(QPainterPath& path, int32_t x, int32_t y, const QString& text) const
{
    FontEngine& engine = fontEngine();
    const QTransform place = placement(devicePoint(x, y), font_.escapement);
    double pen = 0;
    for (char32_t c : text.toUcs4()) {
        ++work::tally().letters;
        path.addPath(place.map(engine.glyph(c).translated(pen, engine.ascent())));
        pen += engine.advance(c);
    }
    path.addPath(place.map(engine.decorations(pen).translated(0, engine.ascent())));
}

void Dc::textOut(int32_t x, int32_t y, const QString& text)
{
    QPainterPath glyphs;
    addTextToPath(glyphs, x, y, text);
    if (inBracket_) {
        path_.addClosedFigures(glyphs);
        return;
    }
    if (!image_)
        return;
    if (bkMode_ == BkMode::Opaque) {
        FontEngine& engine = fontEngine();
        double width = 0;
        for (char32_t c : text.toUcs4())
            width += engine.advance(c);
        QPainterPath cells;
        cells.addRect(QRectF(0, 0, width, engine.ascent() + engine.descent()));
        paintPath(placement(devicePoint(x, y), font_.escapement).map(cells), PolyFillMode::Winding, bkColor_);
    }
    paintPath(glyphs, PolyFillMode::Winding, textColor_);
}

std::vector<Dc::TextLine> Dc::textLines(const QString& text, const Rect& rect, uint32_t format) const
{
    const QStringList lines = splitLines(text);
    const int lineHeight = textExtent(QString()).height();
    std::vector<TextLine> placed;
    placed.reserve(size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int width = textExtent(lines[i]).width();
        int x = rect.Left;
        if (format & DT_CENTER)
            x = int((int64_t(rect.Left) + rect.Right - width) / 2);
        else if (format & DT_RIGHT)
            x = vb::sub32(rect.Right, width);
        placed.push_back({lines[i], Point{x, vb::add32(rect.Top, int64_t(lineHeight) * i)}});
    }
    return placed;
}

int Dc::drawText(const QString& text, const Rect& rect, uint32_t format)
{
    const std::vector<TextLine> lines = textLines(text, rect, format);
    for (const TextLine& line : lines)
        textOut(line.origin.x, line.origin.y, line.text);
    return vb::mul32(textExtent(QString()).height(), qsizetype(lines.size()));
}

} // namespace gdi

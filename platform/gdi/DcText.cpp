#include "Dc.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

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

// The letters of a text worth outlining where only reach can show: those that can change a
// pixel there, each once at its pen's place (another copy of a letter at the same place, in a
// run of letters without advance, fills no further pixel).
class LettersShown {
public:
    LettersShown(const QTransform& place, const QRect& reach)
        : place_(place), upright_(place.type() <= QTransform::TxTranslate), reach_(reach)
    {
    }

    bool shows(FontEngine& engine, char32_t c, double pen)
    {
        if (!reaches(engine.glyphBox(c).translated(pen, engine.ascent())) || engine.glyph(c).isEmpty())
            return false;
        if (pen != herePen_) {
            here_.clear();
            herePen_ = pen;
        } else if (std::find(here_.begin(), here_.end(), c) != here_.end()) {
            return false;
        }
        here_.push_back(c);
        return true;
    }

private:
    // Pixels are filled where their centres lie inside, so a letter whose box stays a pixel
    // clear of reach changes none of it.
    bool reaches(const QRectF& letterBox) const
    {
        const QRectF box = upright_ ? letterBox.translated(place_.dx(), place_.dy()) : place_.mapRect(letterBox);
        return box.right() >= reach_.left() - 1 && box.left() <= reach_.right() + 2 &&
               box.bottom() >= reach_.top() - 1 && box.top() <= reach_.bottom() + 2;
    }

    QTransform place_;
    bool upright_;
    QRect reach_;
    std::vector<char32_t> here_; // the letters outlined at herePen_
    double herePen_ = 0;
};

} // namespace

FontEngine& Dc::fontEngine() const
{
    if (fontEngine_)
        return *fontEngine_;
    const double height = font_.height == 0 ? Font::heightForPoints(12, dpiY_) : font_.height;
    Font device = font_;
    device.width = int32_t(std::min(std::abs(font_.width * scaleX()), 1e6));
    const double deviceHeight = height * scaleY();
    // A picture selects its font again for every text, often one of two or three in turn: the
    // last few realised are kept with their outlines.
    auto found = std::find_if(engines_.begin(), engines_.end(),
                              [&](const auto& engine) { return engine->realises(device, deviceHeight); });
    if (found == engines_.end()) {
        if (engines_.size() == kRecentFonts)
            engines_.pop_back();
        found = engines_.insert(engines_.begin(), std::make_unique<FontEngine>(device, deviceHeight));
    }
    std::rotate(engines_.begin(), found, found + 1);
    fontEngine_ = engines_.front().get();
    return *fontEngine_;
}

void Dc::fontChanged()
{
    fontEngine_ = nullptr;
}

QSize Dc::textExtent(const QString& text) const
{
    FontEngine& engine = fontEngine();
    const auto letters = text.toUcs4();
    int64_t width = 0;
    for (char32_t c : letters)
        width += engine.advance(c);
    work::tally().placed += letters.size();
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

double Dc::addTextToPath(QPainterPath& path, int32_t x, int32_t y, const QString& text,
                         const std::optional<QRect>& reach) const
{
    FontEngine& engine = fontEngine();
    const QTransform place = placement(devicePoint(x, y), font_.escapement);
    const QList<uint> letters = text.toUcs4();
    std::optional<LettersShown> shown;
    if (reach)
        shown.emplace(place, *reach);
    int64_t outlined = 0;
    double pen = 0;
    for (const char32_t c : letters) {
        if (!shown || shown->shows(engine, c, pen)) {
            path.addPath(place.map(engine.glyph(c).translated(pen, engine.ascent())));
            ++outlined;
        }
        pen += engine.advance(c);
    }
    path.addPath(place.map(engine.decorations(pen).translated(0, engine.ascent())));
    work::tally().placed += letters.size();
    work::tally().letters += outlined;
    return pen;
}

void Dc::textOut(int32_t x, int32_t y, const QString& text)
{
    QPainterPath glyphs;
    if (inBracket_) {
        addTextToPath(glyphs, x, y, text, std::nullopt);
        path_.addClosedFigures(glyphs);
        return;
    }
    if (!image_)
        return;
    // Only the letters that can reach what shows are outlined: a long line running far past
    // the picture costs its advances, not its outlines.
    const QRect reach = paintBounds();
    if (reach.isEmpty())
        return;
    const double width = addTextToPath(glyphs, x, y, text, reach);
    if (bkMode_ == BkMode::Opaque) {
        QPainterPath cells;
        cells.addRect(QRectF(0, 0, width, fontEngine().ascent() + fontEngine().descent()));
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

/*
 * Turns a requested font into a sized QFont, then measures and outlines its characters on demand.
 * The constructor fixes size, horizontal scale and vertical metrics; advances and outlines are
 * filled in at first use and kept for the engine's life.
 */
#include "FontEngine.h"

#include <QFontMetrics>
#include <QTransform>

#include <algorithm>
#include <cmath>

#include "WorkTally.h"

namespace gdi {

namespace {

QFont baseFont(const Font& font)
{
    QFont f(font.faceName);
    f.setKerning(false);
    f.setStyleStrategy(QFont::PreferOutline);
    // Zero or negative weights become 400.
    f.setWeight(QFont::Weight(font.weight <= 0 ? 400 : std::clamp(font.weight, 1, 1000)));
    f.setItalic(font.italic);
    return f;
}

// A positive height asks for a cell height (ascent plus descent); the em size that gives it
// depends on the face's own vertical metrics.
int pixelSize(QFont font, double deviceHeight)
{
    // The cap comes before the conversion to int, which a huge double would overflow.
    if (deviceHeight < 0)
        return std::max(1, int(std::nearbyint(std::min(-deviceHeight, 1e6))));
    constexpr int kReference = 1000;
    font.setPixelSize(kReference);
    const QFontMetricsF m(font);
    const double cell = m.ascent() + m.descent();
    // A cell of 1250 at the reference size gives 0.8, so a height of 20 becomes 16 pixels.
    const double ratio = cell > 0 ? kReference / cell : 1.0;
    return std::max(1, int(std::nearbyint(std::min(deviceHeight * ratio, 1e6))));
}

QString single(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

} // namespace

FontEngine::FontEngine(const Font& font, double deviceHeight)
    : requested_(font), deviceHeight_(deviceHeight), font_(baseFont(font)), metrics_(font_)
{
    ++work::tally().fonts;
    // The size must be set before the metrics are rebuilt, since the width scale below divides by
    // their average: width 12 over average 8 gives 1.5.
    font_.setPixelSize(pixelSize(font_, deviceHeight));
    metrics_ = QFontMetricsF(font_);
    // A width asks for that average character width: the face is stretched or squeezed along
    // its baseline to give it.
    if (font.width > 0 && metrics_.averageCharWidth() > 0)
        xScale_ = std::min(font.width / metrics_.averageCharWidth(), 1000.0);
    const QFontMetrics whole(font_);
    ascent_ = whole.ascent();
    descent_ = whole.descent();
    advances_.fill(kUnknown);
}

bool FontEngine::realises(const Font& font, double deviceHeight) const
{
    // The directions are copied over so that they compare equal; every other field must match.
    Font facing = font;
    facing.escapement = requested_.escapement;
    facing.orientation = requested_.orientation;
    return deviceHeight == deviceHeight_ && facing == requested_;
}

int FontEngine::lookUpAdvance(char32_t c)
{
    auto it = otherAdvances_.constFind(c);
    if (it != otherAdvances_.constEnd())
        return *it;
    // Rounded after scaling: 7.3 at scale 1.5 is 10.95, so 11.
    const double width = std::nearbyint(metrics_.horizontalAdvance(single(c)) * xScale_);
    const int advance = int(std::clamp(width, -1e9, 1e9));
    if (c < kDirect)
        advances_[c] = advance;
    else
        otherAdvances_.insert(c, advance);
    return advance;
}

const FontEngine::Glyph& FontEngine::makeGlyph(char32_t c)
{
    if (const auto it = glyphs_.find(c); it != glyphs_.end())
        return it->second;
    QPainterPath outline;
    outline.addText(QPointF(0, 0), font_, single(c));
    if (xScale_ != 1.0)
        outline = QTransform::fromScale(xScale_, 1.0).map(outline);
    ++work::tally().glyphs;
    // The box is taken from the scaled outline. Entries are never erased, so the pointer kept
    // below stays valid.
    const Glyph& glyph = glyphs_.emplace(c, Glyph{outline, outline.controlPointRect()}).first->second;
    if (c < kDirect)
        directGlyphs_[c] = &glyph;
    return glyph;
}

QPainterPath FontEngine::decorations(double width) const
{
    QPainterPath bars;
    if (width <= 0)
        return bars;
    const double thickness = std::max(1.0, metrics_.lineWidth());
    if (requested_.underline)
        bars.addRect(QRectF(0, metrics_.underlinePos(), width, thickness));
    // Centred on the strike-out position, with y growing downwards: position 5 and thickness 2
    // cover -6 to -4.
    if (requested_.strikeOut)
        bars.addRect(QRectF(0, -metrics_.strikeOutPos() - thickness / 2, width, thickness));
    return bars;
}

} // namespace gdi

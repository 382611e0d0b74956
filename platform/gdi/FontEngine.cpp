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
    f.setWeight(QFont::Weight(font.weight <= 0 ? 400 : std::clamp(font.weight, 1, 1000)));
    f.setItalic(font.italic);
    return f;
}

// A positive height asks for a cell height (ascent plus descent); the em size that gives it
// depends on the face's own vertical metrics.
int pixelSize(QFont font, double deviceHeight)
{
    if (deviceHeight < 0)
        return std::max(1, int(std::nearbyint(std::min(-deviceHeight, 1e6))));
    constexpr int kReference = 1000;
    font.setPixelSize(kReference);
    const QFontMetricsF m(font);
    const double cell = m.ascent() + m.descent();
    const double ratio = cell > 0 ? kReference / cell : 1.0;
    return std::max(1, int(std::nearbyint(std::min(deviceHeight * ratio, 1e6))));
}

QString single(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

} // namespace

FontEngine::FontEngine(const Font& font, double deviceHeight)
    : font_(baseFont(font)), metrics_(font_), underline_(font.underline), strikeOut_(font.strikeOut)
{
    ++work::tally().fonts;
    font_.setPixelSize(pixelSize(font_, deviceHeight));
    metrics_ = QFontMetricsF(font_);
    // A width asks for that average character width: the face is stretched or squeezed along
    // its baseline to give it.
    if (font.width > 0 && metrics_.averageCharWidth() > 0)
        xScale_ = std::min(font.width / metrics_.averageCharWidth(), 1000.0);
    const QFontMetrics whole(font_);
    ascent_ = whole.ascent();
    descent_ = whole.descent();
}

int FontEngine::advance(char32_t c)
{
    auto it = advances_.constFind(c);
    if (it != advances_.constEnd())
        return *it;
    const int width = int(std::nearbyint(metrics_.horizontalAdvance(single(c)) * xScale_));
    advances_.insert(c, width);
    return width;
}

const QPainterPath& FontEngine::glyph(char32_t c)
{
    auto it = glyphs_.find(c);
    if (it == glyphs_.end()) {
        QPainterPath outline;
        outline.addText(QPointF(0, 0), font_, single(c));
        if (xScale_ != 1.0)
            outline = QTransform::fromScale(xScale_, 1.0).map(outline);
        it = glyphs_.insert(c, outline);
    }
    return *it;
}

QPainterPath FontEngine::decorations(double width) const
{
    QPainterPath bars;
    if (width <= 0)
        return bars;
    const double thickness = std::max(1.0, metrics_.lineWidth());
    if (underline_)
        bars.addRect(QRectF(0, metrics_.underlinePos(), width, thickness));
    if (strikeOut_)
        bars.addRect(QRectF(0, -metrics_.strikeOutPos() - thickness / 2, width, thickness));
    return bars;
}

} // namespace gdi

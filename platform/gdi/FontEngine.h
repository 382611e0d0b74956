#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>
#include <QRectF>

#include <array>
#include <cstdint>
#include <unordered_map>

#include "GdiTypes.h"

namespace gdi {

// A logical font realised at one device height: integer metrics and advances as the drawing
// code measures with them (kerning off, each advance rounded on its own), and glyph outlines.
// Advances and outlines are cached per character because text is laid out many times over; a
// long text takes an advance and a box for every letter, so those of the first 256 characters
// are found without a hash.
class FontEngine {
public:
    // deviceHeight follows Font::height: negative the em size, positive the cell height, in
    // device pixels.
    FontEngine(const Font& font, double deviceHeight);
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    // Whether this engine is the font at that device height (its direction aside, which only
    // places the text).
    bool realises(const Font& font, double deviceHeight) const;

    const QFont& qfont() const { return font_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int advance(char32_t c)
    {
        if (c < kDirect && advances_[c] != kUnknown)
            return advances_[c];
        return lookUpAdvance(c);
    }
    // The outline of one character with the left end of its baseline at the origin.
    const QPainterPath& glyph(char32_t c) { return glyphOf(c).outline; }
    // A box holding that outline (its control points): a letter whose box cannot reach the
    // pixels that show changes none of them.
    const QRectF& glyphBox(char32_t c) { return glyphOf(c).box; }
    // Underline and strike-out bars for a run of the given width, baseline at the origin.
    QPainterPath decorations(double width) const;

private:
    struct Glyph {
        QPainterPath outline;
        QRectF box;
    };
    static constexpr char32_t kDirect = 256;
    static constexpr int kUnknown = INT32_MIN;

    int lookUpAdvance(char32_t c);
    const Glyph& glyphOf(char32_t c)
    {
        if (c < kDirect && directGlyphs_[c])
            return *directGlyphs_[c];
        return makeGlyph(c);
    }
    const Glyph& makeGlyph(char32_t c);

    Font requested_; // as asked for, its underline and strike-out among it
    double deviceHeight_ = 0;
    QFont font_;
    QFontMetricsF metrics_;
    double xScale_ = 1.0; // along the baseline, for a font of a given width
    int ascent_ = 0;
    int descent_ = 0;
    std::array<int, kDirect> advances_;
    QHash<char32_t, int> otherAdvances_;
    std::unordered_map<char32_t, Glyph> glyphs_; // its nodes stay where they are
    std::array<const Glyph*, kDirect> directGlyphs_{};
};

} // namespace gdi

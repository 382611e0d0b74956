#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>

#include "GdiTypes.h"

namespace gdi {

// A logical font realised at one device height: integer metrics and advances as the drawing
// code measures with them (kerning off, each advance rounded on its own), and glyph outlines.
// Advances and outlines are cached per character because text is laid out many times over.
class FontEngine {
public:
    // deviceHeight follows Font::height: negative the em size, positive the cell height, in
    // device pixels.
    FontEngine(const Font& font, double deviceHeight);

    const QFont& qfont() const { return font_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int advance(char32_t c);
    // The outline of one character with the left end of its baseline at the origin.
    const QPainterPath& glyph(char32_t c);
    // Underline and strike-out bars for a run of the given width, baseline at the origin.
    QPainterPath decorations(double width) const;

private:
    QFont font_;
    QFontMetricsF metrics_;
    bool underline_ = false;
    bool strikeOut_ = false;
    double xScale_ = 1.0; // along the baseline, for a font of a given width
    int ascent_ = 0;
    int descent_ = 0;
    QHash<char32_t, int> advances_;
    QHash<char32_t, QPainterPath> glyphs_;
};

} // namespace gdi

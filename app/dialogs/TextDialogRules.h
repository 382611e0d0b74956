#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace qly {

// Fill-style codes of the styled text (back and text fills alike) and of the shape's fill.
inline constexpr int32_t kFillSolid = 0;
inline constexpr int32_t kFillGradient = 1;
inline constexpr int32_t kFillTransparent = 2;
inline constexpr int32_t kFillTranslucent = 3;
inline constexpr int32_t kFillGradientTranslucent = 4;

// The swatches of a fill group (colour, gradient 1, gradient 2) a fill style uses: the colour
// swatch, or the two gradient swatches, whose gradient list is in use with them.
// Translucent fills in the colour of a solid one; a style no list offers (read from a file)
// shows the swatches it draws with, and an unknown one none.
std::array<bool, 3> fillSwatchUse(int32_t fillStyle);

// The swatches of the 3D dialog (top-left, bottom-right, shadow) a 3D style uses; none for
// "None" and for a style the list does not offer.
std::array<bool, 3> text3DSwatchUse(int32_t style3D);

// The outline width box's text as a number, or nothing when it is empty or not a number.
// Only a pasted text can be more than digits: a decimal number with an optional sign, blanks
// around it allowed.
std::optional<double> outlineWidthNumber(const QString& text);

// The width the number gives: rounded to the nearest whole number (ties to even); above
// 32767 or below -32768 raises "Overflow" (6).
int16_t outlineWidthOf(double number);

} // namespace qly

/*
 * Rules without widgets or shared state: style codes become swatch flags, and the outline width
 * goes from text to a double and from there to 16 bits.
 */
#include "TextDialogRules.h"

#include "runtime/VbNumber.h"

#include <QRegularExpression>

#include <cmath>

namespace qly {

std::array<bool, 3> fillSwatchUse(int32_t fillStyle)
{
    switch (fillStyle) {
    case kFillSolid:
    case kFillTranslucent: return {true, false, false};
    case kFillGradient:
    case kFillGradientTranslucent: return {false, true, true};
    // kFillTransparent lands here together with the unknown codes, so it shows no swatch.
    default: return {false, false, false};
    }
}

std::array<bool, 3> text3DSwatchUse(int32_t style3D)
{
    switch (style3D) {
    case 1: return {true, false, false};
    case 2:
    case 4: return {true, true, false};
    case 3: return {false, true, false};
    case 5:
    case 6: return {false, false, true};
    default: return {false, false, false};
    }
}

std::optional<double> outlineWidthNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$)"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // The pattern admits only numbers, so a failed conversion is one too large for a double.
    if (!ok)
        return text.contains(u'-') ? -HUGE_VAL : HUGE_VAL;
    return value;
}

int16_t outlineWidthOf(double number)
{
    // The infinity that outlineWidthNumber returns for an oversized text is out of range too, so
    // it ends in the same overflow error as 32768.
    return vb::N16(number);
}

} // namespace qly

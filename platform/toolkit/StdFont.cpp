/*
 * Holds a font's settings as an observable object and turns them into a gdi::Font or a QFont.
 * Setters go through update, which emits changed only when the value differs from the stored one.
 * Conversions take the vertical dpi on each call and scale points at 72 to the inch.
 */
#include "StdFont.h"

#include <algorithm>
#include <tuple>

#include "runtime/VbNumber.h"

namespace toolkit {

StdFont::StdFont(QObject* parent) : QObject(parent), name_(QStringLiteral("DejaVu Sans")), size_(8.25) {}

template <typename T>
void StdFont::update(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    emit changed();
}

void StdFont::setName(const QString& name) { update(name_, name); }
void StdFont::setSize(double points) { update(size_, points); }
// Bold is no field of its own: it overwrites the weight, so a weight of 900 becomes 700 on true
// and 400 on false.
void StdFont::setBold(bool bold) { update(weight_, short(bold ? 700 : 400)); }
void StdFont::setItalic(bool italic) { update(italic_, italic); }
void StdFont::setUnderline(bool underline) { update(underline_, underline); }
void StdFont::setStrikethrough(bool strikethrough) { update(strikethrough_, strikethrough); }
void StdFont::setWeight(short weight) { update(weight_, weight); }
void StdFont::setCharset(short charset) { update(charset_, charset); }

bool StdFont::sameAs(const StdFont& o) const
{
    return std::tie(name_, size_, weight_, charset_, italic_, underline_, strikethrough_) ==
           std::tie(o.name_, o.size_, o.weight_, o.charset_, o.italic_, o.underline_, o.strikethrough_);
}

// Fields are written directly, not through the setters, so listeners get one signal, after the
// whole font is in place.
void StdFont::assign(const StdFont& other)
{
    if (&other == this || sameAs(other))
        return;
    name_ = other.name_;
    size_ = other.size_;
    weight_ = other.weight_;
    charset_ = other.charset_;
    italic_ = other.italic_;
    underline_ = other.underline_;
    strikethrough_ = other.strikethrough_;
    emit changed();
}

std::unique_ptr<StdFont> StdFont::clone(QObject* parent) const
{
    auto copy = std::make_unique<StdFont>(parent);
    copy->assign(*this);
    return copy;
}

gdi::Font StdFont::toGdiFont(double dpiY) const
{
    gdi::Font font;
    font.faceName = name_;
    // 8.25 points at 96 dpi give 11, stored as -11; in GDI a negative height measures the
    // character, not the cell.
    font.height = -vb::N(size_ * dpiY / 72.0);
    font.weight = weight_;
    font.italic = italic_;
    font.underline = underline_;
    font.strikeOut = strikethrough_;
    font.charset = uint8_t(charset_);
    return font;
}

QFont StdFont::toQFont(double dpiY) const
{
    QFont font(name_);
    // Qt rejects a pixel size of 0 or less, so tiny sizes are held at 1.
    font.setPixelSize(std::max(1, vb::N(size_ * dpiY / 72.0)));
    font.setWeight(QFont::Weight(std::clamp(int(weight_), 1, 1000)));
    font.setItalic(italic_);
    font.setUnderline(underline_);
    font.setStrikeOut(strikethrough_);
    font.setKerning(false);
    return font;
}

} // namespace toolkit

/*
 * Turns a value into a requested type in place, or raises a run-time error. After letting through
 * values that need no change, coerce picks one route by the target type: object, Boolean, number
 * or enumeration, string, and last Qt's own conversion. Numbers pass through a double: numberFrom
 * reads the source and numberAs or enumerationAs stores it in the exact target type. The reading
 * helpers return an empty optional when a value has no such meaning, which coerce reports as a
 * type mismatch. The two signature helpers tell a caller which type a parameter needs and whether
 * it is a reference.
 */
#include "objects/Coerce.h"

#include <QObject>
#include <QString>

#include <cfloat>
#include <cmath>
#include <optional>

#include "runtime/VbNumber.h"

namespace objects::detail {

namespace {

bool isNumeric(int id)
{
    switch (id) {
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar: case QMetaType::Float: case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

std::optional<double> numberFrom(const QVariant& value)
{
    const int id = value.metaType().id();
    if (!value.isValid())
        return 0.0;
    if (id == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0;
    if (isNumeric(id))
        return value.toDouble();
    if (id == QMetaType::QString) {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

QVariant numberAs(double d, QMetaType type)
{
    using vb::detail::nearestChecked;
    switch (type.id()) {
    case QMetaType::Short: return QVariant::fromValue(vb::N16(d));
    case QMetaType::Int: return QVariant::fromValue(vb::N(d));
    // The range is that of 32 bits even where long has 64, so the same value overflows on every
    // platform alike; ulong below does the same.
    case QMetaType::Long: return QVariant::fromValue(long(nearestChecked<int32_t>(d)));
    case QMetaType::UChar: return QVariant::fromValue(nearestChecked<uchar>(d));
    case QMetaType::SChar: return QVariant::fromValue(nearestChecked<signed char>(d));
    case QMetaType::Char: return QVariant::fromValue(nearestChecked<char>(d));
    case QMetaType::UShort: return QVariant::fromValue(nearestChecked<ushort>(d));
    case QMetaType::UInt: return QVariant::fromValue(nearestChecked<uint>(d));
    case QMetaType::ULong: return QVariant::fromValue(ulong(nearestChecked<uint32_t>(d)));
    case QMetaType::LongLong: return QVariant::fromValue(nearestChecked<qint64>(d));
    case QMetaType::ULongLong: return QVariant::fromValue(nearestChecked<quint64>(d));
    case QMetaType::Float:
        // The cast to float checks no range, so a finite 1e39 must be stopped here. Infinities and
        // NaN pass, as float can hold them.
        if (std::isfinite(d) && std::fabs(d) > FLT_MAX)
            vb::raise(vb::kOverflow);
        return QVariant::fromValue(float(d));
    default: return QVariant::fromValue(d);
    }
}

// Enumerations travel as 32-bit numbers, whatever size the C++ enumeration has.
QVariant enumerationAs(double d, QMetaType type)
{
    const int32_t n = vb::N(d);
    // The variant is built with the enumeration's own type, then filled through a pointer of the
    // same size: a meta call reads just that many bytes. Widening to 8 bytes keeps the sign, so -1
    // stays -1.
    QVariant result(type);
    switch (type.sizeOf()) {
    case 1: *static_cast<qint8*>(result.data()) = vb::detail::checked<qint8>(n); break;
    case 2: *static_cast<qint16*>(result.data()) = vb::detail::checked<qint16>(n); break;
    case 8: *static_cast<qint64*>(result.data()) = n; break;
    default: *static_cast<qint32*>(result.data()) = n; break;
    }
    return result;
}

void coerceObject(QVariant& value, QMetaType type)
{
    QObject* object = nullptr;
    // An empty value leaves object null and becomes a null pointer of the requested type.
    if (value.isValid()) {
        if (!(value.metaType().flags() & QMetaType::PointerToQObject))
            vb::raise(vb::kTypeMismatch);
        object = *static_cast<QObject* const*>(value.constData());
    }
    // The object is asked for its actual class, so a plain QObject* that points to a derived
    // object fits a parameter of the derived class. Null fits every class, and a type that has no
    // meta object is not checked.
    if (object && type.metaObject() && !object->metaObject()->inherits(type.metaObject()))
        vb::raise(vb::kTypeMismatch);
    // moc requires QObject as the first base, so the pointer needs no adjustment.
    value = QVariant(type, &object);
}

// The two words are matched in any letter case before the text is tried as a number. So "true" and
// "0.5" give true, "0" gives false, and "yes" gives no value.
std::optional<bool> boolFrom(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    if (const auto d = numberFrom(value))
        return *d != 0.0;
    return std::nullopt;
}

} // namespace

void coerce(QVariant& value, QMetaType type)
{
    // A QVariant target accepts whatever the value holds, so it must be left before the routes
    // below try to convert it.
    if (type == QMetaType::fromType<QVariant>() || value.metaType() == type)
        return;
    if (type.flags() & QMetaType::PointerToQObject)
        return coerceObject(value, type);
    if (type.id() == QMetaType::Bool) {
        const auto b = boolFrom(value);
        if (!b)
            vb::raise(vb::kTypeMismatch);
        value = QVariant(*b);
        return;
    }
    const bool enumeration = type.flags() & QMetaType::IsEnumeration;
    if (isNumeric(type.id()) || enumeration) {
        const bool fromEnumeration = value.metaType().flags() & QMetaType::IsEnumeration;
        // numberFrom does not know the type ids of enumerations, so an enumeration value is first
        // turned into a plain int.
        const auto d = numberFrom(fromEnumeration ? QVariant(value.toInt()) : value);
        if (!d)
            vb::raise(vb::kTypeMismatch);
        value = enumeration ? enumerationAs(*d, type) : numberAs(*d, type);
        return;
    }
    if (type.id() == QMetaType::QString) {
        // Bool is spelled out here because Qt would write "true" and "false" in lower case. Object
        // pointers are refused before Qt is asked to convert.
        if (!value.isValid())
            value = QString();
        else if (value.metaType().id() == QMetaType::Bool)
            value = QString::fromLatin1(value.toBool() ? "True" : "False");
        else if (!(value.metaType().flags() & QMetaType::PointerToQObject) && value.convert(type))
            return;
        else
            vb::raise(vb::kTypeMismatch);
        return;
    }
    // Unlike the routes above, an empty value has no default here and is an error. A conversion
    // that Qt offers for the two types can still fail on the particular value, hence the second
    // test.
    if (!value.isValid() || !QMetaType::canConvert(value.metaType(), type) || !value.convert(type))
        vb::raise(vb::kTypeMismatch);
}

QMetaType parameterType(const QMetaMethod& method, int index)
{
    const QMetaType type = method.parameterMetaType(index);
    if (type.isValid())
        return type;
    // With the ampersand cut off, "float&" is looked up as "float". A name Qt does not know gives
    // an invalid type, which the caller has to test for.
    QByteArray name = method.parameterTypes().value(index);
    if (name.endsWith('&'))
        name.chop(1);
    return QMetaType::fromName(name);
}

bool isByReference(const QMetaMethod& method, int index)
{
    const QByteArray name = method.parameterTypes().value(index);
    return name.endsWith('&') && !name.startsWith("const ");
}

} // namespace objects::detail

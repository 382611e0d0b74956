#pragma once

#include <QMetaMethod>
#include <QMetaType>
#include <QVariant>

namespace objects::detail {

// Converts value in place to type, as a late-bound call converts an argument: numbers round
// to nearest with ties to even (6 "Overflow" out of range), True is -1, strings that read as
// numbers become numbers, an empty value is 0, "" or Nothing; an object reference must be of
// the parameter's class. Anything else raises 13 ("Type mismatch").
void coerce(QVariant& value, QMetaType type);

// The type of a method's or signal's parameter; moc records none for a reference
// parameter (float&), so that one is found by its type's name.
QMetaType parameterType(const QMetaMethod& method, int index);
// True for a parameter the member takes by (non-const) reference.
bool isByReference(const QMetaMethod& method, int index);

} // namespace objects::detail

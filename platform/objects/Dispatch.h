#pragma once

// Late-bound access to an object's members: by name (without regard to letter case) or by
// dispatch identifier. Works on any QObject whose own classes declare the members
// (Q_PROPERTY, Q_INVOKABLE, public slots); a control's ClassIdentity supplies the fixed
// identifiers, other members get identifiers of the layer's own.
//
// Arguments pass by reference: a member that takes T& receives the address of the value
// inside the caller's QVariantList (converted to T first), so after the call the list holds
// what the member left there. Object references travel as QObject* inside the QVariant.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>

namespace objects {

// The identifier of a member; error 438 when the object has no such member.
int32_t memberId(const QObject* object, const QString& name);
// True when the object has a member of that name.
bool hasMember(const QObject* object, const QString& name);

// Property get (a method without arguments may be read as well).
QVariant get(QObject* object, const QString& name);
QVariant get(QObject* object, int32_t id);

// Property let or set; value may hold a QObject* for object properties.
void let(QObject* object, const QString& name, const QVariant& value);
void let(QObject* object, int32_t id, const QVariant& value);

// Method call; the result is the member's return value (invalid for none).
QVariant call(QObject* object, const QString& name, QVariantList& args);
QVariant call(QObject* object, const QString& name, QVariantList&& args = {});
QVariant call(QObject* object, int32_t id, QVariantList& args);
QVariant call(QObject* object, int32_t id, QVariantList&& args = {});

} // namespace objects

/*
 * Reads, writes and calls the members of a QObject that are known only at run time, by name or by
 * number. The public functions that act on a member first reject a null object, then resolve the
 * member in the table of the object, and then hand it to getMember, letMember or invokeMember.
 * Those convert values to the declared types with coerce and go through the object's meta call.
 * Arguments are converted in the caller's own list, so what a method writes to a reference
 * parameter can be read there afterwards.
 */
#include "objects/Dispatch.h"

#include <QMetaMethod>
#include <QMetaProperty>

#include <vector>

#include "objects/Coerce.h"
#include "objects/MemberTable.h"
#include "runtime/RuntimeError.h"

namespace objects {

namespace {

using detail::Member;
using detail::MemberTable;

// Returns the object so that the check can sit inside the call to resolve and is done before the
// member table looks at the object.
QObject* required(QObject* object)
{
    if (!object)
        vb::raise(vb::kObjectRequired);
    return object;
}

const Member& resolve(const QObject* object, const QString& name)
{
    const Member* m = MemberTable::of(object).member(name);
    if (!m)
        vb::raise(vb::kMemberNotFound);
    return *m;
}

const Member& resolve(const QObject* object, int32_t id)
{
    const Member* m = MemberTable::of(object).member(id);
    if (!m)
        vb::raise(vb::kMemberNotFound);
    return *m;
}

// The pointer a meta call takes for one value: the QVariant itself where the member takes
// a QVariant, else the value inside it.
void* slotFor(QVariant& value, QMetaType type)
{
    // data() detaches a shared variant, so the member writes into this variant's own storage and
    // no copy elsewhere changes.
    return type == QMetaType::fromType<QVariant>() ? static_cast<void*>(&value) : value.data();
}

QVariant invokeMethod(QObject* object, int index, QVariantList& args)
{
    const QMetaMethod method = object->metaObject()->method(index);
    QVariant result;
    // Slot 0 is for the return value and argument i goes into slot i + 1. Slot 0 stays null for a
    // method that returns nothing.
    std::vector<void*> argv(size_t(args.size()) + 1, nullptr);
    const QMetaType returnType = method.returnMetaType();
    if (returnType.isValid() && returnType.id() != QMetaType::Void) {
        // The method assigns to an existing object of its return type, so the variant must hold
        // one before the call. For a QVariant return, result itself is that object.
        if (returnType != QMetaType::fromType<QVariant>())
            result = QVariant(returnType);
        argv[0] = slotFor(result, returnType);
    }
    for (int i = 0; i < args.size(); ++i) {
        const QMetaType type = detail::parameterType(method, i);
        if (!type.isValid())
            vb::raise(vb::kTypeMismatch);
        // Convert first and take the address afterwards, since coerce may replace the storage
        // inside the variant. If a later argument fails, the method is not called, but the earlier
        // ones stay converted in the caller's list.
        detail::coerce(args[i], type);
        argv[size_t(i) + 1] = slotFor(args[i], type);
    }
    QMetaObject::metacall(object, QMetaObject::InvokeMetaMethod, index, argv.data());
    return result;
}

// Overloads are told apart by the number of parameters alone: of two that take one argument each,
// the one listed first is called whatever the argument's type. The match also ensures that
// invokeMethod has a parameter for each argument.
int overloadFor(const QObject* object, const Member& member, qsizetype argumentCount)
{
    for (int index : member.methods) {
        if (object->metaObject()->method(index).parameterCount() == argumentCount)
            return index;
    }
    return -1;
}

// Properties are read and written through the object's own meta call, so a failure the
// accessor raises passes no frame of Qt's on its way to the caller.
void propertyCall(QObject* object, QMetaObject::Call call, int index, QVariant& value, QMetaType type)
{
    int status = -1;
    int flags = 0;
    // The slots are laid out as Qt's own property access does it, with the value first for both
    // reading and writing.
    void* argv[] = {slotFor(value, type), nullptr, &status, &flags};
    QMetaObject::metacall(object, call, index, argv);
}

QVariant readProperty(QObject* object, const Member& member)
{
    const QMetaProperty property = object->metaObject()->property(member.property);
    if (!property.isReadable())
        vb::raise(vb::kMemberNotFound);
    // The variant starts with a default value of the property's type, which gives the getter
    // storage to write to.
    QVariant value(property.metaType());
    propertyCall(object, QMetaObject::ReadProperty, member.property, value, property.metaType());
    return value;
}

QVariant invokeMember(QObject* object, const Member& member, QVariantList& args)
{
    // A name without methods may still be a property, which can be called without arguments to
    // read it. With arguments, a property reports a wrong argument count; a member that is neither
    // is reported as not found.
    if (member.methods.empty()) {
        if (member.property >= 0 && args.isEmpty())
            return readProperty(object, member);
        vb::raise(member.property >= 0 ? vb::kWrongArgumentCount : vb::kMemberNotFound);
    }
    const int index = overloadFor(object, member, args.size());
    if (index < 0)
        vb::raise(vb::kWrongArgumentCount);
    return invokeMethod(object, index, args);
}

// The property comes first here, while invokeMember prefers methods, so get and call can reach
// different things under one name. Without a property, a method that takes no arguments is called
// for its result.
QVariant getMember(QObject* object, const Member& member)
{
    if (member.property >= 0)
        return readProperty(object, member);
    QVariantList none;
    return invokeMember(object, member, none);
}

void letMember(QObject* object, const Member& member, const QVariant& value)
{
    if (member.property < 0)
        vb::raise(vb::kMemberNotFound);
    // A read-only property raises the same error as a missing one.
    const QMetaProperty property = object->metaObject()->property(member.property);
    if (!property.isWritable())
        vb::raise(vb::kMemberNotFound);
    // coerce works in place, so the conversion is done on a copy and the caller's value stays as
    // it was.
    QVariant converted = value;
    detail::coerce(converted, property.metaType());
    propertyCall(object, QMetaObject::WriteProperty, member.property, converted, property.metaType());
}

} // namespace

int32_t memberId(const QObject* object, const QString& name)
{
    return resolve(required(const_cast<QObject*>(object)), name).id;
}

bool hasMember(const QObject* object, const QString& name)
{
    // Null gives false here instead of an error, so this can be asked of an object that may not be
    // set.
    return object && MemberTable::of(object).member(name) != nullptr;
}

QVariant get(QObject* object, const QString& name)
{
    return getMember(object, resolve(required(object), name));
}

QVariant get(QObject* object, int32_t id)
{
    return getMember(object, resolve(required(object), id));
}

void let(QObject* object, const QString& name, const QVariant& value)
{
    letMember(object, resolve(required(object), name), value);
}

void let(QObject* object, int32_t id, const QVariant& value)
{
    letMember(object, resolve(required(object), id), value);
}

QVariant call(QObject* object, const QString& name, QVariantList& args)
{
    return invokeMember(object, resolve(required(object), name), args);
}

QVariant call(QObject* object, const QString& name, QVariantList&& args)
{
    // Inside the function args is an lvalue, so this picks the overload above and does not call
    // itself. Whatever the method writes to its arguments is lost with the temporary list.
    return call(object, name, args);
}

QVariant call(QObject* object, int32_t id, QVariantList& args)
{
    return invokeMember(object, resolve(required(object), id), args);
}

QVariant call(QObject* object, int32_t id, QVariantList&& args)
{
    return call(object, id, args);
}

} // namespace objects

#include "objects/Events.h"

#include <QMetaMethod>

#include <vector>

#include "objects/Coerce.h"
#include "objects/MemberTable.h"
#include "runtime/RuntimeError.h"

namespace objects {

namespace {

using detail::Event;
using detail::MemberTable;

// Receives the signals of one source through slots it does not declare: each connection
// targets a method index past QObject's own, which qt_metacall below turns into a call of
// the handler. The arguments arrive as pointers to the raising code's values, so what the
// handler leaves in a by-reference argument is copied back there.
class EventRelay final : public QObject {
public:
    EventRelay(QObject* source, std::vector<Event> events, EventHandler handler, QObject* owner)
        : QObject(owner), events_(std::move(events)), handler_(std::move(handler))
    {
        const int firstSlot = QObject::staticMetaObject.methodCount();
        for (size_t i = 0; i < events_.size(); ++i)
            QMetaObject::connect(source, events_[i].signal, this, firstSlot + int(i), Qt::DirectConnection);
        signals_.reserve(events_.size());
        for (const Event& e : events_)
            signals_.push_back(source->metaObject()->method(e.signal));
    }

    int qt_metacall(QMetaObject::Call call, int id, void** argv) override
    {
        id = QObject::qt_metacall(call, id, argv);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (size_t(id) < events_.size())
            deliver(size_t(id), argv);
        return -1;
    }

private:
    // Works from copies, so a handler that ends the subscription (or its context) does not
    // pull the ground from under the copying back.
    void deliver(size_t which, void** argv)
    {
        const QMetaMethod signal = signals_[which];
        const Event event = events_[which];
        const EventHandler handler = handler_;
        QVariantList args;
        for (int i = 0; i < signal.parameterCount(); ++i)
            args.append(QVariant(detail::parameterType(signal, i), argv[i + 1]));
        handler(event.name, event.id, args);
        for (int i = 0; i < signal.parameterCount(); ++i) {
            if (detail::isByReference(signal, i))
                writeBack(args[i], detail::parameterType(signal, i), argv[i + 1]);
        }
    }

    static void writeBack(QVariant& value, QMetaType type, void* target)
    {
        detail::coerce(value, type);
        type.destruct(target);
        type.construct(target, value.constData());
    }

    std::vector<Event> events_;
    std::vector<QMetaMethod> signals_;
    EventHandler handler_;
};

QObject* subscribeTo(QObject* source, std::vector<Event> events, EventHandler handler,
                     QObject* context)
{
    if (!source)
        vb::raise(vb::kObjectRequired);
    if (!handler)
        vb::raise(vb::kInvalidProcedureCall);
    return new EventRelay(source, std::move(events), std::move(handler), context ? context : source);
}

const Event& found(const Event* event)
{
    if (!event)
        vb::raise(vb::kMemberNotFound);
    return *event;
}

} // namespace

int32_t eventId(const QObject* source, const QString& name)
{
    if (!source)
        vb::raise(vb::kObjectRequired);
    return found(MemberTable::of(source).event(name)).id;
}

QObject* subscribe(QObject* source, const QString& eventName, EventHandler handler, QObject* context)
{
    if (!source)
        vb::raise(vb::kObjectRequired);
    const Event& event = found(MemberTable::of(source).event(eventName));
    return subscribeTo(source, {event}, std::move(handler), context);
}

QObject* subscribe(QObject* source, int32_t eventId, EventHandler handler, QObject* context)
{
    if (!source)
        vb::raise(vb::kObjectRequired);
    const Event& event = found(MemberTable::of(source).event(eventId));
    return subscribeTo(source, {event}, std::move(handler), context);
}

QObject* subscribeAll(QObject* source, EventHandler handler, QObject* context)
{
    if (!source)
        vb::raise(vb::kObjectRequired);
    return subscribeTo(source, MemberTable::of(source).events(), std::move(handler), context);
}

} // namespace objects

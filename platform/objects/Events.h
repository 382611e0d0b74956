#pragma once

// Subscribing to an object's events (its signals, declared in our own classes). The handler
// receives the event's name, its identifier (from the class's event table) and the
// arguments; it may change arguments the event passes by reference, and the changes reach
// the code that raised the event. An exception the handler throws goes back to that code.

#include <QObject>
#include <QString>
#include <QVariantList>

#include <cstdint>
#include <functional>

namespace objects {

using EventHandler = std::function<void(const QString& name, int32_t id, QVariantList& args)>;

// The identifier of an event; error 438 when the object raises no such event.
int32_t eventId(const QObject* source, const QString& name);

// Each returns the subscription, a QObject owned by context (by source when context is
// null); deleting it ends the subscription, and so does the end of source or context.
QObject* subscribe(QObject* source, const QString& eventName, EventHandler handler,
                   QObject* context);
QObject* subscribe(QObject* source, int32_t eventId, EventHandler handler, QObject* context);
QObject* subscribeAll(QObject* source, EventHandler handler, QObject* context);

} // namespace objects

#pragma once

// What the dispatch and event code knows about one class: its members and events by name
// (folded to lower case) and by identifier. Built once per class from its meta-object and
// the ClassIdentity its library registered.

#include <QHash>
#include <QMetaObject>
#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "objects/ObjectServer.h"

namespace objects::detail {

struct Member {
    QString name;
    int32_t id = 0;
    int property = -1;        // absolute property index, -1 when the member is no property
    std::vector<int> methods; // absolute method indices (overloads and default-argument forms)
};

struct Event {
    QString name;
    int32_t id = 0;
    int signal = -1; // absolute method index of the signal
};

// Names compared without regard to letter case, hashed and compared without a folded copy:
// a member is looked up by name on every late-bound call.
struct FoldedHash {
    size_t operator()(const QString& name) const noexcept;
};
struct FoldedEqual {
    bool operator()(const QString& a, const QString& b) const noexcept
    {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    }
};
using FoldedIndex = std::unordered_map<QString, int, FoldedHash, FoldedEqual>;

class MemberTable {
public:
    explicit MemberTable(const QMetaObject* metaObject);

    // The tables of the object's class; error 438 never comes from here.
    static const MemberTable& of(const QObject* object);

    const Member* member(const QString& name) const;
    const Member* member(int32_t id) const;
    const Event* event(const QString& name) const;
    const Event* event(int32_t id) const;
    const std::vector<Event>& events() const { return events_; }

private:
    void collect(const QMetaObject* level, QHash<QString, int>& seenMembers,
                 QHash<QString, int>& seenEvents);
    void assignIds(const ClassIdentity* identity);

    std::vector<Member> members_;
    std::vector<Event> events_;
    FoldedIndex memberByName_;
    QHash<int32_t, int> memberById_;
    FoldedIndex eventByName_;
    QHash<int32_t, int> eventById_;
};

// Identities of the classes of loaded libraries, looked up through the class chain.
void registerIdentity(const QMetaObject* metaObject, const ClassIdentity* identity);
void unregisterIdentity(const QMetaObject* metaObject);
const ClassIdentity* identityOf(const QMetaObject* metaObject);

} // namespace objects::detail

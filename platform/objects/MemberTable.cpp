/*
 * Turns a member or event name or identifier into an index in a Qt meta-object, with one table for
 * each class. MemberTable::of finds or builds the table; the constructor gathers the class chain
 * and then gives each entry an identifier, from the ClassIdentity registered for the class or a
 * base where that lists one. Registering or withdrawing an identity sets the built tables aside,
 * so the next lookup builds a new one. These three functions share one mutex.
 */
#include "objects/MemberTable.h"

#include <QDebug>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>

#include <memory>
#include <mutex>
#include <unordered_map>

namespace objects::detail {

namespace {

// Identifiers for members a class table leaves out; the fixed ones are 0x6003xxxx and
// 0x6803xxxx for members and small numbers for events, so these never collide.
constexpr int32_t kOwnIdBase = 0x40000000;

struct Registry {
    std::mutex mutex;
    std::unordered_map<const QMetaObject*, const ClassIdentity*> identities;
    std::unordered_map<const QMetaObject*, std::unique_ptr<MemberTable>> tables;
    // Tables built before a library came or went; a caller may still hold one.
    std::vector<std::unique_ptr<MemberTable>> retired;

    // Moves ownership only: the tables keep their addresses, so a reference got from
    // MemberTable::of survives this. The caller must hold the mutex.
    void retireTables()
    {
        for (auto& entry : tables)
            retired.push_back(std::move(entry.second));
        tables.clear();
    }
};

Registry& registry()
{
    // Never destroyed: libraries may still look identities up while the process ends.
    static auto* instance = new Registry;
    return *instance;
}

// Members of Qt's own classes (QWidget::width in pixels, hide, deleteLater) are not part
// of any interface of ours, so the walk up the class chain stops at the first of them.
bool isQtClass(const QMetaObject* metaObject)
{
    // The test needs a Q followed by a capital letter: QWidget ends the walk, a name like Qlabel
    // does not.
    const char* name = metaObject->className();
    return name[0] == 'Q' && name[1] >= 'A' && name[1] <= 'Z';
}

QString folded(const char* name) { return QString::fromLatin1(name).toLower(); }

template <typename Key, typename Entry>
const Entry* lookup(const QHash<Key, int>& index, const Key& key, const std::vector<Entry>& entries)
{
    auto it = index.constFind(key);
    return it == index.constEnd() ? nullptr : &entries[size_t(*it)];
}

template <typename Entry>
const Entry* lookup(const FoldedIndex& index, const QString& name, const std::vector<Entry>& entries)
{
    auto it = index.find(name);
    return it == index.end() ? nullptr : &entries[size_t(it->second)];
}

} // namespace

size_t FoldedHash::operator()(const QString& name) const noexcept
{
    size_t hash = 14695981039346656037u;
    // Each character is folded before it is mixed in, so Caption and CAPTION hash alike. This must
    // agree with FoldedEqual, or a lookup could search the wrong bucket.
    for (QChar c : name)
        hash = (hash ^ c.toCaseFolded().unicode()) * 1099511628211u;
    return hash;
}

MemberTable::MemberTable(const QMetaObject* metaObject)
{
    QHash<QString, int> seenMembers;
    QHash<QString, int> seenEvents;
    // Most-derived class first: a member a subclass declares hides a base's of that name.
    for (const QMetaObject* level = metaObject; level && !isQtClass(level);
         level = level->superClass()) {
        collect(level, seenMembers, seenEvents);
    }
    // Runs after the whole chain is collected, since only then is it known which table entries
    // match nothing.
    assignIds(identityOf(metaObject));
}

// Adds one class's own members. Names enter levelMembers first and join seenMembers only at the
// end, so overloads within the class share one Member while names from a more derived class are
// skipped. With move(int) and move(int,int) at indices 40 and 41, one entry gets methods {40, 41},
// and a base's move is then ignored.
void MemberTable::collect(const QMetaObject* level, QHash<QString, int>& seenMembers,
                          QHash<QString, int>& seenEvents)
{
    QHash<QString, int> levelMembers;
    // The pointer holds only until the next push_back into members_, so callers use it at once.
    auto memberAt = [&](const QString& key, const QString& name) -> Member* {
        if (seenMembers.contains(key))
            return nullptr;
        auto found = levelMembers.constFind(key);
        if (found != levelMembers.constEnd())
            return &members_[*found];
        levelMembers.insert(key, int(members_.size()));
        members_.push_back(Member{name, 0, -1, {}});
        return &members_.back();
    };
    for (int i = level->propertyOffset(); i < level->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(level->property(i).name());
        if (Member* m = memberAt(name.toLower(), name))
            m->property = i;
    }
    for (int i = level->methodOffset(); i < level->methodCount(); ++i) {
        const QMetaMethod method = level->method(i);
        const QString name = QString::fromLatin1(method.name());
        const QString key = name.toLower();
        if (method.methodType() == QMetaMethod::Signal) {
            // Only the first signal of a name is kept, as an Event holds one index; moc lists a
            // signal's full form before those shortened by default arguments.
            if (!seenEvents.contains(key)) {
                seenEvents.insert(key, int(events_.size()));
                events_.push_back(Event{name, 0, i});
            }
        } else if (method.access() == QMetaMethod::Public
                   && method.methodType() != QMetaMethod::Constructor) {
            if (Member* m = memberAt(key, name))
                m->methods.push_back(i);
        }
    }
    seenMembers.insert(levelMembers);
}

// Matched entries are taken out of the fixed maps, so what remains at the end names nothing in the
// class. Other members are numbered in collection order: if only the second of three has a fixed
// identifier, the first gets 0x40000000 and the third 0x40000001.
void MemberTable::assignIds(const ClassIdentity* identity)
{
    QHash<QString, int32_t> fixedMembers;
    QHash<QString, int32_t> fixedEvents;
    if (identity) {
        for (const DispatchId& entry : identity->members)
            fixedMembers.insert(folded(entry.name), entry.id);
        for (const DispatchId& entry : identity->events)
            fixedEvents.insert(folded(entry.name), entry.id);
    }
    int32_t next = kOwnIdBase;
    for (size_t i = 0; i < members_.size(); ++i) {
        Member& m = members_[i];
        const QString key = m.name.toLower();
        m.id = fixedMembers.contains(key) ? fixedMembers.take(key) : next++;
        memberByName_.emplace(m.name, int(i));
        memberById_.insert(m.id, int(i));
    }
    // Members and events may carry the same number, because each kind has its own index.
    next = kOwnIdBase;
    for (size_t i = 0; i < events_.size(); ++i) {
        Event& e = events_[i];
        const QString key = e.name.toLower();
        e.id = fixedEvents.contains(key) ? fixedEvents.take(key) : next++;
        eventByName_.emplace(e.name, int(i));
        eventById_.insert(e.id, int(i));
    }
    // A table naming a member the class does not declare is a slip in the class's code.
    for (auto it = fixedMembers.cbegin(); it != fixedMembers.cend(); ++it)
        qWarning("%s declares no member %s", identity->className, qPrintable(it.key()));
    for (auto it = fixedEvents.cbegin(); it != fixedEvents.cend(); ++it)
        qWarning("%s declares no event %s", identity->className, qPrintable(it.key()));
}

// The object must not be null. The lock stays held while a table is built, so no two threads build
// the same one; identityOf, called from the constructor, must therefore not lock this mutex again.
const MemberTable& MemberTable::of(const QObject* object)
{
    const QMetaObject* metaObject = object->metaObject();
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::unique_ptr<MemberTable>& table = r.tables[metaObject];
    if (!table)
        table = std::make_unique<MemberTable>(metaObject);
    return *table;
}

const Member* MemberTable::member(const QString& name) const
{
    return lookup(memberByName_, name, members_);
}

const Member* MemberTable::member(int32_t id) const
{
    return lookup(memberById_, id, members_);
}

const Event* MemberTable::event(const QString& name) const
{
    return lookup(eventByName_, name, events_);
}

const Event* MemberTable::event(int32_t id) const
{
    return lookup(eventById_, id, events_);
}

void registerIdentity(const QMetaObject* metaObject, const ClassIdentity* identity)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.identities[metaObject] = identity;
    // Tables of subclasses may depend on this identity too, so all of them are set aside.
    r.retireTables();
}

void unregisterIdentity(const QMetaObject* metaObject)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.identities.erase(metaObject);
    r.retireTables();
}

const ClassIdentity* identityOf(const QMetaObject* metaObject)
{
    // Called with the registry's lock held by MemberTable::of, or from outside it.
    const auto& identities = registry().identities;
    for (const QMetaObject* level = metaObject; level; level = level->superClass()) {
        auto it = identities.find(level);
        if (it != identities.end())
            return it->second;
    }
    return nullptr;
}

} // namespace objects::detail

/*
 * Serves the classes of one library to a host. Constructing an ObjectServer makes a factory for
 * each class and registers its identity for late-bound access; getClassObject then hands out those
 * factories, and createInstance makes the controls and counts them. Registration writes the store
 * entries through which a host gets from ProgID to library path, and unregistration removes them.
 * The counts of live objects and locks together decide the answer of canUnloadNow.
 */
#include "objects/ObjectServer.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

#include "objects/MemberTable.h"
#include "objects/RegistryStore.h"

namespace objects {

namespace {

QString text(const char* latin1) { return QString::fromLatin1(latin1); }

bool sameGuid(const char* a, const QString& b) { return b.compare(text(a), Qt::CaseInsensitive) == 0; }

QString ownLibraryPath(const void* addressInLibrary)
{
    // dladdr names the loaded file that contains the address, so the caller must pass an address
    // inside the library itself, not one in the host.
    Dl_info info{};
    if (!dladdr(addressInLibrary, &info) || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

// Writing and removal both build the group here, so they agree on it: version 1.0 of library L
// gives TypeLib/L/1.0.
QString typeLibraryGroup(const TypeLibraryInfo& lib)
{
    return QStringLiteral("TypeLib/%1/%2.%3").arg(text(lib.libid)).arg(lib.majorVersion).arg(lib.minorVersion);
}

void writeTypeLibrary(RegistryStore& store, const TypeLibraryInfo& lib, const QString& path)
{
    const QString group = typeLibraryGroup(lib) + QLatin1Char('/');
    store.setValue(group + "Name", text(lib.name));
    store.setValue(group + "Description", text(lib.description));
    store.setValue(group + "Locale", QString::number(lib.locale));
    store.setValue(group + "Path", path);
    store.setValue(group + "FileVersion", text(lib.fileVersion));
}

void writeInterface(RegistryStore& store, const InterfaceId& id, const TypeLibraryInfo& lib)
{
    const QString group = QStringLiteral("Interface/%1/").arg(text(id.iid));
    store.setValue(group + "Name", text(id.name));
    store.setValue(group + "TypeLib", text(lib.libid));
}

// Writes both directions, ProgID to CLSID and CLSID to ProgID. Creating an object reads back the
// CLSID and InprocServer32 values, so those key names must match the ones in the object factory.
void writeClass(RegistryStore& store, const ClassIdentity& c, const TypeLibraryInfo& lib,
                const QString& path)
{
    const QString progId = text(c.progId) + QLatin1Char('/');
    store.setValue(progId + "CLSID", text(c.clsid));
    store.setValue(progId + "Name", text(c.className));
    const QString group = QStringLiteral("CLSID/%1/").arg(text(c.clsid));
    store.setValue(group + "ProgID", text(c.progId));
    store.setValue(group + "Name", text(c.className));
    store.setValue(group + "InprocServer32", path);
    store.setValue(group + "TypeLib", text(lib.libid));
    store.setValue(group + "Version", QStringLiteral("%1.%2").arg(lib.majorVersion).arg(lib.minorVersion));
    writeInterface(store, c.defaultInterface, lib);
    writeInterface(store, c.eventInterface, lib);
}

void removeClass(RegistryStore& store, const ClassIdentity& c)
{
    // The ProgID goes only while it still names this class: another server may have
    // taken it over since.
    if (sameGuid(c.clsid, store.value(text(c.progId) + "/CLSID")))
        store.removeGroup(text(c.progId));
    store.removeGroup(QStringLiteral("CLSID/%1").arg(text(c.clsid)));
    store.removeGroup(QStringLiteral("Interface/%1").arg(text(c.defaultInterface.iid)));
    store.removeGroup(QStringLiteral("Interface/%1").arg(text(c.eventInterface.iid)));
}

} // namespace

QWidget* ClassFactory::createInstance(QWidget* parent)
{
    // If create throws, objectCreated is not reached and the count stays as it was.
    QWidget* object = entry_.create(parent);
    server_.objectCreated(object);
    return object;
}

// Calls must be paired: after two locks and one unlock locks_ is 1, and canUnloadNow still answers
// kFalse.
void ClassFactory::lockServer(bool lock)
{
    server_.locks_ += lock ? 1 : -1;
}

ObjectServer::ObjectServer(const TypeLibraryInfo& typeLibrary, std::initializer_list<ServerClass> classes)
    : typeLibrary_(typeLibrary), classes_(classes)
{
    // getClassObject gives out the addresses of these elements, so factories_ must not be resized
    // after construction.
    factories_.reserve(classes_.size());
    for (const ServerClass& entry : classes_) {
        factories_.emplace_back(*this, entry);
        detail::registerIdentity(entry.metaObject, entry.identity);
    }
}

// The registry holds plain pointers to the identities, so they are withdrawn when the server goes.
ObjectServer::~ObjectServer()
{
    for (const ServerClass& entry : classes_)
        detail::unregisterIdentity(entry.metaObject);
}

HResult ObjectServer::registerServer(const void* addressInLibrary) const noexcept
{
    // The function is noexcept, so an exception that escaped would end the process; it becomes a
    // result code instead.
    try {
        const QString path = ownLibraryPath(addressInLibrary);
        if (path.isEmpty())
            return kSelfRegistrationFailed;
        RegistryStore store;
        writeTypeLibrary(store, typeLibrary_, path);
        for (const ServerClass& entry : classes_)
            writeClass(store, *entry.identity, typeLibrary_, path);
        return store.sync() ? kOk : kSelfRegistrationFailed;
    } catch (...) {
        return kSelfRegistrationFailed;
    }
}

HResult ObjectServer::unregisterServer() const noexcept
{
    try {
        RegistryStore store;
        store.removeGroup(typeLibraryGroup(typeLibrary_));
        for (const ServerClass& entry : classes_)
            removeClass(store, *entry.identity);
        return store.sync() ? kOk : kSelfRegistrationFailed;
    } catch (...) {
        return kSelfRegistrationFailed;
    }
}

// The class is matched before the interface: an unknown clsid gives kClassNotAvailable whatever
// iid says, and a known one with another iid gives kNoInterface. The output is cleared before the
// search, so it stays null on these failures. The server keeps ownership of the factory.
HResult ObjectServer::getClassObject(const char* clsid, const char* iid, void** factory) noexcept
{
    if (!factory)
        return kInvalidArgument;
    *factory = nullptr;
    if (!clsid || !iid)
        return kInvalidArgument;
    for (ClassFactory& candidate : factories_) {
        if (!sameGuid(candidate.identity().clsid, text(clsid)))
            continue;
        if (!sameGuid(kIidClassFactory, text(iid)))
            return kNoInterface;
        *factory = &candidate;
        return kOk;
    }
    return kClassNotAvailable;
}

HResult ObjectServer::canUnloadNow() const noexcept
{
    return liveObjects_ == 0 && locks_ == 0 ? kOk : kFalse;
}

// The count falls when Qt reports the object destroyed, whoever deletes it, be it a parent or the
// host. The lambda keeps this, so the server must outlive the objects it made.
void ObjectServer::objectCreated(QObject* object)
{
    ++liveObjects_;
    QObject::connect(object, &QObject::destroyed, [this] { --liveObjects_; });
}

} // namespace objects

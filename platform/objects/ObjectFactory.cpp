/*
 * Finds the class factory behind a ProgID and has it create the control. The ProgID leads to a
 * CLSID in the registry store, the CLSID to a library path, and the library's DllGetClassObject to
 * the factory, which is then remembered until the store's path or write count changes. The other
 * functions call named entry points of a library through the same loading code, so using one of
 * them also loads the library for the rest of the run.
 */
#include "objects/ObjectFactory.h"

#include <QFileInfo>
#include <QLibrary>

#include <map>
#include <memory>
#include <unordered_map>

#include "objects/MemberTable.h"
#include "objects/RegistryStore.h"
#include "runtime/RuntimeError.h"

namespace objects {

namespace {

using EntryPoint = HResult (*)();
using GetClassObject = HResult (*)(const char*, const char*, void**);
using FileVersion = const char* (*)();

// Libraries stay loaded for the whole run: their classes' code and meta-objects must
// outlive every object made from them.
std::map<QString, std::unique_ptr<QLibrary>>& libraries()
{
    static auto* instance = new std::map<QString, std::unique_ptr<QLibrary>>;
    return *instance;
}

// Libraries are keyed by absolute path, so a relative and an absolute spelling of one path share
// an entry. The entry stays when loading fails, and the next call tries again.
QLibrary* loadedLibrary(const QString& path)
{
    const QString key = QFileInfo(path).absoluteFilePath();
    auto& library = libraries()[key];
    if (!library)
        library = std::make_unique<QLibrary>(key);
    if (!library->isLoaded() && !library->load())
        return nullptr;
    return library.get();
}

// Null covers an empty path, a failed load and a missing symbol alike. The cast is unchecked, so
// Function must match the signature the library exports.
template <typename Function>
Function entryPoint(const QString& path, const char* name)
{
    QLibrary* library = path.isEmpty() ? nullptr : loadedLibrary(path);
    return library ? reinterpret_cast<Function>(library->resolve(name)) : nullptr;
}

HResult callEntryPoint(const QString& path, const char* name)
{
    const auto function = entryPoint<EntryPoint>(path, name);
    return function ? function() : kFail;
}

// ProgIDs are found without regard to letter case, as the platform's registry does.
QString clsidOf(const RegistryStore& store, const QString& progId)
{
    // The exact spelling needs one read; only when it finds nothing are all top groups scanned,
    // and the matching group's own spelling is then used for the read.
    QString clsid = store.value(progId + QStringLiteral("/CLSID"));
    if (!clsid.isEmpty())
        return clsid;
    for (const QString& group : store.topGroups()) {
        if (group.compare(progId, Qt::CaseInsensitive) == 0)
            return store.value(group + QStringLiteral("/CLSID"));
    }
    return {};
}

ClassFactory* lookUpClassFactory(const QString& progId)
{
    const RegistryStore& store = RegistryStore::shared();
    const QString clsid = clsidOf(store, progId);
    if (clsid.isEmpty())
        return nullptr;
    const QString path = store.value(QStringLiteral("CLSID/%1/InprocServer32").arg(clsid));
    const auto getClassObject = entryPoint<GetClassObject>(path, "DllGetClassObject");
    // The library writes a ClassFactory* through this void*, so the cast back must name that same
    // type. The factory still belongs to the library's server and must not be deleted here.
    void* factory = nullptr;
    if (!getClassObject || getClassObject(clsid.toLatin1().constData(), kIidClassFactory, &factory) != kOk)
        return nullptr;
    return static_cast<ClassFactory*>(factory);
}

// The factories found, by ProgID, while the store and its content stay as they were: every
// element of a kind is made by the same one.
struct FoundFactories {
    QString storePath;
    quint64 storeWrites = 0;
    std::unordered_map<QString, ClassFactory*, detail::FoldedHash, detail::FoldedEqual> byProgId;
};

FoundFactories& foundFactories()
{
    static FoundFactories found;
    const QString path = RegistryStore::filePath();
    if (found.storePath != path || found.storeWrites != RegistryStore::writes()) {
        found.byProgId.clear();
        found.storePath = path;
        found.storeWrites = RegistryStore::writes();
    }
    return found;
}

ClassFactory* classFactory(const QString& progId)
{
    // A separator would make the name a path into the store rather than one ProgID.
    if (progId.isEmpty() || progId.contains(QLatin1Char('/')))
        return nullptr;
    FoundFactories& found = foundFactories();
    const auto known = found.byProgId.find(progId);
    if (known != found.byProgId.end())
        return known->second;
    ClassFactory* factory = lookUpClassFactory(progId);
    // Only successes are kept, so a ProgID that failed is looked up afresh next time, even with
    // the store unchanged.
    if (factory)
        found.byProgId.emplace(progId, factory);
    return factory;
}

} // namespace

HResult registerLibrary(const QString& libraryPath)
{
    return callEntryPoint(libraryPath, "DllRegisterServer");
}

HResult unregisterLibrary(const QString& libraryPath)
{
    return callEntryPoint(libraryPath, "DllUnregisterServer");
}

QWidget* createObject(const QString& progId, QWidget* parent)
{
    ClassFactory* factory = classFactory(progId);
    QWidget* object = factory ? factory->createInstance(parent) : nullptr;
    // A missing factory and a null instance end in the same error; an exception from
    // createInstance passes through untouched.
    if (!object)
        vb::raise(vb::kCannotCreateObject);
    return object;
}

QString libraryFileVersion(const QString& libraryPath)
{
    const auto version = entryPoint<FileVersion>(libraryPath, "QlyLibraryFileVersion");
    return version ? QString::fromLatin1(version()) : QString();
}

std::span<const PublicType> libraryTypes(const QString& libraryPath)
{
    using Types = const PublicType* (*)(int*);
    const auto types = entryPoint<Types>(libraryPath, "QlyLibraryTypes");
    // The library fills in the count. A null first element gives an empty span whatever the count
    // says.
    int count = 0;
    const PublicType* first = types ? types(&count) : nullptr;
    return first ? std::span<const PublicType>(first, size_t(count)) : std::span<const PublicType>();
}

QStringList loadedLibraries()
{
    QStringList paths;
    for (const auto& [path, library] : libraries()) {
        // Entries whose load failed are still in the map and are left out here; the map's order
        // makes the result sorted by path.
        if (library->isLoaded())
            paths.append(path);
    }
    return paths;
}

} // namespace objects

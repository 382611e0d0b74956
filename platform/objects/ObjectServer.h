#pragma once

// The object layer: in-process control servers, creation by ProgID, members and events by
// name or dispatch identifier.
//
// 1. A control is a QWidget whose members the host may call are declared with Qt's
//    meta-object system in our own classes (members of Qt's own classes, such as
//    QWidget::width in pixels or hide(), are not reachable by name). Parameters that the
//    member takes by reference are C++ references; events are signals:
//
//      class lumShape : public frame::ElementControl {
//          Q_OBJECT
//          Q_PROPERTY(short ZIndex READ ZIndex WRITE setZIndex)
//          Q_PROPERTY(qint32 hdc READ hdc)
//      public:
//          explicit lumShape(QWidget* parent = nullptr);
//          Q_INVOKABLE void Refresh();
//          Q_INVOKABLE void subPrint(QObject* objPEGPrinter, QObject* objPrinter,
//                                    float& sngScaleFactorX, float& sngScaleFactorY);
//      signals:
//          void MouseDown(short& Button, short& Shift, float& x, float& y);
//      };
//
// 2. Its identity is data, one constant per class (constexpr, so no start-up order issue):
//
//      constexpr objects::ClassIdentity kLumShapeIdentity{
//          "lumShape", "Lumetra.lumShape", "{75195476-E25F-4D3A-8DC3-DD20AB1093E9}",
//          {"_lumShape", "{EBA67657-47F7-4D05-9C29-AC054D98CCE5}"},
//          {"__lumShape", "{BD2496F6-63A8-4A4A-A6D3-7DDD9E3F4BCE}"},
//          {{"Refresh", 0x60030012}, {"subPrint", 0x60030015}, {"ZIndex", 0x68030007}, ...},
//          {{"MouseDown", 1}, {"MouseUp", 2}, {"MouseMove", 3}, {"KeyDown", 4},
//           {"KeyPress", 5}, {"KeyUp", 6}, ...}};
//
//    A get and its let share the property's one identifier. Members and events missing
//    from the tables still work by name (they get identifiers of the layer's own).
//
// 3. A library states its type library and class table once, in one .cpp, at namespace
//    scope outside any anonymous namespace (the entry points must stay visible); the macro
//    generates DllRegisterServer, DllUnregisterServer, DllGetClassObject, DllCanUnloadNow
//    and QlyLibraryFileVersion (extern "C", default visibility):
//
//      constexpr objects::TypeLibraryInfo kLumetra{"Lumetra", "Quillory Controls",
//          "{6816B750-277A-4FAF-BB59-6E3D3B7DD2C4}", 1, 0, 1033, "1.0.0.71"};
//      QLY_OBJECT_SERVER(kLumetra,
//          objects::serverClass<lumImage>(kLumImageIdentity),
//          objects::serverClass<lumText>(kLumTextIdentity),
//          objects::serverClass<lumShape>(kLumShapeIdentity))
//
// 4. The host (ObjectFactory.h, Dispatch.h, Events.h):
//
//      objects::registerLibrary(pathOfLibrary);                    // once, at start-up
//      QWidget* shape = objects::createObject("Lumetra.lumShape", window);   // 429 on failure
//      objects::let(shape, "zindex", 3);                           // by name, any letter case
//      QVariant z = objects::get(shape, 0x68030007);               // by identifier
//      QVariantList args{QVariant::fromValue<QObject*>(peg), QVariant::fromValue<QObject*>(prn),
//                        1.5f, 1.5f};
//      objects::call(shape, "subPrint", args);                     // args hold what it left
//      objects::subscribe(shape, "MouseDown", [](const QString&, int32_t id, QVariantList& a) {
//          ... }, window);                                          // a[0] = Button, by reference
//
//    Errors are vb::Error: 438 for a member the object lacks, 13 for an argument or value of
//    the wrong type, 450 for a wrong number of arguments, 429 when no object can be created.

#include <QMetaObject>
#include <QString>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace objects {

// Result codes of the entry points, as the platform's HRESULT values.
using HResult = int32_t;
inline constexpr HResult kOk = 0;
inline constexpr HResult kFalse = 1;
inline constexpr HResult kFail = static_cast<HResult>(0x80004005u);
inline constexpr HResult kNoInterface = static_cast<HResult>(0x80004002u);
inline constexpr HResult kInvalidArgument = static_cast<HResult>(0x80070057u);
inline constexpr HResult kClassNotAvailable = static_cast<HResult>(0x80040111u);
inline constexpr HResult kSelfRegistrationFailed = static_cast<HResult>(0x80040201u);

// The interface DllGetClassObject hands out: a pointer to objects::ClassFactory.
inline constexpr const char* kIidClassFactory = "{00000001-0000-0000-C000-000000000046}";

struct DispatchId {
    const char* name;
    int32_t id;
};

struct InterfaceId {
    const char* name;
    const char* iid;
};

// Who a control class is to the outside: its names, GUIDs and identifier tables.
struct ClassIdentity {
    const char* className;
    const char* progId;
    const char* clsid;
    InterfaceId defaultInterface;
    InterfaceId eventInterface;
    std::initializer_list<DispatchId> members;
    std::initializer_list<DispatchId> events;
};

struct TypeLibraryInfo {
    const char* name;
    const char* description;
    const char* libid;
    int majorVersion;
    int minorVersion;
    int locale;
    const char* fileVersion;
};

// A public enumeration or record of a type library, listed by name for a host: an
// enumeration's values, or a record's fields with their types ("Single", "Long"). guid is
// null where the library gives the type none.
struct EnumValue {
    const char* name;
    int32_t value;
};

struct RecordField {
    const char* name;
    const char* type;
};

struct PublicType {
    enum Kind { Enumeration, Record };
    Kind kind;
    const char* name;
    const char* guid;
    std::initializer_list<EnumValue> values;
    std::initializer_list<RecordField> fields;
};

// One row of a library's class table.
struct ServerClass {
    const ClassIdentity* identity;
    const QMetaObject* metaObject;
    QWidget* (*create)(QWidget* parent);
};

template <typename Control>
ServerClass serverClass(const ClassIdentity& identity)
{
    return {&identity, &Control::staticMetaObject,
            [](QWidget* parent) -> QWidget* { return new Control(parent); }};
}

class ObjectServer;

// What DllGetClassObject hands out for one class; it lives as long as its library.
class ClassFactory {
public:
    ClassFactory(ObjectServer& server, const ServerClass& entry) : server_(server), entry_(entry) {}

    // Creates the control as a child of parent; nullptr when its constructor fails.
    QWidget* createInstance(QWidget* parent);
    // Keeps the library's DllCanUnloadNow at "no" while locked.
    void lockServer(bool lock);
    const ClassIdentity& identity() const { return *entry_.identity; }

private:
    ObjectServer& server_;
    ServerClass entry_;
};

// The state behind one library's entry points: its class table, the objects alive.
class ObjectServer {
public:
    ObjectServer(const TypeLibraryInfo& typeLibrary, std::initializer_list<ServerClass> classes);
    ~ObjectServer();
    ObjectServer(const ObjectServer&) = delete;
    ObjectServer& operator=(const ObjectServer&) = delete;

    // addressInLibrary is any address inside the library, so it can find its own file.
    HResult registerServer(const void* addressInLibrary) const noexcept;
    HResult unregisterServer() const noexcept;
    HResult getClassObject(const char* clsid, const char* iid, void** factory) noexcept;
    HResult canUnloadNow() const noexcept;
    const char* fileVersion() const noexcept { return typeLibrary_.fileVersion; }

private:
    friend class ClassFactory;
    void objectCreated(QObject* object);

    TypeLibraryInfo typeLibrary_;
    std::vector<ServerClass> classes_;
    std::vector<ClassFactory> factories_;
    std::atomic<int> liveObjects_{0};
    std::atomic<int> locks_{0};
};

} // namespace objects

#define QLY_OBJECT_SERVER(typeLibrary, ...)                                                    \
    static objects::ObjectServer& qlyObjectServer()                                            \
    {                                                                                          \
        static objects::ObjectServer server(typeLibrary, {__VA_ARGS__});                       \
        return server;                                                                         \
    }                                                                                          \
    [[maybe_unused]] static const bool qlyObjectServerLoaded = (qlyObjectServer(), true);      \
    extern "C" __attribute__((visibility("default"))) objects::HResult DllRegisterServer()     \
    {                                                                                          \
        return qlyObjectServer().registerServer(reinterpret_cast<const void*>(&qlyObjectServer)); \
    }                                                                                          \
    extern "C" __attribute__((visibility("default"))) objects::HResult DllUnregisterServer()   \
    {                                                                                          \
        return qlyObjectServer().unregisterServer();                                           \
    }                                                                                          \
    extern "C" __attribute__((visibility("default"))) objects::HResult DllGetClassObject(      \
        const char* clsid, const char* iid, void** factory)                                    \
    {                                                                                          \
        return qlyObjectServer().getClassObject(clsid, iid, factory);                          \
    }                                                                                          \
    extern "C" __attribute__((visibility("default"))) objects::HResult DllCanUnloadNow()       \
    {                                                                                          \
        return qlyObjectServer().canUnloadNow();                                               \
    }                                                                                          \
    extern "C" __attribute__((visibility("default"))) const char* QlyLibraryFileVersion()      \
    {                                                                                          \
        return qlyObjectServer().fileVersion();                                                \
    }

// The library's public enumerations and records (an array of objects::PublicType), listed
// by the entry point QlyLibraryTypes.
#define QLY_PUBLIC_TYPES(types)                                                                \
    extern "C" __attribute__((visibility("default"))) const objects::PublicType* QlyLibraryTypes( \
        int* count)                                                                            \
    {                                                                                          \
        *count = static_cast<int>(std::size(types));                                           \
        return std::data(types);                                                               \
    }

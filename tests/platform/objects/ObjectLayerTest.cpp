/*
 * Exercises the object layer from outside: registering two test libraries, making their controls
 * by ProgID, and reaching members and events by name or number. The fixture points the registry at
 * a file in a temporary folder and registers both libraries before each test, so a test can read
 * that file, alter it or take a library out without touching another test's store. Controls are
 * made as children of the fixture's window, which deletes them. Failures arrive as vb::Error
 * exceptions, which errorOf turns into numbers to compare, while registration and the libraries'
 * own entry points answer with result codes.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>

#include "objects/Dispatch.h"
#include "objects/Events.h"
#include "objects/ObjectFactory.h"
#include "objects/RegistryStore.h"
#include "runtime/RuntimeError.h"

#include "FileSizeLimit.h"

namespace {

// The path macros must expand to string literals, since QStringLiteral takes nothing else.
const QString kServerA = QStringLiteral(TEST_SERVER_A_PATH);
const QString kServerB = QStringLiteral(TEST_SERVER_B_PATH);
const QString kElementA = QStringLiteral("TstA.tstElement");
const QString kElementB = QStringLiteral("TstB.tstElement");
const QString kClsidA = QStringLiteral("{A0000000-0000-0000-0000-000000000001}");

// Gives the number of the vb::Error that the action throws, or 0 when it returns normally. An
// exception of another type is not caught here and fails the test, so it can't pass for a 0.
int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const vb::Error& error) {
        return error.number();
    }
    return 0;
}

// Gives null both for a null object and for a value that is no object pointer.
QObject* asObject(const QVariant& value) { return value.value<QObject*>(); }

// The caller names the function type, and the cast can't check it against the library. The pointer
// outlives the temporary QLibrary, whose destructor does not unload. It is null when the library
// or the symbol is not found, so test it before calling.
template <typename Function>
Function entryPoint(const QString& library, const char* name)
{
    return reinterpret_cast<Function>(QLibrary(library).resolve(name));
}

// Both test libraries registered into a store of the test's own.
class ObjectLayer : public ::testing::Test {
protected:
    // The variable has to be set before the first registration, or the entries would not go to
    // this test's file. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        qputenv("QUILLORY_REGISTRY", registryFile().toUtf8());
        ASSERT_EQ(objects::registerLibrary(kServerA), objects::kOk);
        ASSERT_EQ(objects::registerLibrary(kServerB), objects::kOk);
    }
    // Keeps the path of a folder that is about to be deleted from reaching whatever runs next in
    // the process.
    void TearDown() override { qunsetenv("QUILLORY_REGISTRY"); }

    QString registryFile() const { return dir_.filePath("registry.ini"); }
    // A new QSettings on each call. Its destructor writes pending changes to the file, so a change
    // made through a temporary is on disk at the end of the statement.
    std::unique_ptr<QSettings> store() const
    {
        return std::make_unique<QSettings>(registryFile(), QSettings::IniFormat);
    }
    // The window owns the result, so a test need not delete it.
    QWidget* create(const QString& progId) { return objects::createObject(progId, &window_); }

    // Declared before the window, so it is destroyed after it: the folder is still there while the
    // controls go.
    QTemporaryDir dir_;
    QWidget window_;
};

TEST_F(ObjectLayer, RegistrationWritesClassesAndTypeLibrary)
{
    const auto s = store();
    EXPECT_EQ(s->value("TstA.tstElement/CLSID").toString(), kClsidA);
    EXPECT_EQ(s->value("TstA.tstPlain/CLSID").toString(), "{A0000000-0000-0000-0000-000000000011}");
    EXPECT_EQ(s->value("CLSID/" + kClsidA + "/ProgID").toString(), kElementA);
    const QString library = s->value("CLSID/" + kClsidA + "/InprocServer32").toString();
    EXPECT_TRUE(QFileInfo(library).isAbsolute());
    // Compared in canonical form, because the same file may be spelled differently, for instance
    // through a symbolic link.
    EXPECT_EQ(QFileInfo(library).canonicalFilePath(), QFileInfo(kServerA).canonicalFilePath());
    EXPECT_EQ(s->value("Interface/{A0000000-0000-0000-0000-000000000003}/Name").toString(), "__tstElement");
    const QString typeLib = "TypeLib/{A0000000-0000-0000-0000-0000000000FF}/1.0/";
    EXPECT_EQ(s->value(typeLib + "Name").toString(), "TstA");
    EXPECT_EQ(s->value(typeLib + "Description").toString(), "Test Controls A");
    EXPECT_EQ(s->value(typeLib + "FileVersion").toString(), "1.0.0.71");
    EXPECT_EQ(s->value(typeLib + "Locale").toString(), "1033");
}

TEST_F(ObjectLayer, UnregistrationRemovesExactlyItsOwnEntries)
{
    // An entry of neither library, to show that unregistering leaves foreign keys alone.
    store()->setValue("Unrelated/Key", "kept");
    const QStringList before = store()->allKeys();
    ASSERT_EQ(objects::unregisterLibrary(kServerA), objects::kOk);

    const QStringList after = store()->allKeys();
    for (const QString& key : before) {
        // A key is A's when it holds A's ProgID prefix or the start of A's identifiers. The
        // comparison then works both ways: "TstA.tstElement/CLSID" must be gone, while
        // "Unrelated/Key" and all of B's keys must still be there.
        const bool ofA = key.contains("TstA.") || key.contains("{A0000000");
        EXPECT_EQ(after.contains(key), !ofA) << key.toStdString();
    }
    EXPECT_EQ(errorOf([&] { create(kElementA); }), vb::kCannotCreateObject);
    EXPECT_NE(create(kElementB), nullptr);
}

// The store is read once for the process: making objects neither reads its file again nor
// makes its folder again.
TEST_F(ObjectLayer, MakingObjectsLeavesTheStoresFileAndFolderAlone)
{
    // The folder does not exist yet; the registration makes it, so its absence at the end is a
    // real finding.
    const QString folder = dir_.filePath("store");
    qputenv("QUILLORY_REGISTRY", (folder + "/registry.ini").toUtf8());
    ASSERT_EQ(objects::registerLibrary(kServerA), objects::kOk);
    ASSERT_NE(create(kElementA), nullptr);
    // With the file gone, the creations below can succeed only from what the process already
    // holds.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(create(kElementA), nullptr);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// A registration that cannot be written (here beyond the process's file size limit) leaves
// the store whole as it was, and the registrations it held still make objects.
TEST_F(ObjectLayer, ARegistrationThatCannotBeWrittenLeavesTheStoreWhole)
{
    {
        objects::RegistryStore older;
        older.setValue("TypeLib/{A0000000-0000-0000-0000-0000000000FF}/1.0/FileVersion", "1.0.0.70");
        ASSERT_TRUE(older.sync());
    }
    QFile file(registryFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray held = file.readAll();
    file.close();
    // The file must already be longer than the limit set below, or rewriting it might fit and the
    // registration succeed.
    ASSERT_GT(held.size(), 150);
    {
        // The block ends the limit before the rest of the test runs.
        const qlytest::FileSizeLimit limit(150);
        EXPECT_EQ(objects::registerLibrary(kServerA), objects::kSelfRegistrationFailed);
    }
    // EFBIG is the system's error for a write past the file size limit, so the failure is the one
    // intended and not, say, a missing folder.
    EXPECT_EQ(objects::RegistryStore::lastWriteError(), EFBIG);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), held);
    // Hidden files are listed too, so a temporary file left behind by the failed write would be
    // found.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"registry.ini"});
    EXPECT_NE(create(kElementA), nullptr);
}

TEST_F(ObjectLayer, CreatesByProgIdAsAChildOfTheParent)
{
    // The letter case differs from the registered name on purpose.
    QWidget* element = create("tsta.TSTELEMENT");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->parentWidget(), &window_);
    EXPECT_STREQ(element->metaObject()->className(), "tstElement");
    QWidget* plain = create("TstA.tstPlain");
    ASSERT_NE(plain, nullptr);
    EXPECT_STREQ(plain->metaObject()->className(), "tstPlain");
}

// One way for a creation to fail. All of them must look alike to the caller.
struct CreationFailure {
    const char* label;
    const char* progId;
    const char* library; // where the hand-made entry points to; nullptr: no entry
};

// GoogleTest finds this overload through the row's namespace and prints the label in place of raw
// bytes.
void PrintTo(const CreationFailure& row, std::ostream* os)
{
    *os << row.label;
}

// Adds the row to the fixture, so each case starts with both libraries registered.
class CreationFails : public ObjectLayer, public ::testing::WithParamInterface<CreationFailure> {};

TEST_P(CreationFails, WithError429AndNoCrash)
{
    const CreationFailure& c = GetParam();
    if (c.library) {
        const QString clsid = "{C0000000-0000-0000-0000-000000000001}";
        // The rows are built before any fixture exists and can't know the temporary folder, so
        // they carry words that are turned into paths here. "serverA" is a real library that does
        // not serve the class, "notALibrary" is the registry file, which exists but can't be
        // loaded, and any other word names a file that was never made.
        QString path = QString::fromLatin1(c.library);
        if (path == "serverA")
            path = kServerA;
        else if (path == "notALibrary")
            path = registryFile();
        else
            path = dir_.filePath(path);
        // Lives only to the end of this block, so the hand-made entry is written out before the
        // creation below looks for it.
        const auto s = store();
        s->setValue(QString::fromLatin1(c.progId) + "/CLSID", clsid);
        s->setValue("CLSID/" + clsid + "/InprocServer32", path);
    }
    try {
        create(QString::fromLatin1(c.progId));
        // Reached only when nothing was thrown, which is itself the failure.
        FAIL() << "created " << c.progId;
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), 429);
        EXPECT_EQ(error.description(), "ActiveX component can't create object");
    }
}

// The labels become part of the test names and must therefore be unique and made of letters and
// digits. The row with a trailing separator checks that such a name is not taken for the
// registered class without it.
INSTANTIATE_TEST_SUITE_P(
    ObjectLayer, CreationFails,
    ::testing::Values(CreationFailure{"NotRegistered", "TstA.nothing", nullptr},
                      CreationFailure{"Empty", "", nullptr},
                      CreationFailure{"SeparatorInName", "TstA.tstElement/", nullptr},
                      CreationFailure{"LibraryMissing", "TstX.gone", "gone.so"},
                      CreationFailure{"LibraryDoesNotLoad", "TstX.broken", "notALibrary"},
                      CreationFailure{"ClassNotServed", "TstX.stranger", "serverA"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ObjectLayer, ClassObjectIsHandedOutOnlyAsAClassFactory)
{
    const auto getClassObject =
        entryPoint<objects::HResult (*)(const char*, const char*, void**)>(kServerA, "DllGetClassObject");
    ASSERT_NE(getClassObject, nullptr);
    void* factory = &factory;
    // The class identifier is given in lower case and must still match.
    EXPECT_EQ(getClassObject("{a0000000-0000-0000-0000-000000000001}", objects::kIidClassFactory, &factory),
              objects::kOk);
    EXPECT_NE(factory, nullptr);
    EXPECT_EQ(getClassObject(kClsidA.toLatin1(), "{00000000-0000-0000-C000-000000000046}", &factory),
              objects::kNoInterface);
    // The pointer still held the factory from the call before, so this shows that a refusal clears
    // it.
    EXPECT_EQ(factory, nullptr);
    // A class of the second library, which the first must not claim.
    EXPECT_EQ(getClassObject("{B0000000-0000-0000-0000-000000000001}", objects::kIidClassFactory, &factory),
              objects::kClassNotAvailable);
    EXPECT_EQ(getClassObject(nullptr, objects::kIidClassFactory, &factory), objects::kInvalidArgument);
}

TEST_F(ObjectLayer, MembersAnswerToAnyLetterCaseAndToTheirIdentifier)
{
    // Name and number must lead to the same member: 7 is set by name and read by number, then 9 is
    // set by number and read by name.
    QWidget* e = create(kElementA);
    objects::let(e, "zindex", 7);
    EXPECT_EQ(objects::get(e, "ZINDEX").toInt(), 7);
    EXPECT_EQ(objects::get(e, 0x68030007).toInt(), 7);
    objects::let(e, 0x68030007, 9);
    EXPECT_EQ(objects::get(e, "ZIndex").toInt(), 9);
    EXPECT_EQ(objects::memberId(e, "zIndex"), 0x68030007);

    objects::let(e, "Transparent", true);
    EXPECT_TRUE(objects::get(e, "TRANSPARENT").toBool());
    EXPECT_TRUE(objects::get(e, 0x68030010).toBool());

    // A member the class table leaves out still has an identifier of its own.
    objects::let(e, "caption", "Hello");
    // The number is asked for rather than written out, since only the round trip from name to
    // number to value matters here.
    EXPECT_EQ(objects::get(e, objects::memberId(e, "CAPTION")).toString(), "Hello");

    objects::let(e, "style", 2);
    EXPECT_EQ(objects::get(e, "STYLE").toInt(), 2);

    QObject font;
    objects::let(e, "FONT", QVariant::fromValue(&font));
    EXPECT_EQ(asObject(objects::get(e, 0x68030011)), &font);
    EXPECT_EQ(objects::get(e, "hdc").toInt(), 42);
}

TEST_F(ObjectLayer, ByReferenceArgumentsCarryBackWhatTheMemberLeft)
{
    QWidget* e = create(kElementA);
    QObject printer;
    // A named list, because the call writes into it. The member doubles the last two: 1.5 and 0.25
    // come back as 3.0 and 0.5, and the second call starts from those and leaves 6.0 and 1.0.
    QVariantList args{QVariant::fromValue(&printer), QVariant::fromValue<QObject*>(nullptr), 1.5f, 0.25};
    objects::call(e, "SUBPRINT", args);
    EXPECT_FLOAT_EQ(args[2].toFloat(), 3.0f);
    EXPECT_FLOAT_EQ(args[3].toFloat(), 0.5f);
    EXPECT_EQ(asObject(objects::call(e, "lastprinter")), &printer);

    objects::call(e, 0x60030015, args);
    EXPECT_FLOAT_EQ(args[2].toFloat(), 6.0f);
    EXPECT_FLOAT_EQ(args[3].toFloat(), 1.0f);
}

TEST_F(ObjectLayer, OptionalArgumentsAndArgumentCount)
{
    QWidget* e = create(kElementA);
    // The member answers with the number of arguments it was given, which shows that omitted ones
    // are not filled in unnoticed.
    EXPECT_EQ(objects::call(e, "Move", {10, 20}).toInt(), 2);
    EXPECT_EQ(objects::call(e, "Move", {10, 20, 30}).toInt(), 3);
    EXPECT_EQ(objects::call(e, "Move", {10, 20, 30, 40}).toInt(), 4);
    EXPECT_EQ(e->pos(), QPoint(10, 20));
    EXPECT_EQ(errorOf([&] { objects::call(e, "Move", {10}); }), vb::kWrongArgumentCount);
    // Reading passes no arguments, so a method that needs some fails on the count and not as a
    // missing member.
    EXPECT_EQ(errorOf([&] { objects::get(e, "subPrint"); }), vb::kWrongArgumentCount);
}

TEST_F(ObjectLayer, MissingMembersRaise438)
{
    QWidget* e = create(kElementA);
    EXPECT_EQ(errorOf([&] { objects::get(e, "Nonexistent"); }), 438);
    EXPECT_EQ(errorOf([&] { objects::call(e, 0x12345); }), 438);
    EXPECT_EQ(errorOf([&] { objects::memberId(e, "Nonexistent"); }), 438);
    EXPECT_EQ(errorOf([&] { objects::let(e, "hdc", 5); }), 438);     // read-only
    EXPECT_EQ(errorOf([&] { objects::let(e, "Refresh", 5); }), 438); // not there at all
    EXPECT_EQ(errorOf([&] { objects::call(e, "KeyPress", {short(1)}); }), 438); // an event
    // Qt's own members are no part of the control's interface.
    EXPECT_EQ(errorOf([&] { objects::get(e, "width"); }), 438);
    // hide and deleteLater are slots, which Qt's meta-object would run by name, so the layer has
    // to keep them out itself.
    EXPECT_EQ(errorOf([&] { objects::call(e, "hide"); }), 438);
    EXPECT_EQ(errorOf([&] { objects::call(e, "deleteLater"); }), 438);
    // No object at all is a different error from an object without the member.
    EXPECT_EQ(errorOf([&] { objects::get(nullptr, "ZIndex"); }), vb::kObjectRequired);
    EXPECT_FALSE(objects::hasMember(e, "width"));
    EXPECT_TRUE(objects::hasMember(e, "ZINDEX"));
}

TEST_F(ObjectLayer, FailuresOfAMemberReachTheCallerUnchanged)
{
    QWidget* e = create(kElementA);
    try {
        // The number and the source must be those of the control's own error, not replaced on the
        // way through the layer.
        objects::get(e, "broken");
        FAIL();
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), vb::kFileNotFound);
        EXPECT_EQ(error.source(), "tstElement");
    }
    EXPECT_EQ(errorOf([&] { objects::let(e, "Broken", "x.bmp"); }), vb::kInvalidPicture);
}

// One late-bound assignment: the value goes into the member, and either the error or the value
// read back is checked.
struct Assignment {
    const char* label;
    const char* member;
    QVariant value;
    // 0 when the assignment must succeed; only then is the expected value looked at.
    int error;
    QVariant expected;
};

void PrintTo(const Assignment& row, std::ostream* os)
{
    *os << row.label;
}

class Assigning : public ObjectLayer, public ::testing::WithParamInterface<Assignment> {};

TEST_P(Assigning, ConvertsAsLateBindingDoes)
{
    const Assignment& a = GetParam();
    QWidget* e = create(kElementA);
    EXPECT_EQ(errorOf([&] { objects::let(e, a.member, a.value); }), a.error);
    if (a.error == 0) {
        EXPECT_EQ(objects::get(e, a.member), a.expected);
    }
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. True becomes -1 as a number,
// while any number but 0, such as 3, becomes True. 40000 overflows because a 16-bit integer ends
// at 32767.
INSTANTIATE_TEST_SUITE_P(
    ObjectLayer, Assigning,
    ::testing::Values(Assignment{"HalfRoundsToEvenDown", "ZIndex", 2.5, 0, QVariant(short(2))},
                      Assignment{"HalfRoundsToEvenUp", "ZIndex", 3.5, 0, QVariant(short(4))},
                      Assignment{"NumericText", "ZIndex", "12", 0, QVariant(short(12))},
                      Assignment{"TrueIsMinusOne", "ZIndex", true, 0, QVariant(short(-1))},
                      Assignment{"Overflow", "ZIndex", 40000, vb::kOverflow, {}},
                      Assignment{"TextIsNoNumber", "ZIndex", "abc", vb::kTypeMismatch, {}},
                      Assignment{"NumberToText", "Caption", 12, 0, QVariant("12")},
                      Assignment{"BooleanText", "TRANSPARENT", "false", 0, QVariant(false)},
                      Assignment{"NumberToBoolean", "TRANSPARENT", 3, 0, QVariant(true)},
                      Assignment{"TextIsNoBoolean", "TRANSPARENT", "maybe", vb::kTypeMismatch, {}},
                      Assignment{"TextIsNoObject", "Font", "Arial", vb::kTypeMismatch, {}},
                      Assignment{"EmptyIsNothing", "Font", QVariant(), 0,
                                 QVariant::fromValue<QObject*>(nullptr)}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ObjectLayer, ObjectArgumentMustBeOfTheParameterClass)
{
    QWidget* e = create(kElementA);
    QObject notAWidget;
    QWidget named;
    named.setObjectName("named");
    EXPECT_EQ(errorOf([&] { objects::call(e, "ParentName", {QVariant::fromValue(&notAWidget)}); }),
              vb::kTypeMismatch);
    // Passed as a plain QObject pointer, yet accepted: what counts is the class of the object, not
    // the type the argument was wrapped in.
    EXPECT_EQ(objects::call(e, "ParentName", {QVariant::fromValue<QObject*>(&named)}).toString(), "named");
}

// One event as a handler saw it. The defaulted comparison lets a whole sequence be checked at
// once, order included.
struct Raised {
    QString name;
    int32_t id;
    bool operator==(const Raised&) const = default;
};

// The row is the ProgID, then the number of KeyPress, then that of KeyUp.
class EventIds : public ObjectLayer,
                 public ::testing::WithParamInterface<std::tuple<QString, int32_t, int32_t>> {};

// KeyPress and KeyUp are numbered the other way round in the second library.
TEST_P(EventIds, KeyEventsCarryTheirLibrarysIdentifiers)
{
    const auto& [progId, keyPress, keyUp] = GetParam();
    QWidget* e = create(progId);
    std::vector<Raised> raised;
    objects::subscribeAll(e, [&](const QString& name, int32_t id, QVariantList&) { raised.push_back({name, id}); },
                          &window_);
    objects::call(e, "RaiseKeys", {short(65)});
    objects::call(e, "RaiseKeyPress", {short(97)});
    // For the first library the numbers must run 4, 6, 5 and for the second 4, 5, 6, while the
    // names come in the same order for both.
    EXPECT_EQ(raised, (std::vector<Raised>{{"KeyDown", 4}, {"KeyUp", keyUp}, {"KeyPress", keyPress}}));
    EXPECT_EQ(objects::eventId(e, "keypress"), keyPress);
}

INSTANTIATE_TEST_SUITE_P(ObjectLayer, EventIds,
                         ::testing::Values(std::make_tuple(kElementA, 5, 6), std::make_tuple(kElementB, 6, 5)));

TEST_F(ObjectLayer, EventHandlersChangeByReferenceArguments)
{
    QWidget* e = create(kElementA);
    QVariantList seen;
    objects::subscribe(e, "MOUSEDOWN", [&](const QString&, int32_t id, QVariantList& args) {
        EXPECT_EQ(id, 1);
        // Copied before the change below, so it keeps the 4 that the event was raised with.
        seen = args;
        args[3] = 9; // y, converted back to Single
    }, &window_);
    EXPECT_FLOAT_EQ(objects::call(e, "RaiseMouseDown", {1, 2, 3.0, 4.0}).toFloat(), 1212.0f);
    EXPECT_EQ(seen, (QVariantList{short(1), short(2), 3.0f, 4.0f}));

    int calls = 0;
    // Subscribes by number; the returned object stands for the subscription, and deleting it ends
    // the subscription.
    QObject* keySubscription = objects::subscribe(e, 5, [&](const QString& name, int32_t, QVariantList& args) {
        EXPECT_EQ(name, "KeyPress");
        ++calls;
        // Writes into the raising code's argument: 65 goes in and 66 comes back. After the
        // deletion below 65 comes back as it was, and the count stays at 1.
        args[0] = short(args[0].toInt() + 1);
    }, &window_);
    EXPECT_EQ(objects::call(e, "RaiseKeyPress", {short(65)}).toInt(), 66);
    delete keySubscription;
    EXPECT_EQ(objects::call(e, "RaiseKeyPress", {short(65)}).toInt(), 65);
    EXPECT_EQ(calls, 1);

    // A handler may end its own subscription; what it leaves still reaches the raising code.
    QObject* once = nullptr;
    // Captured by reference because the pointer is assigned only once subscribe has returned. The
    // handler goes on using its arguments after the deletion, so the layer must keep the running
    // handler and the list alive until it returns.
    once = objects::subscribe(e, "KeyPress", [&](const QString&, int32_t, QVariantList& args) {
        delete once;
        args[0] = short(1);
    }, &window_);
    EXPECT_EQ(objects::call(e, "RaiseKeyPress", {short(65)}).toInt(), 1);
    EXPECT_EQ(objects::call(e, "RaiseKeyPress", {short(65)}).toInt(), 65);
    // The empty handler is never called: an unknown event, by name or by number, is refused at the
    // subscription.
    EXPECT_EQ(errorOf([&] { objects::subscribe(e, "Click", {}, nullptr); }), 438);
    EXPECT_EQ(errorOf([&] { objects::subscribe(e, 99, {}, nullptr); }), 438);
}

TEST_F(ObjectLayer, CanUnloadOnlyWhileNoObjectOfTheLibraryLives)
{
    using CanUnload = objects::HResult (*)();
    const auto canUnloadA = entryPoint<CanUnload>(kServerA, "DllCanUnloadNow");
    const auto canUnloadB = entryPoint<CanUnload>(kServerB, "DllCanUnloadNow");
    ASSERT_TRUE(canUnloadA && canUnloadB);
    EXPECT_EQ(canUnloadA(), objects::kOk);
    QPointer<QWidget> e = create(kElementA);
    EXPECT_EQ(canUnloadA(), objects::kFalse);
    // Each library counts its own objects only, so a control of the first does not hold the
    // second.
    EXPECT_EQ(canUnloadB(), objects::kOk);
    delete e;
    EXPECT_EQ(canUnloadA(), objects::kOk);
}

TEST_F(ObjectLayer, TwoLibrariesKeepTheirOwnState)
{
    QWidget* a = create(kElementA);
    QWidget* b = create(kElementB);
    // The counters live in the libraries and may have been moved by earlier tests in the process,
    // so values are compared with the first one seen. A's third call gives first + 2 although B
    // was bumped twice in between.
    const int first = objects::call(a, "Bump").toInt();
    EXPECT_EQ(objects::call(a, "Bump").toInt(), first + 1);
    const int firstB = objects::call(b, "Bump").toInt();
    EXPECT_EQ(objects::call(b, "bump").toInt(), firstB + 1);
    EXPECT_EQ(objects::call(a, "Bump").toInt(), first + 2);
    // The same class name, each with its own library's identifiers.
    EXPECT_EQ(objects::memberId(a, "ZIndex"), 0x68030007);
    EXPECT_EQ(objects::memberId(b, "ZIndex"), 0x6803000A);
    EXPECT_EQ(objects::libraryFileVersion(kServerA), "1.0.0.71");
    EXPECT_EQ(objects::libraryFileVersion(kServerB), "2.1.0.68");
}

TEST_F(ObjectLayer, LibrariesThatDoNotLoadFailQuietly)
{
    const QString missing = dir_.filePath("missing.so");
    // A library that can't be loaded is reported by a result code or an empty text, never by an
    // exception, and it is not kept in the list of loaded ones.
    EXPECT_EQ(objects::registerLibrary(missing), objects::kFail);
    EXPECT_EQ(objects::libraryFileVersion(missing), "");
    EXPECT_FALSE(objects::loadedLibraries().contains(missing));
}

} // namespace

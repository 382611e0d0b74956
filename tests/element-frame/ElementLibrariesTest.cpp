/*
 * Drives the lumpack and Curvix control libraries as a host would, through the objects functions
 * that create a control by progId and then get, let, call or subscribe on it by name or number.
 * Both libraries are registered once for the suite, and each test then builds its controls inside
 * its own window. The tests pin what a host can observe: class names, member and event numbers,
 * listed types and raised errors. Controls of one library share an error record, so a failure
 * provoked through one control shows up in its siblings until ErrClear runs.
 */
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "objects/Dispatch.h"
#include "objects/Events.h"
#include "objects/ObjectFactory.h"
#include "runtime/RuntimeError.h"

namespace {

// The name goes into the file name with its case kept, so "Curvix" gives libCurvix.so beside the
// test executable. The directory comes from Qt's application object, which has to exist before the
// suite is set up.
QString libraryPath(const QString& name)
{
    return QCoreApplication::applicationDirPath() + "/lib" + name + ".so";
}

// Every control is created as a child of window, so Qt deletes it along with the fixture and no
// test deletes one itself.
class ElementLibraries : public ::testing::Test {
protected:
    // Runs once before the first test. A failed ASSERT leaves the function at once, so the second
    // library is not tried when the first does not register.
    static void SetUpTestSuite()
    {
        ASSERT_EQ(objects::registerLibrary(libraryPath("lumpack")), objects::kOk);
        ASSERT_EQ(objects::registerLibrary(libraryPath("Curvix")), objects::kOk);
    }

    QWidget* create(const char* progId) { return objects::createObject(progId, &window); }

    // A fresh window for each test, as gtest builds a new fixture object every time. Controls
    // therefore never carry over from one test to the next.
    QWidget window;
};

TEST_F(ElementLibraries, EveryControlIsCreatedByItsProgId)
{
    // The last progId is spelled in another case than the class it must yield, so this row also
    // holds the lookup to ignoring case.
    const std::pair<const char*, const char*> classes[] = {
        {"Lumetra.lumImage", "lumpack::lumImage"}, {"Lumetra.lumShape", "lumpack::lumShape"},
        {"Lumetra.lumText", "lumpack::lumText"}, {"curvix.LUMCURVIX", "curvix::lumCurvix"}};
    for (const auto& [progId, className] : classes) {
        QWidget* control = create(progId);
        // ASSERT rather than EXPECT, because the lines below dereference the pointer.
        ASSERT_NE(control, nullptr) << progId;
        EXPECT_STREQ(control->metaObject()->className(), className);
        EXPECT_EQ(control->parentWidget(), &window);
    }
    EXPECT_EQ(objects::libraryFileVersion(libraryPath("lumpack")), "1.0.0.71");
    EXPECT_EQ(objects::libraryFileVersion(libraryPath("Curvix")), "2.1.0.68");
}

TEST_F(ElementLibraries, CommonMembersByNameAndByIdentifier)
{
    QWidget* shape = create("Lumetra.lumShape");
    QWidget* art = create("Curvix.lumCurvix");
    // Set under one spelling and read back by number here, then the other way round for the art
    // text. Names match whatever their case, but numbers belong to a library: the z index is
    // 0x68030007 on lumShape and 0x6803000A on lumCurvix.
    objects::let(shape, "zindex", 3);
    EXPECT_EQ(objects::get(shape, 0x68030007).toInt(), 3);
    objects::let(art, 0x6803000A, 2);
    EXPECT_EQ(objects::get(art, "ZIndex").toInt(), 2);

    // The printer box is Long on lumpack's controls and Single on lumCurvix.
    objects::let(shape, "PrinterLeft", 12.5);
    // 12.5 lies halfway between 12 and 13 and must come back as the even 12; rounding halves
    // upwards would give 13.
    EXPECT_EQ(objects::get(shape, "printerleft").toDouble(), 12.0);
    objects::let(art, "PrinterLeft", 12.5);
    // The number that read lumShape's z index above reads PrinterLeft here, so a number may only
    // be used with a control of the library it was taken from.
    EXPECT_EQ(objects::get(art, 0x68030007).toDouble(), 12.5);

    EXPECT_EQ(objects::get(shape, "ErrLineNumber").toInt(), 0);
    EXPECT_EQ(objects::get(shape, "ErrFunction").toString(), "");
    EXPECT_EQ(objects::memberId(shape, "hdc"), 0x68030000);
    EXPECT_EQ(objects::memberId(art, "Refresh"), 0x6003001D);
    // Enabled exists on lumpack's control and not on lumCurvix, so a host has to ask before using
    // it.
    EXPECT_FALSE(objects::hasMember(art, "Enabled"));
    EXPECT_TRUE(objects::hasMember(shape, "enabled"));
}

TEST_F(ElementLibraries, KeyEventsCarryEachLibrarysNumbers)
{
    // KeyDown is 4 in both libraries and needs no field. KeyPress and KeyUp swap the numbers 5 and
    // 6 between them.
    struct Expect {
        const char* progId;
        int32_t keyPress;
        int32_t keyUp;
    };
    for (const Expect& e : {Expect{"Lumetra.lumText", 5, 6}, Expect{"Curvix.lumCurvix", 6, 5}}) {
        QWidget* control = create(e.progId);
        std::vector<std::pair<QString, int32_t>> raised;
        // The callback writes into raised by reference, and raised lives for one pass of the loop,
        // so all input for a control has to be sent within its own pass.
        objects::subscribeAll(
            control, [&](const QString& name, int32_t id, QVariantList&) { raised.emplace_back(name, id); }, control);
        // One press and one release: KeyDown and KeyPress come from the press and KeyUp from the
        // release, which fixes the order checked below.
        QTest::keyClick(control, Qt::Key_A);
        // Stops here on a wrong count, since the next lines index the first three entries.
        ASSERT_EQ(raised.size(), 3u) << e.progId;
        EXPECT_EQ(raised[0], std::make_pair(QString("KeyDown"), 4));
        EXPECT_EQ(raised[1], std::make_pair(QString("KeyPress"), e.keyPress));
        EXPECT_EQ(raised[2], std::make_pair(QString("KeyUp"), e.keyUp));
    }
}

TEST_F(ElementLibraries, ArtTextRaisesNoClickButItsDoubleClick)
{
    window.resize(200, 200);
    QWidget* art = create("Curvix.lumCurvix");
    // 1500 twips are 100 pixels at 15 twips per pixel, so the point (5, 5) used below lies well
    // inside the control and the control inside the window.
    objects::let(art, "Width", 1500);
    objects::let(art, "Height", 1500);
    QStringList raised;
    objects::subscribeAll(
        art, [&](const QString& name, int32_t, QVariantList&) { raised << name; }, art);
    QTest::mouseClick(art, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseDClick(art, Qt::LeftButton, {}, QPoint(5, 5));
    // Looks for names rather than an exact sequence, so the test does not depend on how many
    // presses and releases Qt simulates for a double click.
    EXPECT_FALSE(raised.contains("Click"));
    EXPECT_TRUE(raised.contains("DblClick"));
    EXPECT_TRUE(raised.contains("MouseDown"));
}

// A host that hands a control no printing object gets 424, recorded under subPrint in the
// control's library and naming the control; the picture's print records nothing.
TEST_F(ElementLibraries, AMissingPrinterIsRecordedUnderSubPrint)
{
    struct Expect {
        const char* progId;
        const char* source;
        const char* function;
        int32_t line;
    };
    // Error 424 is expected of all four controls. Only the lumImage row has no source, function or
    // line, which is how an error that bypasses the record looks.
    for (const Expect& e : {Expect{"Lumetra.lumImage", "", "", 0}, Expect{"Lumetra.lumShape", "lumShape", "subPrint", 1},
                            Expect{"Lumetra.lumText", "lumText", "subPrint", 1},
                            Expect{"Curvix.lumCurvix", "lumCurvix", "subPrint", 1}}) {
        const char* progId = e.progId;
        QWidget* control = create(progId);
        // The first failure keeps the record until it is cleared, and three of these controls
        // share one. Without this call an older error could stand in for the one provoked here.
        objects::call(control, "ErrClear");
        // The nulls are typed as QObject*, so the variants are valid arguments of an object type
        // that hold no object.
        QVariantList args{QVariant::fromValue<QObject*>(nullptr), QVariant::fromValue<QObject*>(nullptr), 1.0f, 1.0f};
        try {
            objects::call(control, "subPrint", args);
            // Records the failure and lets the loop go on, where FAIL would leave the test before
            // the remaining controls were tried.
            ADD_FAILURE() << progId << ": no error raised";
        } catch (const vb::Error& error) {
            EXPECT_EQ(error.number(), vb::kObjectRequired) << progId;
            EXPECT_EQ(error.source(), e.source) << progId;
        }
        EXPECT_EQ(objects::get(control, "ErrFunction").toString(), e.function) << progId;
        EXPECT_EQ(objects::get(control, "ErrLineNumber").toInt(), e.line) << progId;
        objects::call(control, "ErrClear");
    }
}

// A host lists each library's public enumerations and records by name and value, with the
// GUIDs the libraries give them.
TEST_F(ElementLibraries, PublicTypesAreListedByNameAndValue)
{
    struct Listed {
        QString guid;
        QStringList entries; // "name=value" of an enumeration, "name:type" of a record
    };
    // Flattens a library's types into a map by name, so the checks do not depend on the order in
    // which the library lists them. Two types of the same name would merge into one entry and
    // lower the size checked below.
    auto listed = [](const QString& library) {
        std::map<QString, Listed> types;
        for (const objects::PublicType& type : objects::libraryTypes(libraryPath(library))) {
            Listed& entry = types[QString::fromLatin1(type.name)];
            // A type may come without a GUID; it is then listed with an empty string.
            entry.guid = QString::fromLatin1(type.guid ? type.guid : "");
            for (const objects::EnumValue& value : type.values)
                entry.entries << QString("%1=%2").arg(value.name).arg(value.value);
            for (const objects::RecordField& field : type.fields)
                entry.entries << QString("%1:%2").arg(field.name, field.type);
        }
        return types;
    };
    // Both maps have to outlive the table of spans below, which points into them.
    const auto lumetra = listed("lumpack");
    const auto curvix = listed("Curvix");
    // The types named below are exactly these seven and two, so a type added to a library fails
    // here until it is given a check of its own.
    EXPECT_EQ(lumetra.size(), 7u);
    EXPECT_EQ(curvix.size(), 2u);

    // Both libraries publish an enumeration of this name with the same values, yet under different
    // GUIDs, so the name alone does not identify a type.
    EXPECT_EQ(lumetra.at("lumBorderStyleType").guid, "{10EAA2E3-FAC3-4A17-BBF6-4A9B1843CD4A}");
    EXPECT_EQ(curvix.at("lumBorderStyleType").guid, "{C92041CC-EC3E-460C-A06A-EA00C6013D13}");
    EXPECT_EQ(curvix.at("vbShape").guid, "{B3D60F26-1B69-414B-A5EB-D02D63CD4165}");
    for (const auto* library : {&lumetra, &curvix})
        EXPECT_EQ(library->at("lumBorderStyleType").entries, QStringList({"lumBorderNone=0", "lumBorderFixedSingle=1"}));
    EXPECT_EQ(lumetra.at("lumTwipsPerPixelType").entries, QStringList({"x:Single", "y:Single"}));
    EXPECT_EQ(lumetra.at("lumAlignmentType").entries,
              QStringList({"lumAlignLeft=0", "lumAlignCenter=1", "lumAlignRight=2"}));

    // Every enumeration with its first and last value and its size.
    struct Span {
        const std::map<QString, Listed>* library;
        const char* name;
        const char* first;
        const char* last;
        qsizetype count;
    };
    // Where the values start at 0 the count is one more than the last value, as with 0 to 8 giving
    // 9. vbShape starts at 1, so there the two are equal.
    for (const Span& e : {Span{&lumetra, "lumFillType", "lumFillSolid=0", "lumFillGradientTranslucent=4", 5},
                          Span{&lumetra, "lum3DType", "lum3DNone=0", "lum3DOutlineDrop=8", 9},
                          Span{&lumetra, "lumGradientType", "lumGradientLefttoRight=0", "lumGradientCenterToTopBottom=19", 20},
                          Span{&lumetra, "lumShapeType", "lumShapeRectangle=0", "lumShapeHexagon=15", 16},
                          Span{&curvix, "vbShape", "vbShapeRegular=1", "vbShapeWaveReceding=19", 19}}) {
        const QStringList& entries = e.library->at(e.name).entries;
        // Guards first() and last(), which must not be called on an empty list.
        ASSERT_EQ(entries.size(), e.count) << e.name;
        EXPECT_EQ(entries.first(), e.first);
        EXPECT_EQ(entries.last(), e.last);
    }
}

TEST_F(ElementLibraries, AnUnregisteredProgIdIsNotCreated)
{
    try {
        // An unknown class is reported by raising 429 and not by a null pointer, so reaching the
        // next line is itself the failure.
        create("Lumetra.lumNothing");
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 429);
    }
}

} // namespace

namespace {

TEST_F(ElementLibraries, OneErrorRecordPerLibrary)
{
    QWidget* shape = create("Lumetra.lumShape");
    QWidget* text = create("Lumetra.lumText");
    QWidget* art = create("Curvix.lumCurvix");
    // A box wider than 32767 pixels overflows the shape arithmetic inside the drawing module.
    objects::let(shape, "Height", 150);
    // Comes to 491535 twips, or 32769 pixels. The assignment stands outside the try block, so the
    // overflow has to come from Refresh and not from setting the size.
    objects::let(shape, "Width", 15 * 32769);
    try {
        objects::call(shape, "Refresh");
        FAIL() << "expected Overflow";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 6);
        EXPECT_EQ(e.source(), "modFX");
    }
    // The shape failed, but the record is read through the text control, which took no part in the
    // drawing.
    EXPECT_EQ(objects::get(text, "ErrFunction").toString(), "DrawShapeToDC") << "lumpack's controls share one record";
    EXPECT_NE(objects::get(text, "ErrLineNumber").toInt(), 0);
    EXPECT_EQ(objects::get(art, "ErrFunction").toString(), "") << "Curvix keeps its own";

    // Cleared through one control and checked through another, which shows that clearing is shared
    // as well. It also leaves lumpack's record empty again.
    objects::call(text, "ErrClear");
    EXPECT_EQ(objects::get(shape, "ErrLineNumber").toInt(), 0);
}

} // namespace

/*
 * Checks how pictures and other elements are duplicated, from the choice of a file name to the
 * members a copy ends up with. A table test runs firstFreeName against a temporary folder. The
 * Cloning tests then drive the two ways to make a copy: CopyProperties, from one given element to
 * another, and FromFile, which takes its values from the element at index 0 of an array and leaves
 * the new one at UBound. Failures don't reach the caller as return values; they are collected in
 * ui.reports, so the tests read that list as well as the elements.
 */
#include "DocumentFixture.h"

#include "FileSystemObject.h"
#include "PropertySets.h"

#include "objects/Dispatch.h"

#include <QFile>

namespace {

// One row: the name to copy, the files already in the folder, and the name expected back. The
// pointers own nothing, so whatever they point to must outlive the test run.
struct NameCase {
    const char* source;
    QStringList present;
    const char* copy;
};

// GoogleTest finds this overload by the argument's type and uses it to name the row in a failure
// message.
void PrintTo(const NameCase& row, std::ostream* os)
{
    *os << row.source << " -> " << row.copy;
}

// 255 bytes, the longest file name: a copy of a copy of ... of rose.jpg.
const std::string kLongestName = "rose" + std::string(247, '0') + ".jpg";
// The base has to give up one character for the number: "rose" and 246 zeros remain, then "1" and
// ".jpg", 4 + 246 + 1 + 4 = 255 bytes. With number 0 the same cut gives back kLongestName itself.
const std::string kLongestNextName = "rose" + std::string(246, '0') + "1.jpg";
// Valid for the whole run because the strings are constants at namespace scope, defined above in
// the same file and so initialized first.
const char* const kLongest = kLongestName.c_str();
const char* const kLongestNext = kLongestNextName.c_str();
// Two bytes a letter: 125 of them, the number and the extension fill 255 bytes.
const std::string kLongestWideName = [] {
    std::string name;
    // 126 letters make 252 bytes, and the extension brings the name to 256, one more than fits.
    for (int i = 0; i < 126; ++i)
        name += "\xc3\xa9";
    return name + ".jpg";
}();
// substr counts bytes, not letters. 250 is even, so the cut falls between two letters and leaves
// 125 whole ones; an odd count would split one and leave invalid UTF-8.
const std::string kLongestWideCopyName = kLongestWideName.substr(0, 250) + "0.jpg";
const char* const kLongestWide = kLongestWideName.c_str();
const char* const kLongestWideCopy = kLongestWideCopyName.c_str();

class WorkingCopyName : public ::testing::TestWithParam<NameCase> {
protected:
    QTemporaryDir dir;
};

TEST_P(WorkingCopyName, TakesTheFirstFreeNumberFromZero)
{
    // The files stay empty, since a name is taken as soon as a file bears it.
    for (const QString& name : GetParam().present) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(qly::firstFreeName(qly::FileSystemObject(), dir.path(), GetParam().source), GetParam().copy);
}

// The number goes before the last dot, hence a.tar0.gz, and a name without a dot gains one at its
// end. For .hidden the base is empty, so the number comes first.
INSTANTIATE_TEST_SUITE_P(Table, WorkingCopyName, ::testing::Values(
    NameCase{"photo.jpg", {}, "photo0.jpg"},
    NameCase{"photo.jpg", {"photo0.jpg"}, "photo1.jpg"},
    NameCase{"logo.bmp", {"logo0.bmp", "logo1.bmp", "logo2.bmp", "logo3.bmp", "logo4.bmp"}, "logo5.bmp"},
    NameCase{"photo0.jpg", {}, "photo00.jpg"},
    NameCase{"a.tar.gz", {}, "a.tar0.gz"},
    NameCase{"readme", {}, "readme0."},
    NameCase{".hidden", {}, "0.hidden"},
    // The number is not a suffix of the extension: rose3 gives rose30, never rose4.
    NameCase{"rose3.jpg", {"rose30.jpg"}, "rose31.jpg"},
    // A name grown to the longest a folder takes loses the end of its base instead of growing.
    NameCase{kLongest, {kLongest}, kLongestNext},
    NameCase{kLongest, {}, kLongest},
    NameCase{kLongestWide, {}, kLongestWideCopy}));

class Cloning : public apptest::DocumentTest {};

TEST_F(Cloning, PictureCopiesWithFileGetTheirOwnWorkingCopyAndLeaveTheSource)
{
    makePicture(dir.filePath("photo.bmp"));
    // Read before any copying, to have the source's bytes to compare with afterwards.
    const QByteArray before = [&] { QFile f(dir.filePath("photo.bmp")); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    qly::Element* source = addPicture(*window, dir.path(), "photo.bmp", 300, 200, 1500, 900);
    // Each Load raises UBound, so the same expression gives the second copy an index of its own.
    qly::Element* first = window->lumImage.Load(window->lumImage.UBound() + 1);
    qly::Element* second = window->lumImage.Load(window->lumImage.UBound() + 1);
    // The last flag asks for a file of the copy's own. The first two are switched off together
    // further down, where the size is no longer carried over.
    document().CopyProperties(source, first, true, true, true);
    document().CopyProperties(source, second, true, true, true);
    ASSERT_TRUE(ui.reports.isEmpty());

    const QString working = qly::ProgramPaths::workingFolder() + "/";
    EXPECT_EQ(first->get("FilePath").toString(), working);
    // Both copies land in the same folder, so equal names would mean one shared file.
    EXPECT_NE(first->get("FileName").toString(), second->get("FileName").toString());
    EXPECT_TRUE(QFile::exists(working + first->get("FileName").toString()));
    QFile original(dir.filePath("photo.bmp"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);

    // Without the file the copy shares the source's file.
    qly::Element* shared = window->lumImage.Load(window->lumImage.UBound() + 1);
    document().CopyProperties(source, shared, true, true, false);
    EXPECT_EQ(shared->get("FilePath").toString() + shared->get("FileName").toString(),
              source->get("FilePath").toString() + source->get("FileName").toString());
}

// The picture's order: the file loads before the turn, the size comes last.
TEST_F(Cloning, TurnedPictureKeepsItsBoxWhenTheSizeIsCopiedAndSwapsItsOwnSizeWhenNot)
{
    makePicture(dir.filePath("wide.bmp"), 40, 20);
    qly::Element* source = addPicture(*window, dir.path(), "wide.bmp", 300, 200, 1000, 2000, 90);
    source->let("DrawToControlSize", false);

    qly::Element* sized = window->lumImage.Load(window->lumImage.UBound() + 1);
    document().CopyProperties(source, sized, true, true, false);
    EXPECT_EQ(sized->get("RotationAngle").toInt(), 90);
    EXPECT_EQ((QList<float>{sized->Left(), sized->Top(), sized->Width(), sized->Height()}),
              (QList<float>{300, 200, 1000, 2000}));

    // Without the size the picture takes its own size (40 x 20 pixels), then the turn swaps it.
    qly::Element* unsized = window->lumImage.Load(window->lumImage.UBound() + 1);
    document().CopyProperties(source, unsized, false, false, false);
    // At 15 twips a pixel the 40 x 20 picture is 600 x 300, and the turn by 90 degrees makes it
    // 300 x 600.
    EXPECT_NEAR(unsized->Width(), 20 * 15, 0.5);
    EXPECT_NEAR(unsized->Height(), 40 * 15, 0.5);
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(Cloning, MissingSourcePictureFailsBeforeAnyPropertyIsAssigned)
{
    makePicture(dir.filePath("gone.bmp"));
    qly::Element* source = addPicture(*window, dir.path(), "gone.bmp", 300, 200, 1500, 900);
    // Removed only after the source element was set up, so the element still names a file that is
    // no longer there.
    QFile::remove(dir.filePath("gone.bmp"));
    qly::Element* dest = window->lumImage.Load(window->lumImage.UBound() + 1);
    document().CopyProperties(source, dest, true, true, true);
    ASSERT_EQ(ui.reports.size(), 1);
    EXPECT_EQ(ui.reports.at(0).number, 53);
    EXPECT_EQ(ui.reports.at(0).function, "CopyProperties");
    EXPECT_TRUE(dest->get("FileName").toString().isEmpty());
}

TEST_F(Cloning, FromFileMakesAnElementWithoutTouchingSelectionListOrChangeMark)
{
    // Gives the document a selection and a list of one entry, so that a change made by FromFile to
    // either would show below.
    qly::Element* text = addElement(*window, qly::kText, 90, 90, 1000, 500);
    document().setSelectedControl(text);
    qly::Element* staging = window->lumText(0);
    staging->Move(700, 800, 1200, 400);
    staging->let("Text", "from the file");
    // Set to a value that must not arrive: the charset is left out of the copy, while the font
    // size set next is carried.
    qly::writeMember(*staging, "Font.Charset", QVariant::fromValue<short>(2));
    qly::writeMember(*staging, "Font.Size", 10.5);

    document().FromFile(qly::kText);
    qly::Element* made = window->lumText(window->lumText.UBound());
    ASSERT_NE(made, staging);
    EXPECT_EQ(made->get("Text").toString(), "from the file");
    EXPECT_EQ(qly::readMember(*made, "Font.Size").toDouble(), 10.5);
    EXPECT_NE(qly::readMember(*made, "Font.Charset").toInt(), 2);
    EXPECT_EQ((QList<float>{made->Left(), made->Top(), made->Width(), made->Height()}),
              (QList<float>{700, 800, 1200, 400}));
    EXPECT_TRUE(made->Visible());
    EXPECT_EQ(document().SelectedControl(), text);
    EXPECT_EQ(document().ZOrderList().size(), 1);
    EXPECT_FALSE(document().IsDirty());
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(Cloning, ShapeBorderWidthIsNotCloned)
{
    qly::Element* staging = window->lumShape(0);
    ASSERT_NE(staging, nullptr);
    // Without the member there is nothing to compare, so the test is skipped instead of failing.
    if (!objects::hasMember(staging->control(), "BorderWidth"))
        GTEST_SKIP() << "the shape control has no BorderWidth yet";
    staging->let("BorderWidth", 3);
    staging->let("Shape", 7);
    document().FromFile(qly::kShape);
    qly::Element* made = window->lumShape(window->lumShape.UBound());
    EXPECT_EQ(made->get("Shape").toInt(), 7);
    // The new shape keeps its own width of 1 although the source had 3, while Shape did come
    // across.
    EXPECT_EQ(made->get("BorderWidth").toInt(), 1);
}

} // namespace

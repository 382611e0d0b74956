#include "DocumentFixture.h"

#include "PropertySets.h"

#include <QFile>

#include <vector>

// Each kind's record, line by line as the file layout fixes it: a real element with a
// distinct value in every member is saved, every line is checked against the member that
// belongs there, and the file read back into a real element gives every member again. Two
// members swapped in the writer or the reader fail here even where the values round-trip.

namespace {

// What reading gives back: the saved value, or, for the two stored members the clone does
// not carry, the element control's own value (a shape's border width) or whatever its font
// ends with (a text's charset).
enum class Back { Saved, ControlsOwn, NotCarried };

// One line of a record: the member, the value the test gives it (none for the place and
// size, given by Move, or for a member the save sets itself), and the text of the line.
struct Line {
    const char* member;
    QVariant value;
    const char* text;
    Back back = Back::Saved;
};

struct RecordCase {
    const char* name;
    qly::ElementKind kind;
    std::vector<Line> lines;
};

void PrintTo(const RecordCase& row, std::ostream* os)
{
    *os << row.name;
}

QVariant colour(uint value) { return QVariant::fromValue(value); }
QVariant whole(short value) { return QVariant::fromValue(value); }

// The place and size every element gets; all four differ from each other.
const Line kLeft{"Left", {}, "135"};
const Line kTop{"Top", {}, "270"};
const Line kWidth{"Width", {}, "1515"};
const Line kHeight{"Height", {}, "1230"};

const RecordCase kPictureRecord{
    "Picture",
    qly::kPicture,
    {kLeft, kTop, kWidth, kHeight,
     {"FileName", {}, "rose0.bmp"},
     {"RotationAngle", whole(180), "180"},
     {"TransparentColor", colour(0x00123456), "1193046"},
     {"Transparent", true, "True"},
     {"ZIndex", {}, "1"}}};

const RecordCase kShapeRecord{
    "Shape",
    qly::kShape,
    {kLeft, kTop, kWidth, kHeight,
     {"Shape", whole(7), "7"},
     {"BorderWidth", whole(3), "3", Back::ControlsOwn},
     {"ForeColor", colour(0x00010203), "66051"},
     {"ForeGradientStyle", whole(12), "12"},
     {"ForeGradientColor1", colour(0x00040506), "263430"},
     {"ForeGradientColor2", colour(0x00070809), "460809"},
     {"ForeFillStyle", whole(2), "2"},
     {"ZIndex", {}, "1"}}};

const RecordCase kTextRecord{
    "Text",
    qly::kText,
    {kLeft, kTop, kWidth, kHeight,
     {"Font.Bold", true, "True"},
     {"Font.Charset", whole(0), "0", Back::NotCarried},
     {"Font.Italic", false, "False"},
     {"Font.Name", QString("DejaVu Sans"), "DejaVu Sans"},
     {"Font.Size", 10.5, "10.5"},
     {"Font.Strikethrough", true, "True"},
     {"Font.Underline", false, "False"},
     {"Font.Weight", {}, "700"},
     {"Text", QString("Line order"), "Line order"},
     {"Alignment", whole(2), "2"},
     {"ForeFillStyle", whole(1), "1"},
     {"BackFillStyle", whole(3), "3"},
     {"ForeGradientColor1", colour(0x00000011), "17"},
     {"ForeGradientColor2", colour(0x00000012), "18"},
     {"ForeGradientStyle", whole(5), "5"},
     {"BackGradientColor1", colour(0x00000013), "19"},
     {"BackGradientColor2", colour(0x00000014), "20"},
     {"BackGradientStyle", whole(6), "6"},
     {"ForeColor", colour(0x00000015), "21"},
     {"BackColor", colour(0x00000016), "22"},
     {"Fore3DStyle", whole(4), "4"},
     {"Fore3DColor1", colour(0x00000017), "23"},
     {"Fore3DColor2", colour(0x00000018), "24"},
     {"ForeOutlineColor", colour(0x00000019), "25"},
     {"ForeShadowColor", colour(0x0000001A), "26"},
     {"ZIndex", {}, "1"}}};

const RecordCase kArtTextRecord{
    "ArtText",
    qly::kArtText,
    {kLeft, kTop, kWidth, kHeight,
     {"Shape", whole(5), "5"},
     {"Text", QString("Bent line"), "Bent line"},
     {"FillColor", colour(0x00000021), "33"},
     {"Font.Size", 26.25, "26.25"},
     {"Font.Name", QString("Liberation Serif"), "Liberation Serif"},
     {"Font.Bold", false, "False"},
     {"Font.Italic", true, "True"},
     {"Font.Strikethrough", false, "False"},
     {"Font.Underline", true, "True"},
     {"TextOutlineOnly", true, "True"},
     {"TextOutlineWidth", whole(2), "2"},
     {"ZIndex", {}, "1"}}};

QStringList fileLines(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromLatin1(file.readAll()).split("\r\n");
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

class RecordLayout : public apptest::DocumentTest, public ::testing::WithParamInterface<RecordCase> {
protected:
    // The one element of the case's kind, every member given its line's value.
    qly::Element* element()
    {
        qly::Element* made = nullptr;
        if (GetParam().kind == qly::kPicture) {
            makePicture(qly::ProgramPaths::workingFolder() + "/rose.bmp");
            made = addPicture(*window, qly::ProgramPaths::workingFolder(), "rose.bmp", 135, 270, 1515, 1230);
        } else {
            made = addElement(*window, GetParam().kind, 135, 270, 1515, 1230);
        }
        for (const Line& line : GetParam().lines) {
            if (line.value.isValid())
                qly::writeMember(*made, line.member, line.value);
        }
        return made;
    }

    // Where the record starts: after the three header lines and the sections before it,
    // each empty but for its count line, and after its own count line.
    static int recordStart(qly::ElementKind kind) { return 3 + int(kind - qly::kPicture) + 1; }
};

TEST_P(RecordLayout, EveryMemberHasItsOwnLineAndComesBack)
{
    const RecordCase& record = GetParam();
    qly::Element* saved = element();
    dialogFiles = {dir.filePath("layout.btn")};
    ASSERT_TRUE(document().SaveButton());

    const QStringList lines = fileLines(dir.filePath("layout.btn"));
    ASSERT_EQ(lines.size(), 7 + int(record.lines.size()));
    const int start = recordStart(record.kind);
    EXPECT_EQ(lines.at(start - 1), "1") << "the count line of the section";
    for (size_t i = 0; i < record.lines.size(); ++i)
        EXPECT_EQ(lines.at(start + int(i)), record.lines[i].text)
            << "line " << i + 1 << " of the record is " << record.lines[i].member;

    qly::frmButton* reading = newWindow();
    reading->document().OpenButton(dir.filePath("layout.btn"));
    qly::ElementArray& read = reading->array(record.kind);
    ASSERT_EQ(read.UBound(), 1);
    qly::Element* fresh = addElement(*newWindow(), record.kind, 0, 0, 300, 300);
    for (const Line& line : record.lines) {
        if (line.back == Back::NotCarried)
            continue;
        qly::Element& expected = line.back == Back::Saved ? *saved : *fresh;
        EXPECT_EQ(qly::readMember(*read(1), line.member).toString().toStdString(),
                  qly::readMember(expected, line.member).toString().toStdString())
            << line.member;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RecordLayout,
                         ::testing::Values(kPictureRecord, kShapeRecord, kTextRecord, kArtTextRecord),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

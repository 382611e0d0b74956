/*
 * Pins the button file format from several sides: whole documents encoded and decoded against
 * stored bytes, single values formatted and parsed through tables, and the cost estimate worked
 * out from a file's text. everyKind() and the fixture every-kind.btn describe the same document,
 * so a change to the format has to change both. A wrong version line makes decoding return false,
 * while bad values and early ends throw vb::Error. The last test drives readButtonFile directly,
 * with its own sink and step runner, to show that a failed step can be run again.
 */
#include "ButtonFile.h"

#include "runtime/RuntimeError.h"

#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qly::ButtonFileContent;
using qly::ElementRecord;
using qly::FieldForm;
using qly::FieldRead;

// fromValue keeps the variant's type at short; a plain QVariant(90) would hold an int.
QVariant w16(short value) { return QVariant::fromValue(value); }
QVariant w32(qint32 value) { return QVariant::fromValue(value); }

// Needs QUILLORY_TEST_DATA to name the test data folder. A file that can't be opened is recorded
// as a failure but doesn't end the test, which goes on with an empty array. The file is opened
// without the Text flag, so its CRLF line ends reach the tests unchanged.
QByteArray fixture(const char* name)
{
    QFile file(qEnvironmentVariable("QUILLORY_TEST_DATA") + "/btnfile/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The document the fixture every-kind.btn holds: one record of each kind, stacked art text
// (1), text (2), shape (3), picture (4).
ButtonFileContent everyKind()
{
    ButtonFileContent content;
    content.Caption = "face.btn";
    content.Color = 16777215;
    // Values go by position, in the order recordFields gives for the kind, and the last one is the
    // ZIndex. The records are grouped by kind, not by stacking: the picture comes first although
    // its ZIndex is 4.
    content.records = {
        {qly::kPicture, {w16(90), w16(120), w16(2000), w16(1000), QString("rose30.jpg"), 90.0f, w32(-2147483633), true,
                         w16(4)}},
        {qly::kShape, {w16(300), w16(450), w16(2775), w16(2700), w16(3), w16(1), w32(255), w16(3), w32(16777215),
                       w32(16711680), w16(4), w16(3)}},
        {qly::kText, {w16(90), w16(1500), w16(3000), w16(1000), false, w16(0), true, QString("DejaVu Sans"), 8.25,
                      false, true, w16(700), QString("Hello, world"), w16(1), w16(0), w16(2), w32(16777215), w32(0),
                      w16(3), w32(16777215), w32(0), w16(2), w32(0), w32(16777215), w16(5), w32(16777215), w32(255),
                      w32(16711680), w32(0), w16(2)}},
        {qly::kArtText, {w16(600), w16(2400), w16(3000), w16(1200), w16(16), QString::fromUtf8("Café €"), w32(32768),
                         12.0, QString("Liberation Serif"), true, false, true, false, true, w16(2), w16(1)}},
    };
    return content;
}

TEST(ButtonFile, GoldenFileOfEveryKindIsWrittenByteForByteAndReadBack)
{
    // Encoding and decoding are each held against the stored bytes, so a mistake made alike in
    // both can't cancel out as it would in a plain round trip.
    const QByteArray golden = fixture("every-kind.btn");
    EXPECT_EQ(qly::encodeButtonFile(everyKind()), golden);

    ButtonFileContent read;
    ASSERT_TRUE(qly::decodeButtonFile(golden, read));
    EXPECT_EQ(read, everyKind());

    // The same file with lone LF line ends reads the same.
    ButtonFileContent fromLf;
    // replace changes the array in place, hence the copy of the const golden.
    ASSERT_TRUE(qly::decodeButtonFile(QByteArray(golden).replace("\r\n", "\n"), fromLf));
    EXPECT_EQ(fromLf, everyKind());
}

TEST(ButtonFile, NumbersDoNotFollowTheUsersLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray written = qly::encodeButtonFile(everyKind());
    ButtonFileContent read;
    // The result is kept and checked later: an ASSERT here could return from the test with German
    // still the default locale for the tests that follow.
    const bool accepted = qly::decodeButtonFile(written, read);
    QLocale::setDefault(previous);
    // 8.25 is a value of the text record, and German number settings would write it as 8,25. The
    // line ends on both sides make sure the whole line is matched.
    EXPECT_TRUE(written.contains("\r\n8.25\r\n"));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(read, everyKind());
}

TEST(ButtonFile, EmptyDocumentIsSevenLines)
{
    ButtonFileContent content;
    content.Caption = "plain.btn";
    // Color was not set, so 16777215 is the default of a new ButtonFileContent.
    EXPECT_EQ(qly::encodeButtonFile(content), QByteArray("1.0.2\r\nplain.btn\r\n16777215\r\n0\r\n0\r\n0\r\n0\r\n"));
}

TEST(ButtonFile, RecordsHaveTheirFixedLengthsAndEndWithZIndex)
{
    EXPECT_EQ(qly::recordFields(qly::kPicture).size(), 9u);
    EXPECT_EQ(qly::recordFields(qly::kShape).size(), 12u);
    EXPECT_EQ(qly::recordFields(qly::kText).size(), 30u);
    EXPECT_EQ(qly::recordFields(qly::kArtText).size(), 16u);
    for (auto kind : {qly::kPicture, qly::kShape, qly::kText, qly::kArtText})
        EXPECT_STREQ(qly::recordFields(kind).back().member, "ZIndex");
}

struct FormatCase {
    QVariant value;
    FieldForm form;
    const char* text;
};

// GoogleTest finds this overload by argument-dependent lookup and shows a row by its expected
// text; without it a row would print as raw bytes.
void PrintTo(const FormatCase& row, std::ostream* os)
{
    *os << '"' << row.text << '"';
}

class ButtonFileFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ButtonFileFormat, WritesTheTextForm)
{
    EXPECT_EQ(qly::formatValue(GetParam().value, GetParam().form), QString::fromUtf8(GetParam().text));
}

// Colours are written as signed 32-bit numbers: 0x8000000F is 2147483663, less 4294967296 gives
// -2147483633. Negative zero loses its sign, and 0.1f shows no digits beyond single precision. In
// a string a CRLF pair becomes one space, not two, since a line break inside a value would shift
// every line after it.
INSTANTIATE_TEST_SUITE_P(Table, ButtonFileFormat, ::testing::Values(
    FormatCase{1440.0f, FieldForm::Length, "1440"},
    FormatCase{8.25f, FieldForm::Length, "8.25"},
    FormatCase{0.1f, FieldForm::Length, "0.1"},
    FormatCase{1234567.0f, FieldForm::Length, "1234567"},
    FormatCase{455.5f, FieldForm::Length, "455.5"},
    FormatCase{-90.0f, FieldForm::Length, "-90"},
    FormatCase{-0.0f, FieldForm::Length, "0"},
    FormatCase{10.8, FieldForm::Points, "10.8"},
    FormatCase{QVariant::fromValue<uint>(0xFFFFFFFFu), FieldForm::Colour, "-1"},
    FormatCase{QVariant::fromValue<uint>(0x8000000Fu), FieldForm::Colour, "-2147483633"},
    FormatCase{QVariant::fromValue<uint>(0x00FFFFFFu), FieldForm::Colour, "16777215"},
    FormatCase{QVariant::fromValue<short>(-1), FieldForm::Whole, "-1"},
    FormatCase{true, FieldForm::Boolean, "True"},
    FormatCase{false, FieldForm::Boolean, "False"},
    FormatCase{QString("two\r\nlines\nand\rmore"), FieldForm::String, "two lines and more"}));

struct ParseCase {
    const char* line;
    FieldRead read;
    QVariant value; // invalid: the error below
    int error;
};

void PrintTo(const ParseCase& row, std::ostream* os)
{
    *os << '"' << row.line << '"';
}

class ButtonFileParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ButtonFileParse, ConvertsOrRefuses)
{
    const ParseCase& c = GetParam();
    // A row with {} as its value holds an invalid QVariant and expects a refusal; its error is
    // compared only then.
    if (!c.value.isValid()) {
        try {
            qly::parseValue(QString::fromUtf8(c.line), c.read);
            ADD_FAILURE() << "accepted " << c.line;
        } catch (const vb::Error& error) {
            EXPECT_EQ(error.number(), c.error) << c.line;
        }
        return;
    }
    const QVariant value = qly::parseValue(QString::fromUtf8(c.line), c.read);
    EXPECT_EQ(value, c.value) << c.line;
}

// Halves round to the even neighbour: 10.5 gives 10, 11.5 gives 12, -0.5 gives 0. "10,5" is read
// as 10.5 and so gives 10 too. 1e39 fits a double but not a float, so it overflows as Single,
// while "inf" is refused as a type mismatch, not an overflow. The lowest 32-bit value is spelled
// -2147483647 - 1 because the literal 2147483648 doesn't fit an int.
INSTANTIATE_TEST_SUITE_P(Table, ButtonFileParse, ::testing::Values(
    ParseCase{"10.5", FieldRead::W16, w16(10), 0},
    ParseCase{"11.5", FieldRead::W16, w16(12), 0},
    ParseCase{"-0.5", FieldRead::W16, w16(0), 0},
    ParseCase{"32767", FieldRead::W16, w16(32767), 0},
    ParseCase{"32768", FieldRead::W16, {}, vb::kOverflow},
    ParseCase{"-2147483648", FieldRead::W32, w32(-2147483647 - 1), 0},
    ParseCase{"2147483648", FieldRead::W32, {}, vb::kOverflow},
    ParseCase{"abc", FieldRead::W16, {}, vb::kTypeMismatch},
    ParseCase{"", FieldRead::W16, {}, vb::kTypeMismatch},
    ParseCase{"inf", FieldRead::Single, {}, vb::kTypeMismatch},
    ParseCase{"nan", FieldRead::Points, {}, vb::kTypeMismatch},
    ParseCase{"&HFF", FieldRead::W32, {}, vb::kTypeMismatch},
    ParseCase{"1e999", FieldRead::Points, {}, vb::kOverflow},
    ParseCase{"1e39", FieldRead::Single, {}, vb::kOverflow},
    ParseCase{"90", FieldRead::Single, 90.0f, 0},
    // A decimal comma, as files written under other number settings hold it; never grouping.
    ParseCase{"8,25", FieldRead::Points, 8.25, 0},
    ParseCase{"12,375", FieldRead::Points, 12.375, 0},
    ParseCase{"1.000,5", FieldRead::Points, {}, vb::kTypeMismatch},
    ParseCase{"1,000,000", FieldRead::Points, {}, vb::kTypeMismatch},
    ParseCase{"10,5", FieldRead::W16, w16(10), 0},
    ParseCase{"True", FieldRead::Boolean, true, 0},
    ParseCase{"false", FieldRead::Boolean, false, 0},
    ParseCase{"-1", FieldRead::Boolean, true, 0},
    ParseCase{"yes", FieldRead::Boolean, {}, vb::kTypeMismatch},
    ParseCase{" x ", FieldRead::String, QString(" x "), 0}));

// The largest count a section line holds reads every record, and the area the open road
// budgets counts each element once.
TEST(ButtonFile, SectionOfTheLargestCountReadsWhole)
{
    ButtonFileContent content;
    const ElementRecord shape{qly::kShape, {w16(0), w16(0), w16(150), w16(30), w16(0), w16(1), w32(0), w16(0), w32(0),
                                           w32(0), w16(0), w16(1)}};
    content.records = QList<ElementRecord>(32767, shape);
    const QByteArray bytes = qly::encodeButtonFile(content);
    ButtonFileContent read;
    ASSERT_TRUE(qly::decodeButtonFile(bytes, read));
    EXPECT_EQ(read.records.size(), 32767);
    const qly::DocumentCost cost = qly::documentCost(QString::fromLatin1(bytes));
    // Each shape is 150 by 30 units, counted at 15 units to the pixel: 10 by 2, so 655340 pixels
    // for 32767 shapes.
    EXPECT_EQ(cost.pixels, 32767 * 10 * 2);
    EXPECT_EQ(cost.elements, 32767);
}

// Characters count for styled and art texts alike, each text up to the length it is cut to
// and 20 more for itself.
TEST(ButtonFile, CostCountsTheCharactersLaidOut)
{
    ButtonFileContent content;
    content.records = everyKind().records;
    QList<qsizetype> lengths;
    for (ElementRecord& record : content.records) {
        if (record.kind != qly::kText && record.kind != qly::kArtText)
            continue;
        // Positions of the text itself in the two value lists, where everyKind() holds "Hello,
        // world" and "Café €".
        const qsizetype text = record.kind == qly::kText ? 12 : 5;
        // The first text gets 1000 characters and the second 1001, one past the cut.
        record.values[text] = QString(lengths.isEmpty() ? 1000 : 1001, 'x');
        lengths.append(record.values[text].toString().size());
    }
    ASSERT_EQ(lengths, (QList<qsizetype>{1000, 1001}));
    const qly::DocumentCost cost = qly::documentCost(QString::fromLatin1(qly::encodeButtonFile(content)));
    // The 1001 characters count as 1000, which makes 2000 for both texts, plus the fixed share for
    // each.
    EXPECT_EQ(cost.characters, 2000 + 2 * qly::kTextLayoutCharacters);
    EXPECT_EQ(cost.elements, content.records.size());
}

TEST(ButtonFile, RefusesAnyOtherVersionLine)
{
    const QByteArray golden = fixture("every-kind.btn");
    // The byte order mark is a literal of its own because a hex escape takes in every hex digit
    // that follows, so the 1 of the version would join \xBF.
    for (const QByteArray& version : {QByteArray("1.0.2 "), QByteArray("1.0.3"), QByteArray("\xEF\xBB\xBF" "1.0.2"),
                                      QByteArray("")}) {
        QByteArray bytes = golden;
        // Only the five characters of "1.0.2" are replaced. The line end stays, so the empty
        // version leaves a blank first line.
        bytes.replace(0, 5, version);
        ButtonFileContent read;
        EXPECT_FALSE(qly::decodeButtonFile(bytes, read)) << version.constData();
        EXPECT_TRUE(read.Caption.isEmpty());
    }
}

TEST(ButtonFile, TruncatedFileStopsWithEndOfFileAfterTheRecordsBefore)
{
    const QByteArray golden = fixture("every-kind.btn");
    // Cut inside the text record: the picture and the shape were read.
    const QByteArray cut = golden.left(golden.indexOf("DejaVu Sans"));
    ButtonFileContent read;
    try {
        qly::decodeButtonFile(cut, read);
        FAIL() << "read a truncated file";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), vb::kInputPastEndOfFile);
    }
    // The unfinished text record is not in the list: a record is added only once it is complete.
    ASSERT_EQ(read.records.size(), 2);
    EXPECT_EQ(read.records.at(1).kind, qly::kShape);
}

// A sink that fails its first attempt at one field: the step run again must take the same
// line, so the document reads as if nothing had failed.
class FlakySink : public qly::ButtonFileSink {
public:
    explicit FlakySink(ButtonFileContent& content) : content_(content) {}
    void Caption(const QString& strCaption) override { content_.Caption = strCaption; }
    void Color(int32_t lngColor) override { content_.Color = lngColor; }
    void beginRecord(qly::ElementKind kind) override { current_ = ElementRecord{kind, {}}; }
    void field(qly::ElementKind kind, const qly::FieldSpec& spec, const QVariant& value) override
    {
        if (kind == qly::kPicture && QLatin1String(spec.member) == QLatin1String("FileName") && !failed_) {
            // Set before raising, since raise throws and the second attempt has to get through.
            // The value is appended only after this check, so the failed attempt leaves nothing
            // behind to be doubled.
            failed_ = true;
            vb::raise(vb::kFileNotFound);
        }
        current_.values.append(value);
    }
    void endRecord(qly::ElementKind, int16_t) override { content_.records.append(current_); }

private:
    // Held by reference, so the content must outlive the sink.
    ButtonFileContent& content_;
    ElementRecord current_;
    bool failed_ = false;
};

TEST(ButtonFile, RetriedStepTakesTheSameLineAgain)
{
    qly::ButtonFileLines lines(fixture("every-kind.btn"));
    ButtonFileContent read;
    FlakySink sink(read);
    int retries = 0;
    // The third argument runs each step, here a second time if it throws; a second failure would
    // leave the test. If the retry drew a fresh line, the picture's file name would become "90",
    // the line after "rose30.jpg", and all later values would shift.
    const bool accepted = qly::readButtonFile([&] { return lines.ReadLine(); }, sink,
                                              [&](const std::function<void()>& step) {
                                                  try {
                                                      step();
                                                  } catch (const vb::Error&) {
                                                      ++retries;
                                                      step();
                                                  }
                                              });
    ASSERT_TRUE(accepted);
    // Shows that the failure did happen; without it the comparison below could pass with no retry
    // at all.
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(read, everyKind());
}

} // namespace

// The "Text Art" tab of the text dialog: shapes, the tip, and the outline width box.

#include "TextDialogFixture.h"

#include "TextDialogRules.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace dialogtest {
namespace {

using qly::Element;

class ArtTab : public TextDialogTest {
protected:
    short width() const { return artPreview()->get("TextOutlineWidth").value<short>(); }
};

TEST_F(ArtTab, ANewArtTextOpensRegularEmptyAndNotOutlined)
{
    openNew();
    showArtTab();

    EXPECT_EQ(dialog->cboShapes->count(), 17);
    EXPECT_EQ(dialog->cboShapes->currentText(), QStringLiteral("Regular"));
    EXPECT_EQ(artPreview()->get("Shape").toInt(), 1);
    EXPECT_TRUE(dialog->txtArtPreview->text().isEmpty());
    EXPECT_FALSE(dialog->chkOutline->isChecked());
    EXPECT_FALSE(dialog->txtOutLine->isEnabled());
    EXPECT_FALSE(dialog->lblOutline->isEnabled());
    EXPECT_EQ(dialog->txtOutLine->text(), QStringLiteral("0"));
    EXPECT_FALSE(dialog->lblTip->isVisibleTo(dialog.get()));
    EXPECT_TRUE(dialog->txtArtPreview->hasFocus());
}

struct ShapeCase {
    const char* name;
    int position;
    bool tip;
};

void PrintTo(const ShapeCase& row, std::ostream* os)
{
    *os << row.name << ": position " << row.position << ", tip " << ::testing::PrintToString(row.tip);
}

class ShapeList : public ArtTab, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeList, SetsTheShapeAfterThePositionAndShowsTheTipForTheHalfCircles)
{
    const ShapeCase& c = GetParam();
    openNew();
    showArtTab();
    userChooses(dialog->cboShapes, c.position);

    EXPECT_EQ(artPreview()->get("Shape").toInt(), c.position + 1);
    EXPECT_EQ(dialog->lblTip->isVisibleTo(dialog.get()), c.tip);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeList,
                         ::testing::Values(ShapeCase{"PennantLeft", 2, false},
                                           ShapeCase{"DoubleConcave", 14, false},
                                           ShapeCase{"CircleTopHalf", 15, true},
                                           ShapeCase{"CircleBottomHalf", 16, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArtTab, AShapeNoListOffersStaysAsItIs)
{
    Element* art = element(qly::kArtText);
    art->let("Shape", 18);
    open(nullptr, art, false);

    EXPECT_EQ(dialog->cboShapes->currentIndex(), -1);
    EXPECT_FALSE(dialog->tabPreview->isEnabled());
    QTest::mouseClick(dialog->cmdChoice[2], Qt::LeftButton);
    EXPECT_EQ(art->get("Shape").toInt(), 18);
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(ArtTab, OpeningAnOutlinedArtTextKeepsItsWidth)
{
    Element* art = element(qly::kArtText);
    art->let("TextOutlineOnly", true);
    art->let("TextOutlineWidth", QVariant::fromValue<short>(5));
    art->let("FillColor", 0x00204060u);
    open(nullptr, art, false);

    EXPECT_TRUE(dialog->chkOutline->isChecked());
    EXPECT_TRUE(dialog->txtOutLine->isEnabled());
    EXPECT_EQ(dialog->txtOutLine->text(), QStringLiteral("5"));
    EXPECT_EQ(width(), 5);
    EXPECT_TRUE(dialog->OutlineClickArmed);
    EXPECT_EQ(dialog->artSwatch.shown(), 0x00204060u);

    // Unticking and ticking again takes the width the box shows.
    QTest::mouseClick(dialog->chkOutline, Qt::LeftButton);
    EXPECT_FALSE(artPreview()->get("TextOutlineOnly").toBool());
    EXPECT_FALSE(dialog->txtOutLine->isEnabled());
    QTest::mouseClick(dialog->chkOutline, Qt::LeftButton);
    EXPECT_TRUE(artPreview()->get("TextOutlineOnly").toBool());
    EXPECT_EQ(width(), 5);
}

enum class Edit { Keys, Clear, Paste };

struct WidthCase {
    const char* name;
    Edit edit;
    const char* input;
    bool leave;
    const char* shownAfter;
    short widthAfter;
    bool message;
    // The error number reported, 0 for none.
    int32_t report;
};

void PrintTo(const WidthCase& row, std::ostream* os)
{
    *os << row.name << ": edit " << std::array{"Keys", "Clear", "Paste"}.at(size_t(row.edit)) << ", input "
        << ::testing::PrintToString(row.input) << ", leave " << ::testing::PrintToString(row.leave) << ", shownAfter "
        << ::testing::PrintToString(row.shownAfter) << ", widthAfter " << row.widthAfter << ", message "
        << ::testing::PrintToString(row.message) << ", report " << row.report;
}

class OutlineWidth : public ArtTab, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(OutlineWidth, FollowsTheBoxAndChecksItOnLeaving)
{
    const WidthCase& c = GetParam();
    Element* art = element(qly::kArtText);
    art->let("TextOutlineOnly", true);
    art->let("TextOutlineWidth", QVariant::fromValue<short>(4));
    open(nullptr, art, false);
    QLineEdit* box = dialog->txtOutLine;
    box->setFocus();
    box->selectAll();

    switch (c.edit) {
    case Edit::Keys: QTest::keyClicks(box, QString::fromLatin1(c.input)); break;
    case Edit::Clear: QTest::keyClick(box, Qt::Key_Delete); break;
    case Edit::Paste:
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.input));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    }
    if (c.leave)
        dialog->txtArtPreview->setFocus(Qt::TabFocusReason);

    EXPECT_EQ(box->text(), QString::fromLatin1(c.shownAfter));
    EXPECT_EQ(width(), c.widthAfter);
    ASSERT_EQ(ui.prompts.size(), c.message ? 1 : 0);
    if (c.message) {
        EXPECT_EQ(ui.prompts[0].text, QStringLiteral("You must enter a number for outline width."));
        EXPECT_EQ(ui.prompts[0].style, qly::vbCritical | qly::vbOKOnly);
    }
    ASSERT_EQ(ui.reports.size(), c.report ? 1 : 0);
    if (c.report) {
        EXPECT_EQ(ui.reports[0].number, c.report);
        EXPECT_TRUE(ui.reports[0].function.contains(QStringLiteral("txtOutline_Change"))) << qPrintable(ui.reports[0].function);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, OutlineWidth,
    ::testing::Values(WidthCase{"LettersAreNotTyped", Edit::Keys, "1a2", false, "12", 12, false, 0},
                      WidthCase{"ClearedCountsAsOne", Edit::Clear, "", false, "", 1, false, 0},
                      WidthCase{"LeavingEmptyAsksAndPutsOneBack", Edit::Clear, "", true, "1", 1, true, 0},
                      WidthCase{"LeavingANumberKeepsIt", Edit::Keys, "7", true, "7", 7, false, 0},
                      WidthCase{"PastedWordCountsAsOne", Edit::Paste, "abc", false, "abc", 1, false, 0},
                      WidthCase{"PastedWordAsksOnLeaving", Edit::Paste, "abc", true, "1", 1, true, 0},
                      WidthCase{"PastedOverflowKeepsTheWidth", Edit::Paste, "40000", false, "40000", 4, false, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArtTab, TheWarningCarriesItsOwnTitle)
{
    QString title;
    class TitleRecorder : public qly::Prompter {
    public:
        explicit TitleRecorder(QString& title) : title_(title) {}
        int MsgBox(const QString&, int, const QString& title, QWidget*) override
        {
            title_ = title;
            return qly::vbOK;
        }

    private:
        QString& title_;
    };
    auto previous = qly::setPrompter(std::make_unique<TitleRecorder>(title));
    openNew();
    showArtTab();
    dialog->txtOutLine->setText(QString());
    dialog->txtOutLine_Validate();
    qly::setPrompter(std::move(previous));

    EXPECT_EQ(title, QStringLiteral("Tarvello"));
}

TEST_F(ArtTab, TheFontButtonKeepsTheUnderlineTakenAtLoading)
{
    Element* art = element(qly::kArtText);
    qly::writeMember(*art, "Font.Underline", true);
    open(nullptr, art, false);
    ui.dialogs->font = qly::FontChoice{qlytest::kSerifFamily, false, true, true, 20};
    QTest::mouseClick(dialog->cmdFont, Qt::LeftButton);

    EXPECT_EQ(dialog->lblFonts->text(), qlytest::kSerifFamily);
    EXPECT_EQ(dialog->lblFonts->font().family(), qlytest::kSerifFamily);
    EXPECT_EQ(qly::readMember(*artPreview(), "Font.Name").toString(), qlytest::kSerifFamily);
    EXPECT_EQ(qly::readMember(*artPreview(), "Font.Size").toDouble(), 20.0);
    EXPECT_TRUE(qly::readMember(*artPreview(), "Font.Italic").toBool());
    EXPECT_TRUE(ui.dialogs->fontAsked.underline);
}

TEST_F(ArtTab, TheColourButtonWritesTheFillColour)
{
    openNew();
    showArtTab();
    ui.dialogs->colour = 0x000080FFu;
    QTest::mouseClick(dialog->artSwatch.cmdColor, Qt::LeftButton);

    EXPECT_EQ(artPreview()->get("FillColor").toUInt(), 0x000080FFu);
    EXPECT_EQ(dialog->artSwatch.shown(), 0x000080FFu);
}

struct NumberCase {
    const char* name;
    const char* text;
    std::optional<double> number;
};

void PrintTo(const NumberCase& row, std::ostream* os)
{
    *os << row.name << ": text " << ::testing::PrintToString(row.text) << ", number "
        << ::testing::PrintToString(row.number);
}

class WidthNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(WidthNumbers, AreDecimalNumbersWithBlanksAround)
{
    EXPECT_EQ(qly::outlineWidthNumber(QString::fromLatin1(GetParam().text)), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WidthNumbers,
    ::testing::Values(NumberCase{"Whole", "12", 12}, NumberCase{"BlanksAround", " 7 ", 7},
                      NumberCase{"Decimal", "2.5", 2.5}, NumberCase{"Negative", "-3", -3},
                      NumberCase{"Empty", "", std::nullopt}, NumberCase{"Exponent", "1e3", std::nullopt},
                      NumberCase{"ThousandsComma", "1,000", std::nullopt}, NumberCase{"Letters", "abc", std::nullopt},
                      NumberCase{"NotANumber", "nan", std::nullopt}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

TEST(WidthRounding, RoundsHalfToEvenAndRaisesOverflowPast16Bits)
{
    EXPECT_EQ(qly::outlineWidthOf(2.5), 2);
    EXPECT_EQ(qly::outlineWidthOf(3.5), 4);
    EXPECT_EQ(qly::outlineWidthOf(32767), 32767);
    EXPECT_THROW(qly::outlineWidthOf(32768), vb::Error);
    EXPECT_THROW(qly::outlineWidthOf(*qly::outlineWidthNumber(QString(400, u'9'))), vb::Error);
}

} // namespace
} // namespace dialogtest

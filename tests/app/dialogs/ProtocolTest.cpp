// The element dialog protocol: what the dialogs ask of their document window on OK, Cancel
// and the close box, the activation rule, list selection from code and the list fillers.

#include "DialogFixture.h"

#include "ElementDialog.h"
#include "ListFillers.h"
#include "TestFonts.h"
#include "frmImageRotate.h"
#include "frmShape.h"

#include "objects/Dispatch.h"
#include "objects/ObjectFactory.h"

#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QImage>
#include <QIntValidator>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace dialogtest {
namespace {

using qly::Element;

// Each value selects a branch of the table test. Shape runs against a recording parent, so its
// calls can be checked, while Rotate runs with a null parent and is judged by the picture alone.
enum class Which { Shape, Rotate };
enum class Finish { OK, Cancel, CloseBox };

// One row of the table: which dialog runs, whether its element counts as newly inserted, how the
// user ends it, and the two effects expected. The name becomes the suffix of the test's name, so
// it must be unique and made of letters and digits.
struct ProtocolCase {
    const char* name;
    Which dialog;
    bool isNew;
    Finish finish;
    // The commit's CopyProperties call follows the fill; the new element is unloaded.
    bool commits;
    // True just for a new shape ended by Cancel or the close box. An existing element outlives the
    // dialog however it is ended.
    bool unloads;
};

// googletest finds this overload by argument-dependent lookup and prints the row's name in place
// of the struct's raw bytes.
void PrintTo(const ProtocolCase& row, std::ostream* os)
{
    *os << row.name;
}

// The caller passes the two buttons because the dialogs keep them in differently named arrays,
// cmdChoice and cmdFinish. The close box has no button to click, so close() takes its place.
void finish(QDialog& dialog, Finish how, QPushButton* ok, QPushButton* cancel)
{
    switch (how) {
    case Finish::OK: QTest::mouseClick(ok, Qt::LeftButton); break;
    case Finish::Cancel: QTest::mouseClick(cancel, Qt::LeftButton); break;
    case Finish::CloseBox: dialog.close(); break;
    }
}

class ProtocolTable : public DialogTest, public ::testing::WithParamInterface<ProtocolCase> {};

// Runs the row's dialog with one change made in it, then compares what reached the parent and the
// element. The change is what lets a commit be told from a cancel: a colour for the shape, an
// angle for the picture.
TEST_P(ProtocolTable, CallsTheParentAsTheProtocolSays)
{
    const ProtocolCase& c = GetParam();
    RecordingParent parent(window);
    if (c.dialog == Which::Shape) {
        Element* shape = load(qly::kShape);
        // Read now because the dialog may have the shape unloaded. The survival check further down
        // goes by this index and not through the element pointer.
        const int16_t index = shape->Index();
        // The start size is not square and differs from the 2775 by 2775 expected after a new
        // shape's OK, so both a missing and an unwanted size change show up.
        shape->Move(90, 90, 1200, 600);
        shape->let("ForeColor", 0x00FF0000u);
        Element* preview = nullptr;
        runDialog<qly::frmShape>({qly::ElementDialogKind::Shape, shape, nullptr, &parent, c.isNew},
                                 [&](qly::frmShape& dialog) {
                                     // Kept because the dialog variable is out of reach once the
                                     // run ends. Afterwards the pointer serves only as an address
                                     // in the expected calls.
                                     preview = dialog.lumPreviewShape;
                                     // The answer has to be in place before the click, because the
                                     // click is what asks the backend for a colour.
                                     ui.dialogs->colour = 0x0000FF00u;
                                     QTest::mouseClick(dialog.swatches[0].cmdColor, Qt::LeftButton);
                                     finish(dialog, c.finish, dialog.cmdChoice[0], dialog.cmdChoice[1]);
                                 });
        settle();

        // Every ending starts with one fill from the element to the preview. A commit adds one
        // copy the other way, and its fourth flag follows isNew: ShapeNewOk expects {preview,
        // shape, false, true, false}. Comparing the whole list also pins the order and catches an
        // extra fill.
        QList<CopyCall> expected{{shape, preview, false, false, false}};
        if (c.commits)
            expected.append({preview, shape, false, c.isNew, false});
        EXPECT_EQ(parent.copies, expected);
        EXPECT_EQ(parent.unloaded, c.unloads ? QList<Element*>{shape} : QList<Element*>{});
        EXPECT_EQ(qly::ElementSurvived(window->lumShape, index), !c.unloads);
        // An unloaded shape must not be read any more, so its properties are looked at only in the
        // rows that keep it.
        if (!c.unloads) {
            EXPECT_EQ(shape->get("ForeColor").toUInt(), c.commits ? 0x0000FF00u : 0x00FF0000u);
            // With OK a new shape ends at 2775 by 2775, while an existing one takes the new colour
            // but stays at 1200 by 600. Without a commit the size set above remains.
            EXPECT_EQ(shape->Width(), c.commits && c.isNew ? 2775.0f : 1200.0f);
            EXPECT_EQ(shape->Height(), c.commits && c.isNew ? 2775.0f : 600.0f);
        }
    } else {
        // With no parent given there are no recorded calls to compare, so the picture's own
        // RotationAngle tells whether the dialog committed.
        Element* image = picture(false);
        runDialog<qly::frmImageRotate>({qly::ElementDialogKind::Rotate, image, nullptr, nullptr, false},
                                       [&](qly::frmImageRotate& dialog) {
                                           // This option stands for 180 degrees: OK must leave 180
                                           // on the picture, and the two other endings must leave
                                           // 0.
                                           press(dialog.optRotate[2]);
                                           finish(dialog, c.finish, dialog.cmdFinish[0], dialog.cmdFinish[1]);
                                       });

        EXPECT_EQ(image->get("RotationAngle").toInt(), c.commits ? 180 : 0);
        EXPECT_TRUE(qly::ElementSurvived(window->lumImage, image->Index()));
    }
    EXPECT_TRUE(ui.reports.isEmpty());
}

// The rotate dialog is only ever given an existing picture.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, ProtocolTable,
    ::testing::Values(ProtocolCase{"ShapeNewOk", Which::Shape, true, Finish::OK, true, false},
                      ProtocolCase{"ShapeNewCancel", Which::Shape, true, Finish::Cancel, false, true},
                      ProtocolCase{"ShapeNewCloseBox", Which::Shape, true, Finish::CloseBox, false, true},
                      ProtocolCase{"ShapeExistingOk", Which::Shape, false, Finish::OK, true, false},
                      ProtocolCase{"ShapeExistingCancel", Which::Shape, false, Finish::Cancel, false, false},
                      ProtocolCase{"ShapeExistingCloseBox", Which::Shape, false, Finish::CloseBox, false, false},
                      ProtocolCase{"RotateOk", Which::Rotate, false, Finish::OK, true, false},
                      ProtocolCase{"RotateCancel", Which::Rotate, false, Finish::Cancel, false, false},
                      ProtocolCase{"RotateCloseBox", Which::Rotate, false, Finish::CloseBox, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Changes several properties in the dialog, cancels, and compares the element with a snapshot
// taken before the dialog opened. Because of that timing, a change made by the dialog's opening
// fill would be caught as well.
TEST_F(DialogTest, CancelOnAnExistingElementLeavesEveryPropertyAsItWas)
{
    RecordingParent parent(window);
    Element* shape = load(qly::kShape);
    shape->Move(300, 400, 1500, 900);
    shape->let("ForeFillStyle", 1);
    shape->let("ForeGradientStyle", 5);
    const QVariantList before = snapshot(*shape);

    auto dialog = openShape(shape, parent);
    userChooses(dialog->cboShape, 7);
    ui.dialogs->colour = 0x00123456u;
    QTest::mouseClick(dialog->swatches[1].cmdColor, Qt::LeftButton);
    userChooses(dialog->cboGradStyle, 14);
    userChooses(dialog->cboStyle, 2);
    // Proves that the edits did reach the preview. Without this, the comparison after Cancel would
    // also pass if the choices had had no effect at all.
    ASSERT_EQ(dialog->lumPreviewShape->get("Shape").toInt(), 7);
    QTest::mouseClick(dialog->cmdChoice[1], Qt::LeftButton);
    settle();

    EXPECT_EQ(snapshot(*shape), before);
    EXPECT_TRUE(parent.unloaded.isEmpty());
}

// Picks a colour in a real modal window of its own, as the colour dialog does.
class ModalPicker : public qly::DialogBackend {
public:
    // The answer is fixed at construction, so each pick made through this backend gives the same
    // colour.
    explicit ModalPicker(uint32_t answer) : answer_(answer) {}
    bool chooseColor(uint32_t& colour, QWidget* parent) override
    {
        QDialog picker(parent);
        picker.setWindowModality(Qt::ApplicationModal);
        // The timer is armed before exec() because exec() blocks until the window closes. It fires
        // inside the nested event loop 20 ms later, and having the picker as its context ties it
        // to the picker's lifetime.
        QTimer::singleShot(20, &picker, &QDialog::accept);
        picker.exec();
        colour = answer_;
        return true;
    }
    // The remaining choosers report that nothing was chosen; the tests here use only the colour.
    bool chooseFont(qly::FontChoice&, QWidget*) override { return false; }
    bool chooseOpenFile(const QString&, const QString&, QString&, QWidget*) override { return false; }
    bool chooseSaveFile(const QString&, const QString&, QString&, QWidget*) override { return false; }

private:
    uint32_t answer_;
};

// Opens a shape dialog on a blue element, 0x00FF0000, with a picker that answers red, 0x000000FF.
// The two colours tell the states apart: red means the pick is still there, blue means the preview
// was filled again from the element.
class ActivationTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Swapped in after the base fixture is set up, and the replaced backend is kept so that
        // TearDown can put it back before the base fixture is torn down.
        previous_ = qly::setDialogBackend(std::make_unique<ModalPicker>(0x000000FFu));
        shape = load(qly::kShape);
        shape->let("ForeColor", 0x00FF0000u);
        dialog = openShape(shape, parent);
    }
    void TearDown() override
    {
        // The dialog goes first, while the backend, the parent and the base fixture it was opened
        // with are still in place.
        dialog.reset();
        qly::setDialogBackend(std::move(previous_));
        DialogTest::TearDown();
    }

    // Reads the preview, not the element: until OK a picked colour exists only in the dialog.
    uint32_t previewColour() const { return dialog->lumPreviewShape->get("ForeColor").toUInt(); }

    RecordingParent parent{window};
    Element* shape = nullptr;
    std::unique_ptr<qly::frmShape> dialog;

private:
    std::unique_ptr<qly::DialogBackend> previous_;
};

// The picker is a real modal window, so its closing activates the dialog again. That activation
// must not repeat the fill, which would replace the red just picked with the element's blue.
TEST_F(ActivationTest, AColourPickedInAModalWindowSurvivesTheWindowClosingOverTheDialog)
{
    QTest::mouseClick(dialog->swatches[0].cmdColor, Qt::LeftButton);
    settle();

    // The single copy is the fill made when the dialog opened.
    EXPECT_EQ(parent.copies.size(), 1) << "the dialog filled its preview again";
    EXPECT_EQ(previewColour(), 0x000000FFu);
    EXPECT_EQ(dialog->swatches[0].shown(), 0x000000FFu);
    // Red is the low byte of an OLE colour: the preview shows pure red.
    const QWidget* control = dialog->lumPreviewShape->control();
    // The cast is needed because QWidget::grab() is not a const function.
    const QImage shown = const_cast<QWidget*>(control)->grab().toImage();
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), qRgb(255, 0, 0));

    // OK has to carry the colour on to the element, which shows that the preview held the real
    // value and not just a painted one.
    QTest::mouseClick(dialog->cmdChoice[0], Qt::LeftButton);
    EXPECT_EQ(shape->get("ForeColor").toUInt(), 0x000000FFu);
}

// The counterpart of the test above: after an error dialog the activation does fill the preview
// again, so the uncommitted red gives way to the element's blue and a second copy is recorded.
TEST_F(ActivationTest, TheErrorDialogClosingOverTheDialogFillsItAgainFromTheElement)
{
    QTest::mouseClick(dialog->swatches[0].cmdColor, Qt::LeftButton);
    settle();
    // Makes sure the pick took effect first; otherwise the blue expected at the end would prove
    // nothing.
    ASSERT_EQ(previewColour(), 0x000000FFu);

    qly::ShowError(vb::Error(5, QStringLiteral("Invalid procedure call or argument")));
    settle();

    ASSERT_EQ(ui.reports.size(), 1);
    EXPECT_EQ(parent.copies.size(), 2);
    EXPECT_EQ(previewColour(), 0x00FF0000u);
    EXPECT_EQ(dialog->swatches[0].shown(), 0x00FF0000u);
}

// A window whose copy fails, so the dialog's activation reports an error.
class FailingParent : public qly::DialogParentForm {
public:
    void CopyProperties(QObject*, QObject*, bool, bool, bool) override
    {
        // Counted before the throw, since nothing after it would run.
        ++calls;
        throw vb::Error(5, QStringLiteral("Invalid procedure call or argument"));
    }
    void UnloadElement(Element*) override {}
    int calls = 0;
};

// A closing error dialog makes the shape dialog fill itself again, as the test before shows. If
// the fill itself is what fails, that would lead to another error, another activation and so on.
// One report and one call to the parent show that the chain stops.
TEST_F(DialogTest, AFailingActivationIsReportedOnceNotOverAndOver)
{
    FailingParent parent;
    auto dialog = openShape(load(qly::kShape), parent);
    settle();

    ASSERT_EQ(ui.reports.size(), 1);
    EXPECT_EQ(ui.reports[0].function, QStringLiteral("Form_Activate"));
    EXPECT_EQ(ui.reports[0].source, QStringLiteral("frmShape"));
    EXPECT_EQ(parent.calls, 1);
}

// Listens to activated, which stands for a user's choice, and not to currentIndexChanged, which
// stays silent when the index does not change. The first call moves the list from entry 0 to 1,
// the second finds 1 selected already, and both must be heard.
TEST(ClickListEntry, RunsTheClickHandlerAlsoWhenTheEntryIsSelectedAlready)
{
    QComboBox list;
    list.addItems({"a", "b"});
    QList<int> clicks;
    QObject::connect(&list, &QComboBox::activated, [&](int index) { clicks.append(index); });

    qly::ClickListEntry(&list, 1);
    qly::ClickListEntry(&list, 1);
    EXPECT_EQ(clicks, QList<int>({1, 1}));
    EXPECT_EQ(list.currentIndex(), 1);

    try {
        // The list has entries 0 and 1, so 2 is the first position past its end and must raise
        // error 380.
        qly::ClickListEntry(&list, 2);
        ADD_FAILURE() << "a position outside the list was accepted";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), 380);
    }
    // This variant takes a position outside the list without an error: it returns false, clears
    // the selection and runs no click handler, so the count of clicks stays at 2.
    EXPECT_FALSE(qly::ClickListedEntry(&list, 5));
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(clicks.size(), 2);
}

// Copies shape 7 in two hops, first from the element's control to the preview's, then from the
// preview to a control that has no Element around it. Finding 7 at the end proves both hops.
TEST_F(DialogTest, CopyPropertiesTakesPreviewsAndBareControls)
{
    Element* shape = load(qly::kShape);
    shape->let("Shape", 7);
    qly::frmShape dialog;
    Element* preview = dialog.lumPreviewShape;

    window->CopyProperties(shape->control(), preview->control(), false, false, false);
    EXPECT_EQ(preview->get("Shape").toInt(), 7);

    // Read back through objects::get because there is no Element here to ask.
    QWidget* bare = objects::createObject(qly::progIdOf(qly::kShape), &dialog);
    window->CopyProperties(preview, bare, false, false, false);
    EXPECT_EQ(objects::get(bare, "Shape").toInt(), 7);
    EXPECT_TRUE(ui.reports.isEmpty());

    QObject notAnElement;
    // An object that is no element at all must end in one report with number 91, and no exception
    // may leave the call.
    window->CopyProperties(&notAnElement, preview, false, false, false);
    ASSERT_EQ(ui.reports.size(), 1);
    EXPECT_EQ(ui.reports[0].number, 91);
}

// The font tests run the system's own font dialog on a text preview; each answers the dialog
// once it shows.
class RealFontDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        previous_ = qly::setDialogBackend(std::make_unique<qly::QtDialogBackend>());
        // The preview sits on a plain widget of the fixture, so these tests need neither an
        // element dialog nor a document element.
        preview = qly::MakePreview(qly::kText, &holder_, 0, 0, 3000, 600);
    }
    void TearDown() override
    {
        qly::setDialogBackend(std::move(previous_));
        DialogTest::TearDown();
    }

    // Opens the font dialog on the preview; answer closes it (by default OK without a change).
    void pickFont(std::function<void(QFontDialog&)> answer = [](QFontDialog& dialog) { dialog.accept(); })
    {
        // Armed before PickFont, which does not return until the font dialog is closed. The answer
        // runs only if a QFontDialog is the active modal window when the timer fires.
        QTimer::singleShot(50, [answer] {
            if (auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget()))
                answer(*dialog);
        });
        qly::CommonDialog cdlFont;
        qly::PickFont(cdlFont, *preview);
    }

    Element* preview = nullptr;

private:
    QWidget holder_;
    std::unique_ptr<qly::DialogBackend> previous_;
};

// Only part of the dialog's answer is taken over. The size of 17 arrives, but the underline
// cleared in the dialog stays set on the preview, and the strikeout set there does not come
// through.
TEST_F(RealFontDialogTest, AnswersThePreviewButItsUnderlinePassesThrough)
{
    qly::writeMember(*preview, "Font.Underline", true);
    pickFont([](QFontDialog& dialog) {
        QFont chosen = dialog.currentFont();
        chosen.setPointSize(17);
        chosen.setUnderline(false);
        chosen.setStrikeOut(true);
        dialog.setCurrentFont(chosen);
        dialog.accept();
    });

    EXPECT_EQ(qly::readMember(*preview, "Font.Size").toDouble(), 17.0);
    EXPECT_TRUE(qly::readMember(*preview, "Font.Underline").toBool());
    EXPECT_FALSE(qly::readMember(*preview, "Font.Strikethrough").toBool());
    EXPECT_TRUE(ui.reports.isEmpty());
}

// Qt's size box takes any size typed in up to 512 points; the size the dialog hands back is
// kept to the largest a text may have.
TEST_F(RealFontDialogTest, ASizeTypedAboveTheLargestIsKeptToIt)
{
    // Shows that the size box was found and accepted the text, so a wrong size below can't be
    // mistaken for a failure to type.
    bool typed = false;
    pickFont([&typed](QFontDialog& dialog) {
        for (QLineEdit* box : dialog.findChildren<QLineEdit*>()) {
            // The dialog has several line edits; the size box is recognised by its integer
            // validator.
            if (!qobject_cast<const QIntValidator*>(box->validator()))
                continue;
            // Selecting the old text first makes the typed digits replace it instead of being
            // added to it.
            box->selectAll();
            QTest::keyClicks(box, "500");
            typed = box->text() == "500";
        }
        dialog.accept();
    });
    ASSERT_TRUE(typed);
    // The 500 typed is within what the box accepts, so the cut to 400 must come from the code that
    // takes the dialog's answer.
    EXPECT_EQ(qly::readMember(*preview, "Font.Size").toDouble(), 400.0);
    EXPECT_TRUE(ui.reports.isEmpty());
}

// The test fonts under a family name of their own whose first style is the bold one, as
// families often list theirs; the upright style is named "Book", not "Regular".
QString boldFirstFamily()
{
    // The static makes the fonts load once per process, however many tests ask for them. A failure
    // is remembered too, as an empty name, which is why callers assert that the name is not empty.
    static const QString family = [] {
        // The new name must be as long as the one it replaces. A font file finds its tables and
        // names by stored offsets and lengths, which a longer or shorter name would put out of
        // step.
        const QString renamed = QStringLiteral("DejaVu Sanz");
        // The bold file is registered first so that its style is listed first;
        // StartsAtTheElementsStyle checks that this holds.
        for (const char* file : {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"}) {
            QFile font(QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QLatin1String(file));
            if (!font.open(QIODevice::ReadOnly))
                return QString();
            QByteArray data = font.readAll();
            // The name table holds the family in one-byte and in big-endian two-byte text.
            const auto wide = [](const QString& text) {
                // A zero high byte is enough because the names are plain ASCII: D, 0x44, becomes
                // the bytes 00 44.
                QByteArray bytes;
                for (QChar c : text)
                    bytes.append('\0').append(char(c.unicode()));
                return bytes;
            };
            data.replace(qlytest::kSansFamily.toLatin1(), renamed.toLatin1())
                .replace(wide(qlytest::kSansFamily), wide(renamed));
            if (QFontDatabase::addApplicationFontFromData(data) < 0)
                return QString();
        }
        return renamed;
    }();
    return family;
}

// The dialog opens at the element's own style, so OK without a change keeps bold, italic and a
// size between whole points as they were, also where the upright style is not the family's
// first.
TEST_F(RealFontDialogTest, StartsAtTheElementsStyle)
{
    const QString family = boldFirstFamily();
    ASSERT_FALSE(family.isEmpty());
    // Without the bold style in first place the upright round would not test anything special, so
    // the test stops here if the order differs.
    ASSERT_EQ(QFontDatabase::styles(family).value(0), "Bold");
    qly::writeMember(*preview, "Font.Name", family);
    qly::writeMember(*preview, "Font.Size", 8.25); // shown by the dialog as 8
    // The upright round is the harder one: a dialog that fell back to the family's first style
    // would hand back bold. The size must return as 8.25 both times, although the dialog shows 8.
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "upright");
        qly::writeMember(*preview, "Font.Bold", bold);
        qly::writeMember(*preview, "Font.Italic", false);
        pickFont();
        EXPECT_EQ(qly::readMember(*preview, "Font.Name").toString(), family);
        EXPECT_EQ(qly::readMember(*preview, "Font.Bold").toBool(), bold);
        EXPECT_FALSE(qly::readMember(*preview, "Font.Italic").toBool());
        EXPECT_DOUBLE_EQ(qly::readMember(*preview, "Font.Size").toDouble(), 8.25);
    }
    EXPECT_TRUE(ui.reports.isEmpty());
}

// A family this system does not have shows as the family standing in for it; OK without a
// change keeps the name the element had.
TEST_F(RealFontDialogTest, KeepsAFamilyTheSystemStandsInFor)
{
    const QString missing = QStringLiteral("Quillory Missing Sans");
    ASSERT_FALSE(QFontDatabase::families().contains(missing));
    qly::writeMember(*preview, "Font.Name", missing);
    pickFont();

    EXPECT_EQ(qly::readMember(*preview, "Font.Name").toString(), missing);
    EXPECT_TRUE(ui.reports.isEmpty());
}

// Choosing another family in the dialog keeps the upright style the font had, also where the
// family lists its bold style first and names its upright one "Book", not "Regular".
TEST_F(RealFontDialogTest, KeepsTheStyleWhenTheFamilyChanges)
{
    const QString family = boldFirstFamily();
    ASSERT_FALSE(family.isEmpty());
    // The start is another family in its upright style, so both the change of name and the kept
    // style can be seen.
    qly::writeMember(*preview, "Font.Name", qlytest::kSerifFamily);
    qly::writeMember(*preview, "Font.Bold", false);
    qly::writeMember(*preview, "Font.Italic", false);
    pickFont([family](QFontDialog& dialog) {
        // The family list is the dialog's first list; highlighting a family is what a click does.
        auto* families = dialog.findChild<QListView*>();
        // Searches from the first row for one exact match. If the family isn't listed, nothing is
        // highlighted and the name check at the end fails.
        const QModelIndexList found = families->model()->match(families->model()->index(0, 0), Qt::DisplayRole,
                                                                family, 1, Qt::MatchExactly);
        if (!found.isEmpty())
            families->setCurrentIndex(found.constFirst());
        // Accepting is put off by 50 ms so that the dialog's event loop can handle the new family
        // before the dialog closes.
        QTimer::singleShot(50, &dialog, &QDialog::accept);
    });

    EXPECT_EQ(qly::readMember(*preview, "Font.Name").toString(), family);
    EXPECT_FALSE(qly::readMember(*preview, "Font.Bold").toBool());
    EXPECT_FALSE(qly::readMember(*preview, "Font.Italic").toBool());
    EXPECT_TRUE(ui.reports.isEmpty());
}

// One row: a filler, the number of entries it must add, and the caption expected at one position.
// Positions count from 0, so the last of 20 gradients is at 19 and the last of 16 shapes at 15.
struct FillerCase {
    const char* name;
    void (*fill)(QComboBox*);
    int count;
    int position;
    const char* caption;
};

void PrintTo(const FillerCase& row, std::ostream* os)
{
    *os << row.name;
}

class ListFillers : public ::testing::TestWithParam<FillerCase> {};

TEST_P(ListFillers, PutEachCaptionAtItsCodeAndSelectNothing)
{
    const FillerCase& c = GetParam();
    QComboBox list;
    c.fill(&list);
    EXPECT_EQ(list.count(), c.count);
    EXPECT_EQ(list.itemText(c.position), QString::fromLatin1(c.caption));
    // A QComboBox selects its first entry by itself when an empty list is filled, so the filler
    // has to clear the selection afterwards for this to hold.
    EXPECT_EQ(list.currentIndex(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListFillers,
    ::testing::Values(FillerCase{"GradientFirst", qly::LoadGradientCombo, 20, 0, "Left To Right"},
                      FillerCase{"GradientLowerCaseTo", qly::LoadGradientCombo, 20, 12,
                                 "Diagonal Top Right/Bottom Left to Center"},
                      FillerCase{"GradientLast", qly::LoadGradientCombo, 20, 19, "Center To Top/Bottom"},
                      FillerCase{"ShapeFirst", qly::LoadShapeCombo, 16, 0, "Rectangle"},
                      FillerCase{"ShapeLast", qly::LoadShapeCombo, 16, 15, "Hexagon"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dialogtest

/*
 * Checks what inserting an element does to the document: the dialog it opens, the members it
 * loads, the stacking order, selection, undo record and changed mark. Most tests replace the
 * element dialogs with a scripted runner, which notes each request and then commits, cancels or
 * throws, so that Insert runs through without a user. The same fixture fills the stacking list to
 * test the element limit on every road that adds one. The last suite leaves the real runner in
 * place and clicks a button of the real shape dialog.
 */
#include "CommandsFixture.h"

#include "ButtonStorage.h"
#include "DialogParentForm.h"
#include "ElementDialogs.h"
#include "frmMain.h"
#include "frmShape.h"

#include "TestFonts.h"
#include "runtime/RuntimeError.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

using qly::Element;
using qly::ElementDialogKind;
using qly::ElementDialogRequest;

// What the user does in the dialog: commit a look into the element (the other text member is
// then unloaded, as the text dialog keeps one), cancel, or the dialog fails.
enum class Answer { Cancel, Commit, Fail };

// Answers element dialogs as the dialogs do and records what each was handed.
class ScriptedElementDialogs : public qly::ElementDialogRunner {
public:
    // What the element looked like as the dialog opened. Text, font and visibility are read before
    // the answer is played, because a cancel unloads the element and a commit may change it.
    struct Seen {
        ElementDialogRequest request;
        QString text;
        QString fontName;
        bool visible = true;
    };

    void ShowModal(const ElementDialogRequest& request) override
    {
        Seen seen{request, {}, {}, request.element->Visible()};
        if (request.dialog == ElementDialogKind::Text) {
            seen.text = request.element->get("Text").toString();
            seen.fontName = qly::readMember(*request.element, "Font.Name").toString();
        }
        this->seen.append(seen);
        switch (answer) {
        // Throws with the members still loaded, so cleaning them up is left to Insert.
        case Answer::Fail:
            throw vb::Error(vb::kInvalidProcedureCall, QStringLiteral("The dialog failed."));
        case Answer::Cancel:
            request.parentForm->UnloadElement(request.element);
            request.parentForm->UnloadElement(request.artText);
            return;
        case Answer::Commit:
            // A text request carries two candidates, a styled text in element and an art text in
            // artText, and just one survives a commit. The other kinds have no artText, so
            // keepArtText may be set only for a text insert.
            Element* kept = keepArtText ? request.artText.data() : request.element.data();
            if (request.artText)
                request.parentForm->UnloadElement(keepArtText ? request.element.data() : request.artText.data());
            commit(*kept);
            return;
        }
    }

    Answer answer = Answer::Commit;
    bool keepArtText = false;
    // Runs on the surviving element, in place of the user's edits; by default it changes nothing.
    std::function<void(Element&)> commit = [](Element&) {};
    QList<Seen> seen;
};

class Inserting : public apptest::CommandsTest {
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        auto scripted = std::make_unique<ScriptedElementDialogs>();
        // The runner is handed over on the next line; this plain pointer stays usable until
        // TearDown puts the previous runner back.
        dialogs = scripted.get();
        previous_ = qly::setElementDialogRunner(std::move(scripted));
        existing = addElement(*window, qly::kShape, 1200, 900, 600, 600);
        document().setSelectedControl(existing);
        // Records the selected shape for undo, which gives UndoType the known value kShape.
        // Together with the cleared changed mark this is the baseline that expectUnchanged
        // compares with.
        document().UndoCollectInfo();
        document().setIsDirty(false);
    }

    void TearDown() override
    {
        qly::setElementDialogRunner(std::move(previous_));
        CommandsTest::TearDown();
    }

    // The upper bounds of the four arrays.
    QList<int16_t> upperBounds() const
    {
        // A member that was loaded and not unloaded again shows as a higher bound, even if it
        // never reached the stacking list.
        return {window->lumImage.UBound(), window->lumShape.UBound(), window->lumText.UBound(),
                window->lumCurvix.UBound()};
    }

    void expectUnchanged(const QList<int16_t>& bounds)
    {
        EXPECT_EQ(upperBounds(), bounds);
        EXPECT_EQ(document().SelectedControl(), existing);
        EXPECT_FALSE(document().IsDirty());
        EXPECT_EQ(document().UndoType, qly::kShape);
        EXPECT_EQ(document().ZOrderList(), QList<QPointer<Element>>{existing});
    }

    ScriptedElementDialogs* dialogs = nullptr;
    Element* existing = nullptr;

private:
    std::unique_ptr<qly::ElementDialogRunner> previous_;
};

struct InsertCase {
    const char* name;
    // The type passed to Insert. It can differ from made: art text is also asked for as kText, and
    // the choice falls in the dialog.
    int32_t type;
    ElementDialogKind dialog;
    qly::ElementKind made;
};

void PrintTo(const InsertCase& row, std::ostream* os)
{
    *os << row.name << ": type " << row.type << ", dialog " << int(row.dialog) << ", made " << row.made;
}

class InsertKinds : public Inserting, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertKinds, CancelledChangesNothing)
{
    dialogs->answer = Answer::Cancel;
    // Taken before the insert, since the dialog's members are loaded during it.
    const QList<int16_t> bounds = upperBounds();
    document().Insert(GetParam().type);
    ASSERT_EQ(dialogs->seen.size(), 1);
    EXPECT_EQ(dialogs->seen.at(0).request.dialog, GetParam().dialog);
    expectUnchanged(bounds);
    EXPECT_TRUE(ui.reports.isEmpty());
}

// A dialog that fails leaves no member it was given behind for a save to write.
TEST_P(InsertKinds, FailedDialogLeavesNoMemberBehind)
{
    dialogs->answer = Answer::Fail;
    const QList<int16_t> bounds = upperBounds();
    document().Insert(GetParam().type);
    // The error does not leave Insert: it is reported once, under that procedure's name.
    EXPECT_EQ(reportedProcedures(), QStringList{"Insert"});
    expectUnchanged(bounds);
}

TEST_P(InsertKinds, ConfirmedGoesInFrontSelectedAndUndoRemovesItOnce)
{
    makePicture(dir.filePath("chosen.bmp"), 40, 20);
    dialogs->keepArtText = GetParam().made == qly::kArtText;
    dialogs->commit = [&](Element& element) {
        if (element.kind() == qly::kPicture) {
            element.let("FilePath", dir.path() + "/");
            element.let("FileName", "chosen.bmp");
        }
        // Moved well away from the corner, so that finding the element at 90, 90 afterwards shows
        // that Insert placed it after the dialog.
        element.Move(2000, 2000, 900, 450);
    };

    document().Insert(GetParam().type);

    const ScriptedElementDialogs::Seen& seen = dialogs->seen.at(0);
    EXPECT_TRUE(seen.request.isNew);
    EXPECT_EQ(seen.request.parentForm, static_cast<qly::DialogParentForm*>(window));
    // The element is still hidden while its dialog is open and is shown only once confirmed.
    EXPECT_FALSE(seen.visible);
    // A QPointer turns null when its element is destroyed, which is how the undo below is seen to
    // have removed it.
    QPointer<Element> inserted = document().SelectedControl();
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(inserted->kind(), GetParam().made);
    // The front element comes first in the list.
    EXPECT_EQ(document().ZOrderList(), (QList<QPointer<Element>>{inserted, existing}));
    EXPECT_EQ(inserted->Left(), 90);
    EXPECT_EQ(inserted->Top(), 90);
    EXPECT_TRUE(inserted->Visible());
    EXPECT_TRUE(gripsShown());
    EXPECT_EQ(document().UndoType, 6);
    EXPECT_EQ(document().UndoElement, inserted);
    EXPECT_TRUE(document().IsDirty());
    // The text dialog's other member is gone.
    EXPECT_EQ(window->lumText.elements().size() + window->lumCurvix.elements().size(),
              GetParam().type == qly::kText ? 1 : 0);

    document().Undo();
    settle();
    EXPECT_TRUE(inserted.isNull());
    EXPECT_EQ(document().ZOrderList(), QList<QPointer<Element>>{existing});
    EXPECT_EQ(document().SelectedControl(), nullptr);
    EXPECT_EQ(document().UndoType, 6);

    // UndoType is still 6 after the first undo, so a second one runs with the element already
    // gone. It must leave the other shape alone and report no error, though it marks the document
    // changed.
    document().setIsDirty(false);
    document().Undo();
    EXPECT_EQ(document().ZOrderList(), QList<QPointer<Element>>{existing});
    EXPECT_TRUE(document().IsDirty());
    EXPECT_TRUE(ui.reports.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, InsertKinds, ::testing::Values(
    InsertCase{"Picture", qly::kPicture, ElementDialogKind::PictureFile, qly::kPicture},
    InsertCase{"Shape", qly::kShape, ElementDialogKind::Shape, qly::kShape},
    InsertCase{"StyledText", qly::kText, ElementDialogKind::Text, qly::kText},
    InsertCase{"ArtText", qly::kText, ElementDialogKind::Text, qly::kArtText}),
    [](const auto& info) { return std::string(info.param.name); });

// Each road that adds an element stops at the most elements a button holds, says so and
// adds nothing; one element fewer and it adds again.
struct FullCase {
    const char* name;
    std::function<void(qly::clsButton&)> add;
};

void PrintTo(const FullCase& row, std::ostream* os)
{
    *os << row.name;
}

class FullButton : public Inserting, public ::testing::WithParamInterface<FullCase> {
protected:
    // The stacking list made full without the cost of so many widgets: it counts entries.
    void fillTo(int count)
    {
        // One entry is already in the list, so count - 1 more make it full: 1 + 9999 = 10000. All
        // of them point to the same shape.
        qly::ButtonStorage::takeStackingOrder(document(), QList<Element*>(count - 1, existing));
        ASSERT_EQ(document().ZOrderList().size(), count);
    }
};

TEST_P(FullButton, AddsNothingAndSaysSo)
{
    // Gives Paste something to add; the other roads do not need it.
    document().Copy();
    document().setSelectedControl(existing);
    fillTo(qly::clsButton::kMaxElements);
    const QList<int16_t> bounds = upperBounds();
    GetParam().add(document());
    settle();
    // The limit is tested before a dialog opens, so the user does not fill one in for nothing.
    EXPECT_TRUE(dialogs->seen.isEmpty());
    EXPECT_EQ(upperBounds(), bounds);
    EXPECT_EQ(document().ZOrderList().size(), qly::clsButton::kMaxElements);
    ASSERT_EQ(ui.prompts.size(), 1);
    EXPECT_EQ(ui.prompts.at(0).text,
              "A button can hold at most 10000 elements. Delete an element before adding another.");
    EXPECT_TRUE(ui.reports.isEmpty());
}

// Starts at 9999 entries, so the added element is number 10000: the limit itself is still allowed,
// without a prompt.
TEST_P(FullButton, AddsBelowTheLimit)
{
    document().Copy();
    document().setSelectedControl(existing);
    fillTo(qly::clsButton::kMaxElements - 1);
    GetParam().add(document());
    settle();
    EXPECT_EQ(document().ZOrderList().size(), qly::clsButton::kMaxElements);
    EXPECT_TRUE(ui.prompts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Roads, FullButton, ::testing::Values(
    FullCase{"Insert", [](qly::clsButton& d) { d.Insert(qly::kShape); }},
    FullCase{"Paste", [](qly::clsButton& d) { d.Paste(); }},
    FullCase{"Duplicate", [](qly::clsButton& d) { d.Duplicate(); }},
    FullCase{"Scan", [](qly::clsButton& d) { d.Scan(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Undo makes a removed element again, so it too stops at the limit.
TEST_F(Inserting, UndoingACutIntoAFullButtonAddsNothingAndSaysSo)
{
    // A second shape that outlasts the cut. It is the one entry left in the list and supplies the
    // 9999 copies that fill it up again.
    Element* kept = addElement(*window, qly::kShape, 0, 0, 300, 300);
    document().setSelectedControl(existing);
    document().Cut();
    settle();
    qly::ButtonStorage::takeStackingOrder(document(), QList<Element*>(qly::clsButton::kMaxElements - 1, kept));
    ASSERT_EQ(document().ZOrderList().size(), qly::clsButton::kMaxElements);
    document().Undo();
    settle();
    EXPECT_EQ(document().ZOrderList().size(), qly::clsButton::kMaxElements);
    // Only the kept shape is loaded, so the cut one was not made again outside the list either.
    EXPECT_EQ(window->lumShape.elements().size(), 1);
    ASSERT_EQ(ui.prompts.size(), 1);
    EXPECT_TRUE(ui.prompts.at(0).text.startsWith("A button can hold at most 10000 elements."));
}

TEST_F(Inserting, OtherKindsOpenNoDialog)
{
    for (int32_t type : {0, 4, 5})
        document().Insert(type);
    EXPECT_TRUE(dialogs->seen.isEmpty());
    expectUnchanged(upperBounds());
}

TEST_F(Inserting, PictureDialogTicksLockAspectRatioWhenTheDocumentLocksIt)
{
    // With a cancel no picture stays behind, so the two requests differ only in the document's
    // lock.
    dialogs->answer = Answer::Cancel;
    document().Insert(qly::kPicture);
    document().setLockAspectRatio(true);
    document().Insert(qly::kPicture);
    ASSERT_EQ(dialogs->seen.size(), 2);
    EXPECT_FALSE(dialogs->seen.at(0).request.lockAspectRatio);
    EXPECT_TRUE(dialogs->seen.at(1).request.lockAspectRatio);
}

TEST_F(Inserting, NewStyledTextStartsEmptyInTheFontBoxFont)
{
    qly::frmMain main;
    // Insert takes the font for a new text from the main window's font box, so the box needs a
    // known family before the call.
    main.cboFontName->addItem(qlytest::kSerifFamily);
    main.cboFontName->setCurrentText(qlytest::kSerifFamily);
    dialogs->answer = Answer::Cancel;
    document().Insert(qly::kText);
    ASSERT_EQ(dialogs->seen.size(), 1);
    EXPECT_EQ(dialogs->seen.at(0).text, QString());
    EXPECT_EQ(dialogs->seen.at(0).fontName, qlytest::kSerifFamily);
    EXPECT_NE(dialogs->seen.at(0).request.artText, nullptr);
}

struct TextSizeCase {
    const char* name;
    bool artText;
    short shape;
    float height;
};

void PrintTo(const TextSizeCase& row, std::ostream* os)
{
    *os << row.name << ": artText " << ::testing::PrintToString(row.artText) << ", shape " << row.shape << ", height "
        << row.height;
}

// The commit leaves the element at 450 by 450, so the expected sizes can only come from Insert
// after the dialog has closed. Styled text and envelopes become 3000 by 1000, half circles 3000 by
// 3000.
class InsertedTextSize : public Inserting, public ::testing::WithParamInterface<TextSizeCase> {};

TEST_P(InsertedTextSize, IsSetAfterTheDialog)
{
    dialogs->keepArtText = GetParam().artText;
    dialogs->commit = [&](Element& element) {
        if (GetParam().artText)
            element.let("Shape", QVariant::fromValue(GetParam().shape));
        element.Move(0, 0, 450, 450);
    };
    document().Insert(qly::kText);
    Element* inserted = document().SelectedControl();
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(inserted->Width(), 3000);
    EXPECT_EQ(inserted->Height(), GetParam().height);
    EXPECT_TRUE(ui.reports.isEmpty());
}

// Shapes 15 and 16 sit on either side of the change from envelope to half circle. The styled row's
// shape is not used, as only art text is given one.
INSTANTIATE_TEST_SUITE_P(Table, InsertedTextSize, ::testing::Values(
    TextSizeCase{"Styled", false, 0, 1000},
    TextSizeCase{"ArtUpperHalfCircle", true, 16, 3000},
    TextSizeCase{"ArtLowerHalfCircle", true, 17, 3000},
    TextSizeCase{"ArtEnvelope", true, 5, 1000},
    TextSizeCase{"ArtLastEnvelope", true, 15, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

// The real shape dialog, answered by a click once it is up.
struct RealDialogCase {
    const char* name;
    // Index into the dialog's cmdChoice buttons: 0 confirms, 1 cancels.
    int button;
    qsizetype elements;
};

void PrintTo(const RealDialogCase& row, std::ostream* os)
{
    *os << row.name << ": button " << row.button << ", elements " << row.elements;
}

// Built on CommandsTest rather than Inserting, so no scripted runner is set and the document
// starts without elements.
class InsertThroughTheShapeDialog : public apptest::CommandsTest,
                                    public ::testing::WithParamInterface<RealDialogCase> {};

TEST_P(InsertThroughTheShapeDialog, KeepsTheShapeExactlyWhenConfirmed)
{
    bool answered = false;
    // Has to be scheduled before Insert, which does not return while the modal dialog is up; the
    // timer fires in the dialog's own event loop.
    QTimer::singleShot(50, [&] {
        auto* dialog = qobject_cast<qly::frmShape*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda, not the test, so answered stays false and is
        // checked again after Insert.
        ASSERT_NE(dialog, nullptr) << "the shape dialog did not open";
        dialog->cmdChoice.at(std::size_t(GetParam().button))->click();
        answered = true;
    });
    document().Insert(qly::kShape);
    settle();

    EXPECT_TRUE(answered);
    EXPECT_EQ(window->lumShape.elements().size(), GetParam().elements);
    EXPECT_EQ(document().ZOrderList().size(), GetParam().elements);
    // Only the confirmed row, with its one element, may mark the document changed.
    EXPECT_EQ(document().IsDirty(), GetParam().elements == 1);
    if (GetParam().elements == 1) {
        EXPECT_EQ(document().SelectedControl(), document().ZOrderList().first());
        EXPECT_EQ(document().SelectedControl()->Left(), 90);
    }
    EXPECT_TRUE(ui.reports.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Answers, InsertThroughTheShapeDialog, ::testing::Values(
    RealDialogCase{"Ok", 0, 1},
    RealDialogCase{"Cancel", 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

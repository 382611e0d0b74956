/*
 * Runs copy, cut, paste, duplicate and undo on documents and checks the elements, the selection,
 * the stacking order and the picture files they leave behind. Copy and Cut fill one clipboard that
 * serves all windows, while undo works from a snapshot belonging to the document, whose kind
 * UndoType tells. Paste makes a new element from the clipboard; Undo either makes the lost element
 * again or rewrites the one the snapshot came from. Pictures need extra care because the
 * clipboard, the snapshot and the elements depend on files that a save may move.
 */
#include "CommandsFixture.h"

#include "ButtonMenus.h"

#include "frmMain.h"

#include <QAction>

#include <functional>

namespace {

using qly::Element;

class Clipboard : public apptest::CommandsTest {};

TEST_F(Clipboard, PictureCopiedInOneWindowPastesTwiceIntoAnotherEachWithItsOwnFile)
{
    makePicture(dir.filePath("photo.bmp"));
    Element* source = addPicture(*window, dir.path(), "photo.bmp", 1200, 900, 600, 300);
    const QByteArray before = bytesOf(fileOf(source));
    document().setSelectedControl(source);
    document().Copy();
    EXPECT_EQ(qly::frmClipBoard::currentType(), qly::kPicture);
    // Copying leaves the source document as it was: neither changed nor with anything to undo.
    EXPECT_FALSE(document().IsDirty());
    EXPECT_EQ(document().UndoType, 0);

    qly::frmButton* other = newWindow();
    other->document().Paste();
    Element* first = other->document().SelectedControl();
    other->document().Paste();
    Element* second = other->document().SelectedControl();

    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The list runs from front to back, so the later paste comes first.
    EXPECT_EQ(other->document().ZOrderList(), (QList<QPointer<Element>>{second, first}));
    // A paste lands at 90, 90 and not at the source's 1200, 900; the second paste is not shifted
    // against the first.
    EXPECT_EQ(boxOf(*first), (QList<float>{90, 90, 600, 300}));
    EXPECT_EQ(boxOf(*second), (QList<float>{90, 90, 600, 300}));
    const QStringList files{fileOf(&clipboard->member(qly::kPicture)), fileOf(first), fileOf(second)};
    // The set drops duplicates, so a size of 3 proves that the clipboard and both pasted pictures
    // have separate files. Sharing one would let a change or move for one picture break another.
    EXPECT_EQ(QSet<QString>(files.begin(), files.end()).size(), 3);
    for (const QString& file : files) {
        EXPECT_TRUE(file.startsWith(working() + "/")) << file.toStdString();
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
    }
    EXPECT_EQ(fileOf(source), dir.filePath("photo.bmp"));
    EXPECT_EQ(bytesOf(fileOf(source)), before);
    EXPECT_TRUE(other->document().IsDirty());
    // A paste marks the document changed but leaves no snapshot, so there is still nothing to
    // undo.
    EXPECT_EQ(other->document().UndoType, 0);
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(Clipboard, PasteOfNothingStillMarksTheDocumentChanged)
{
    // Nothing was copied beforehand, so the paste has no element to make, yet the changed flag
    // still goes up.
    document().Paste();
    EXPECT_TRUE(document().ZOrderList().isEmpty());
    EXPECT_EQ(document().SelectedControl(), nullptr);
    EXPECT_TRUE(document().IsDirty());
    EXPECT_TRUE(ui.reports.isEmpty());
}

// The main window's Paste key and the window's own Paste items, its face popup's included.
TEST_F(Clipboard, CopyAndCutOfferPaste)
{
    qly::frmMain main;
    QList<QAction*> pasteCommands = main.findChildren<QAction*>(QStringLiteral("Paste"));
    // With an empty list the checks for the main window would pass without testing anything.
    ASSERT_FALSE(pasteCommands.isEmpty());
    for (const char* name : {"mnuEditCutCopyPaste(2)", "mnuFormPopupPaste"})
        pasteCommands.append(window->menus().item(QLatin1String(name)));
    for (void (qly::clsButton::*command)() : {&qly::clsButton::Copy, &qly::clsButton::Cut}) {
        // Switched off again for each command, so that Cut has to enable the items itself and
        // cannot pass on what Copy left behind.
        for (QAction* action : pasteCommands)
            action->setEnabled(false);
        document().setSelectedControl(addElement(*window, qly::kShape, 0, 0, 400, 400));
        (document().*command)();
        for (QAction* action : pasteCommands)
            EXPECT_TRUE(action->isEnabled()) << action->parent()->objectName().toStdString();
    }
    EXPECT_TRUE(ui.reports.isEmpty());
}

struct KindCase {
    const char* name;
    qly::ElementKind kind;
};

void PrintTo(const KindCase& row, std::ostream* os)
{
    *os << row.name << ": kind " << row.kind;
}

class CutThenUndo : public apptest::CommandsTest, public ::testing::WithParamInterface<KindCase> {};

// Sizes in whole pixels, so a picture's refresh keeps them.
TEST_P(CutThenUndo, RemovesTheElementAndBringsItBackWhereItWasInFront)
{
    const qly::ElementKind kind = GetParam().kind;
    Element* other = addElement(*window, qly::kShape, 0, 0, 400, 400);
    // Cut deletes the element, so it is held by a QPointer, and its look and file are read before
    // the cut.
    QPointer<Element> cut = marked(*window, kind, 1200, 900, 1500, 750);
    const QVariantList look = lookOf(*cut);
    const QString file = kind == qly::kPicture ? fileOf(cut) : QString();
    document().setSelectedControl(cut);
    document().ShowGrips();

    document().Cut();
    settle();

    EXPECT_TRUE(cut.isNull());
    EXPECT_EQ(document().ZOrderList(), QList<QPointer<Element>>{other});
    EXPECT_EQ(document().SelectedControl(), nullptr);
    EXPECT_FALSE(anyGripShown());
    EXPECT_EQ(qly::frmClipBoard::currentType(), kind);
    // After a cut UndoType equals the kind of the element; 0 means that nothing is kept, and 5 is
    // used for the face colour.
    EXPECT_EQ(document().UndoType, kind);
    EXPECT_EQ(lookOf(clipboard->member(kind)), look);
    if (kind == qly::kPicture) {
        // The clipboard takes over the very file of the cut picture, while the element that Undo
        // brings back must get a file of its own.
        EXPECT_EQ(fileOf(&clipboard->member(kind)), file);
    }

    document().Undo();

    Element* back = document().SelectedControl();
    ASSERT_NE(back, nullptr);
    // The restored element is first in the list, in front of the shape that stayed.
    EXPECT_EQ(document().ZOrderList(), (QList<QPointer<Element>>{back, other}));
    EXPECT_EQ(boxOf(*back), (QList<float>{1200, 900, 1500, 750}));
    EXPECT_EQ(lookOf(*back), look);
    EXPECT_TRUE(back->Visible());
    EXPECT_TRUE(gripsShown());
    if (kind == qly::kPicture) {
        EXPECT_NE(fileOf(back), file);
        EXPECT_TRUE(QFile::exists(fileOf(back)));
    }
    EXPECT_TRUE(ui.reports.isEmpty());
}

// The last argument names each instance after its row. GoogleTest requires these names to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Kinds, CutThenUndo,
                         ::testing::Values(KindCase{"Picture", qly::kPicture}, KindCase{"Shape", qly::kShape},
                                           KindCase{"Text", qly::kText}, KindCase{"ArtText", qly::kArtText}),
                         [](const auto& info) { return std::string(info.param.name); });

class Undoing : public apptest::CommandsTest {};

TEST_F(Undoing, UntouchedDocumentOnlyBecomesChanged)
{
    document().Undo();
    EXPECT_TRUE(document().IsDirty());
    EXPECT_EQ(document().UndoType, 0);
    EXPECT_EQ(document().Color(), 0x00FFFFFFu);
    EXPECT_TRUE(document().ZOrderList().isEmpty());
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(Undoing, ColourChangedTwiceReturnsToTheFirstAndStaysOnRepeat)
{
    Element* shape = addElement(*window, qly::kShape, 0, 0, 400, 400);
    document().setColor(0x000000FF);
    document().setColor(0x0000FF00);
    document().setSelectedControl(shape);
    // Cleared so that the check after Undo shows that undoing counts as a change itself.
    document().setIsDirty(false);

    document().Undo();

    // The snapshot holds the colour from before the latest change: white, then 0x000000FF, then
    // 0x0000FF00, so Undo returns to 0x000000FF. A second Undo writes the same value again; it
    // neither goes back to white nor forward to 0x0000FF00.
    EXPECT_EQ(document().Color(), 0x000000FFu);
    EXPECT_EQ(window->shpCircle.BackColor, 0x000000FFu);
    // Undoing a colour leaves the selection alone, unlike undoing an element, which selects that
    // element.
    EXPECT_EQ(document().SelectedControl(), shape);
    EXPECT_EQ(document().UndoType, 5);
    EXPECT_TRUE(document().IsDirty());
    document().Undo();
    EXPECT_EQ(document().Color(), 0x000000FFu);
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(Undoing, DeletedElementComesBackOnceAndARepeatRewritesIt)
{
    Element* shape = marked(*window, qly::kShape, 1200, 900, 1500, 700);
    document().setSelectedControl(shape);
    document().Delete(true);

    document().Undo();
    Element* back = document().SelectedControl();
    ASSERT_NE(back, nullptr);
    back->Move(3000, 3000);
    // The element exists again by now, so this Undo writes the snapshot over it, moving it from
    // 3000, 3000 back to 1200, 900, and must not load a second shape.
    document().Undo();

    EXPECT_EQ(window->lumShape.elements().size(), 1);
    EXPECT_EQ(document().SelectedControl(), back);
    EXPECT_EQ(boxOf(*back), (QList<float>{1200, 900, 1500, 700}));
    EXPECT_TRUE(ui.reports.isEmpty());
}

// What happens between pressing element A (which takes the snapshot), moving it and Undo.
struct BetweenCase {
    const char* name;
    // Returns the element the step made, if any.
    std::function<Element*(qly::clsButton&)> step;
};

void PrintTo(const BetweenCase& row, std::ostream* os)
{
    *os << row.name;
}

class UndoTarget : public apptest::CommandsTest, public ::testing::WithParamInterface<BetweenCase> {};

TEST_P(UndoTarget, RestoresTheElementTheSnapshotCameFromAndNoOther)
{
    // A different shape is put on the clipboard first, so that Paste has something to make that
    // cannot be mistaken for the pressed element.
    Element* clipped = marked(*window, qly::kShape, 2400, 300, 500, 500);
    document().setSelectedControl(clipped);
    document().Copy();
    Element* pressed = marked(*window, qly::kShape, 1200, 900, 1500, 700);
    document().setSelectedControl(pressed);
    // Takes the snapshot of the selected element before it moves, so it holds 1200, 900 and not
    // 3000, 3000.
    document().UndoCollectInfo();
    pressed->Move(3000, 3000);

    QPointer<Element> made = GetParam().step(document());
    // Counted after the step, so Undo itself may neither add nor remove an element.
    const qsizetype count = document().ZOrderList().size();
    const QList<float> madeBox = made ? boxOf(*made) : QList<float>{};

    document().Undo();

    EXPECT_EQ(document().ZOrderList().size(), count);
    // By now the step has selected its new element or nothing, so Undo must find its target
    // through the snapshot and not through the current selection.
    EXPECT_EQ(document().SelectedControl(), pressed);
    EXPECT_EQ(boxOf(*pressed), (QList<float>{1200, 900, 1500, 700}));
    if (made) {
        EXPECT_EQ(boxOf(*made), madeBox);
    }
    EXPECT_TRUE(ui.reports.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Steps, UndoTarget, ::testing::Values(
    BetweenCase{"Paste", [](qly::clsButton& document) { document.Paste(); return document.SelectedControl(); }},
    BetweenCase{"Duplicate", [](qly::clsButton& document) { document.Duplicate(); return document.SelectedControl(); }},
    BetweenCase{"PressTheEmptyFace", [](qly::clsButton& document) {
        document.setSelectedControl(nullptr);
        return static_cast<Element*>(nullptr);
    }}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailedCopyCase {
    const char* name;
    // A pointer to the command under test, so Paste and Undo go through the same failing copy and
    // the same checks.
    void (qly::clsButton::*command)();
};

void PrintTo(const FailedCopyCase& row, std::ostream* os)
{
    *os << row.name;
}

class FailedCopy : public apptest::CommandsTest, public ::testing::WithParamInterface<FailedCopyCase> {};

// A cut picture whose file is gone cannot be pasted or brought back; the element the grips
// mark stays the one that Delete and the arrow keys act on.
TEST_P(FailedCopy, LeavesTheGrippedElementSelected)
{
    Element* picture = marked(*window, qly::kPicture, 1200, 900, 600, 300);
    document().setSelectedControl(picture);
    document().Cut();
    // After the cut the clipboard still refers to marked.bmp in place, so renaming it takes the
    // picture away from both commands. The assertion makes sure that the file really was there to
    // rename.
    ASSERT_TRUE(QFile::rename(dir.filePath("marked.bmp"), dir.filePath("renamed.bmp")));
    Element* shape = addElement(*window, qly::kShape, 0, 0, 400, 400);
    document().setSelectedControl(shape);
    document().ShowGrips();

    (document().*GetParam().command)();
    settle();

    // The picture that could not be filled must be unloaded again, not left as a member outside
    // the stacking list.
    EXPECT_TRUE(window->lumImage.elements().isEmpty());
    EXPECT_EQ(document().ZOrderList(), QList<QPointer<Element>>{shape});
    EXPECT_EQ(document().SelectedControl(), shape);
    EXPECT_TRUE(anyGripShown());
    // Looks for the failing procedure among the reports without requiring it to be the sole one.
    EXPECT_TRUE(reportedProcedures().contains("CopyProperties"));
}

INSTANTIATE_TEST_SUITE_P(Commands, FailedCopy,
                         ::testing::Values(FailedCopyCase{"Paste", &qly::clsButton::Paste},
                                           FailedCopyCase{"Undo", &qly::clsButton::Undo}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain save moves working copies into the images folder; the snapshot and the clipboard
// still find their pictures.
TEST_F(Undoing, UndoAndPasteStillFindTheirPicturesAfterAPlainSave)
{
    Element* pressed = workingPicture(*window, "rose.bmp", 1200, 900);
    workingPicture(*window, "tulip.bmp");
    document().setSelectedControl(pressed);
    // Snapshot and clipboard are both filled before the save, while rose.bmp still lies in the
    // working folder that the save is about to clear of its pictures.
    document().UndoCollectInfo();
    document().Copy();

    dialogFiles = {dir.filePath("face.btn")};
    ASSERT_TRUE(document().SaveButton());
    // Neither the snapshot nor the clipboard was taken from tulip.bmp, so its absence shows that
    // the save really moves files.
    EXPECT_FALSE(QFile::exists(working() + "/tulip.bmp"));
    EXPECT_EQ(pressed->get("FilePath").toString(), dir.filePath("images") + "/");

    pressed->Move(3000, 3000);
    document().Undo();
    EXPECT_EQ(boxOf(*pressed), (QList<float>{1200, 900, 600, 300}));
    // The box alone would not show a lost picture: after Undo the element must also name a file
    // that exists.
    EXPECT_TRUE(QFile::exists(fileOf(pressed)));

    document().Paste();
    Element* pasted = document().SelectedControl();
    // If the paste had failed, the old selection would still be in place and the file check below
    // would pass on the wrong picture.
    ASSERT_NE(pasted, pressed);
    EXPECT_TRUE(QFile::exists(fileOf(pasted)));
    EXPECT_TRUE(ui.reports.isEmpty());
}

} // namespace

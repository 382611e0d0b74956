/*
 * Drives a document window with synthetic mouse and key events and checks how selection, grips,
 * toolbars, stacking order and popups answer. The Input fixture opens the window, puts a recorder
 * in place of its popups, and offers helpers that add elements and press, move or release at a
 * pixel of the face. Elements are placed in twips while the mouse works in pixels, so tests
 * convert with at(). A left press selects an element and starts a drag in the one shared
 * DragController, moves carry it, and the release drops it, so a press needs its release before
 * the test ends.
 */
#include "../AppTestSupport.h"
#include "../../support/WindowMouse.h"
#include "MainWindowStart.h"

#include "ButtonInput.h"
#include "ButtonMenus.h"
#include "MainToolbars.h"
#include "clsButton.h"
#include "frmButton.h"
#include "frmMain.h"
#include "modGeneral.h"

#include "toolkit/DragController.h"
#include "toolkit/Screen.h"
#include "toolkit/StdFont.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

using qly::Element;
using qly::ElementKind;
using qly::frmButton;
using toolkit::DragController;
using toolkit::Screen;

// A main window with one document window, its face large enough to drag on; 15 twips
// to the pixel, so twips and pixels convert exactly.
class Input : public shelltest::FaceOfKnownSize {
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp() returns from that function alone; the wrapper
        // makes this one stop too, before it touches a window that may not be there.
        ASSERT_NO_FATAL_FAILURE(FaceOfKnownSize::SetUp());
        // The drags below reach as far as at(4500, 6000), pixel (300, 400). On a smaller face such
        // a release would fall outside it and count as no drop.
        ASSERT_GE(face()->width(), 600);
        ASSERT_GE(face()->height(), 500);
        // Records the request instead of opening a menu, then runs duringPopup while the press is
        // still being handled. That puts a chosen menu item's effect exactly where it would come:
        // before the code that follows the popup.
        window->input().showPopup = [this](const qly::PopupRequest& request) {
            popups.append(request);
            if (duringPopup)
                duringPopup();
        };
        for (ElementKind kind : {qly::kPicture, qly::kArtText}) {
            if (Element* slot = window->array(kind)(0))
                slot->ErrClear();
        }
    }

    // Twips to the face's pixel, at 15 to 1: at(1530, 1530) is pixel (102, 102). Coordinates that
    // are multiples of 15 lose nothing in the conversion.
    static QPoint at(float x, float y) { return Screen::pixelBox(x, y, 0, 0).topLeft(); }

    // An element in front of those already there, painted.
    Element* add(ElementKind kind, float left, float top, float width, float height)
    {
        Element* element = shelltest::addInFront(*window, kind, left, top, width, height);
        // Hit testing looks at painted pixels, so a shape has to be drawn before a press can tell
        // its figure from the see-through part of its box.
        if (kind == qly::kShape)
            element->Refresh();
        return element;
    }

    // A rectangle shape, painted over its whole box.
    Element* addRectangle(float left, float top, float width, float height)
    {
        Element* shape = add(qly::kShape, left, top, width, height);
        // add() has already painted the shape as it was created; after the change of figure it
        // needs the second Refresh() to show the rectangle.
        shape->let("Shape", 0);
        shape->Refresh();
        return shape;
    }

    // A picture of 300 by 300 twips, which is 20 by 20 pixels, the size of the image it shows. The
    // file stays in the fixture's folder under a fixed name, so a test can delete it later.
    Element* addPicture(float left, float top)
    {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString file = folder.path() + "/blue.bmp";
        // EXPECT, not ASSERT: GoogleTest's fatal assertions return without a value and do not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(image.save(file, "BMP"));
        Element* picture = add(qly::kPicture, left, top, 300, 300);
        picture->let("FileName", file);
        picture->Refresh();
        return picture;
    }

    void press(QPoint pixel, Qt::MouseButton button = Qt::LeftButton)
    {
        qlytest::mousePress(face(), pixel, button);
    }
    void moveTo(QPoint pixel) { qlytest::mouseMove(face(), pixel); }
    void release(QPoint pixel, Qt::MouseButton button = Qt::LeftButton)
    {
        qlytest::mouseRelease(face(), pixel, button);
    }
    // Goes through the midpoint first, so the drag sees a move on the way before the one that
    // reaches the target. The release is at the same pixel as the last move.
    void drag(QPoint from, QPoint to)
    {
        press(from);
        moveTo((from + to) / 2);
        moveTo(to);
        release(to);
    }

    QAction* key(QToolBar* toolbar, const char* name) const { return qly::MainToolbars::Key(toolbar, name); }
    // Grip 0 answers for the whole set. isHidden() reads the widget's own state, so the result
    // does not depend on whether its parents are on screen.
    bool gripsShown() const { return !window->picResize(0).isHidden(); }
    // The z-order list runs from front to back. value(0) gives a null pointer on an empty list,
    // where first() would be invalid.
    Element* front() const { return document().ZOrderList().value(0); }

    QList<qly::PopupRequest> popups;
    // What the user does in the popup; left empty, the popup is closed without a choice.
    std::function<void()> duringPopup;
};

// ---- selecting by mouse ----

TEST_F(Input, SeeThroughPixelOfTheFrontReachesThePaintedElementBelow)
{
    Element* below = add(qly::kShape, 1200, 1200, 2000, 2000);
    below->let("Shape", 0); // a rectangle, painted everywhere in its box
    below->Refresh();
    // The circle's box, 1500 to 3000, lies wholly inside the rectangle's, 1200 to 3200. The press
    // lands 2 pixels in from the box's corner, where the circle has painted nothing and the
    // rectangle shows through.
    Element* circle = add(qly::kShape, 1500, 1500, 1500, 1500);
    press(at(1530, 1530)); // inside the circle's box, outside the circle
    EXPECT_EQ(document().SelectedControl(), below);
    EXPECT_EQ(front(), circle) << "pressing a shape does not bring it to the front";
    EXPECT_TRUE(gripsShown());
    release(at(1530, 1530));
    EXPECT_EQ(front(), below) << "the drop in place does";
}

TEST_F(Input, SeeThroughPixelOverBareFaceSelectsByTheBox)
{
    // The same pixel as in the test above, but with no painted element beneath it. The choice then
    // falls back to the box, which starts at pixel (100, 100) and so contains (102, 102).
    Element* circle = add(qly::kShape, 1500, 1500, 1500, 1500);
    press(at(1530, 1530));
    release(at(1530, 1530));
    EXPECT_EQ(document().SelectedControl(), circle);
}

TEST_F(Input, BareFaceDeselectsHidesTheGripsAndRaisesBoldItalicUnderline)
{
    Element* shape = add(qly::kShape, 1500, 1500, 1500, 1500);
    document().setSelectedControl(shape);
    document().ShowGrips();
    for (const char* name : {"Bold", "Italic", "Underline"}) {
        // Set by hand, because the shape would not press these keys itself; that they are up
        // afterwards can then only come from the click on the bare face.
        key(main->tlbGeneral, name)->setEnabled(true);
        key(main->tlbGeneral, name)->setChecked(true);
    }
    key(main->tlbGeneral, "Cut")->setEnabled(true);
    press(at(6000, 600));
    release(at(6000, 600));
    EXPECT_EQ(document().SelectedControl(), nullptr);
    EXPECT_FALSE(gripsShown());
    EXPECT_TRUE(window->shpFocusRect.isHidden());
    for (const char* name : {"Bold", "Italic", "Underline"})
        EXPECT_FALSE(key(main->tlbGeneral, name)->isChecked()) << name;
    EXPECT_TRUE(key(main->tlbGeneral, "Cut")->isEnabled()) << "Cut and Copy keep their state";
    EXPECT_TRUE(popups.isEmpty());
}

TEST_F(Input, RightClickOnBareFaceShowsThePopupThenDeselectsWhateverItsItemDid)
{
    Element* shape = add(qly::kShape, 1500, 1500, 1500, 1500);
    // Selects the shape from inside the popup. The deselection has to come after the popup
    // returns; if it ran before, the shape and its grips would survive the press.
    duringPopup = [&] {
        document().setSelectedControl(shape);
        document().ShowGrips();
    };
    press(at(6000, 600), Qt::RightButton);
    release(at(6000, 600), Qt::RightButton);
    ASSERT_EQ(popups.size(), 1);
    EXPECT_EQ(popups[0].menu, qly::Popup::Face);
    EXPECT_EQ(document().SelectedControl(), nullptr);
    EXPECT_FALSE(gripsShown());
}

TEST_F(Input, RightPressSelectsAndShowsTheKindsPopupWithoutDragging)
{
    Element* shape = add(qly::kShape, 300, 300, 1500, 1500);
    Element* art = add(qly::kArtText, 3000, 300, 1500, 900);
    Element* text = add(qly::kText, 3000, 3000, 1500, 900);
    art->let("Shape", 5);
    // Calls the handler directly with the right button, so no hit testing takes part and the
    // position is relative to the element.
    window->input().elementMouseDown(*shape, 2, 0, 750, 750);
    window->input().elementMouseDown(*art, 2, 0, 10, 10);
    // Shape 5 has an item in the popup and is ticked; 18 has none, and the request must then carry
    // 0 rather than the number itself.
    art->let("Shape", 18);
    window->input().elementMouseDown(*art, 2, 0, 10, 10);
    window->input().elementMouseDown(*text, 2, 0, 10, 10);
    ASSERT_EQ(popups.size(), 4);
    EXPECT_EQ(popups[0].menu, qly::Popup::Shape);
    EXPECT_EQ(popups[1].menu, qly::Popup::Curvix);
    EXPECT_EQ(popups[1].tickedShape, 5);
    EXPECT_EQ(popups[2].tickedShape, 0) << "a shape without an item ticks none";
    EXPECT_EQ(popups[3].menu, qly::Popup::Text);
    EXPECT_EQ(document().SelectedControl(), text);
    EXPECT_FALSE(DragController::instance().dragging());
    EXPECT_TRUE(ui.reports.isEmpty());
}

// An element's popup shows where the mouse was pressed, as the face popup does, whether the
// press met the element's painted pixels or a see-through one over the bare face.
TEST_F(Input, ElementPopupShowsAtThePressNotAtTheElementsCorner)
{
    addRectangle(1500, 1500, 3000, 3000);
    Element* circle = add(qly::kShape, 6000, 1500, 3000, 3000);
    const QPoint painted = at(3300, 2700);
    const QPoint seeThrough = at(6045, 1545); // the circle's box, outside the circle
    for (const QPoint pixel : {painted, seeThrough}) {
        press(pixel, Qt::RightButton);
        release(pixel, Qt::RightButton);
    }
    ASSERT_EQ(popups.size(), 2);
    EXPECT_EQ(popups[0].menu, qly::Popup::Shape);
    // The position is in pixels of the face: (220, 180) for the press, while the rectangle's
    // corner is at (100, 100). The see-through press is likewise expected at (403, 103), not at
    // the circle's corner (400, 100).
    EXPECT_EQ(popups[0].at, painted);
    EXPECT_EQ(popups[1].at, seeThrough);
    EXPECT_EQ(document().SelectedControl(), circle);
    EXPECT_TRUE(ui.reports.isEmpty());
}

// The element's own popup is the whole answer to a right press: an item that moves the
// element away from under the pointer (Center) leaves no other menu behind it.
TEST_F(Input, RightPressOnAnElementThatItsPopupMovesOpensNoFurtherMenu)
{
    addRectangle(0, 0, 30000, 3000);
    // Moves the element while its popup is still up, so by the time the press has been dealt with
    // another widget may lie under the pointer.
    duringPopup = [&] { window->ProcessCenterCommand(); };
    const QPoint pixel = at(9000, 1500);
    press(pixel, Qt::RightButton);
    release(pixel, Qt::RightButton);
    ASSERT_EQ(popups.size(), 1);
    // A second menu could be opened by an event that is still queued, so the event loop gets a
    // moment to deliver it before the check.
    QTest::qWait(20);
    QWidget* menu = QApplication::activePopupWidget();
    EXPECT_EQ(menu, nullptr);
    // An open popup takes the mouse and keyboard of the application, so a stray one is closed here
    // and does not spoil the tests that follow.
    if (menu)
        menu->close();
    EXPECT_TRUE(ui.reports.isEmpty());
}

// Sent to the back from its popup and pressed at once: the press leaves it at the back of
// the list and of the screen; only the drop that ends the click brings it forward.
TEST_F(Input, ShapePressedRightAfterSendToBackStaysAtTheBack)
{
    Element* shape = addRectangle(1500, 1500, 1500, 1500);
    // Overlaps the shape from 2250 on, so the order of the two matters on screen, yet leaves
    // (1650, 1650) to the shape alone.
    Element* other = add(qly::kShape, 2250, 2250, 1500, 1500);
    duringPopup = [&] { window->ProcessToBackCommand(); };
    const QPoint pixel = at(1650, 1650);
    press(pixel, Qt::RightButton);
    release(pixel, Qt::RightButton);
    ASSERT_EQ(document().ZOrderList().last(), shape);
    // Qt stacks sibling widgets in the order of their parent's child list, later ones on top. A
    // lower index therefore means further back, the reverse of the z-order list.
    const auto screenOrder = [this](const Element* element) {
        return face()->children().indexOf(element->control());
    };
    ASSERT_LT(screenOrder(shape), screenOrder(other));

    press(pixel);
    EXPECT_EQ(document().SelectedControl(), shape);
    EXPECT_EQ(front(), other);
    // Z indexes count from the front starting at 1, so 2 is the back of two elements.
    EXPECT_EQ(shape->ZIndex(), 2);
    EXPECT_LT(screenOrder(shape), screenOrder(other));
    release(pixel);
    EXPECT_EQ(front(), shape);
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(Input, LeftPressStoresTheGrabPointInWholeTwipsHalvesToEvenAndStartsTheDrag)
{
    Element* text = add(qly::kText, 3000, 3000, 1500, 900);
    // Added second, so it stands in front of the text; without it the text would be in front
    // already and the check on raising it would prove nothing.
    Element* shape = add(qly::kShape, 300, 300, 1500, 1500);
    // Both coordinates end in a half, and halves go to the even neighbour: 22.5 becomes 22 and
    // 67.5 becomes 68. Plain rounding up would give 23 for the first.
    window->input().elementMouseDown(*text, 1, 0, 22.5f, 67.5f);
    EXPECT_EQ(window->lngDragX, 22);
    EXPECT_EQ(window->lngDragY, 68);
    EXPECT_EQ(DragController::instance().source(), text->control());
    EXPECT_EQ(front(), text) << "a pressed text comes to the front";
    EXPECT_TRUE(document().IsDirty());
    // A direct call to the handler brings no mouse release with it, so the drag is finished here;
    // the controller is shared and would carry it into the next test.
    DragController::instance().Drag(nullptr, 2);
    EXPECT_TRUE(ui.reports.isEmpty());
    (void)shape;
}

// ---- the toolbars follow the selection ----

TEST_F(Input, SelectControlMirrorsTheSelectionOnTheToolbars)
{
    // Names of the test's own, so the result does not depend on the fonts installed. The box
    // starts on the first entry, and the text uses the second, so the selection has to move it.
    main->toolbars().FillFontBox({"Alpha Sans", "Beta Serif"});
    main->cboFontName->setCurrentIndex(0);
    Element* text = add(qly::kText, 300, 300, 1500, 900);
    // The property holds the font as a QObject pointer inside a variant; the cast yields null for
    // any other kind of object, which the next line catches.
    auto* font = qobject_cast<toolkit::StdFont*>(text->get("Font").value<QObject*>());
    ASSERT_TRUE(font);
    font->setName("Beta Serif");
    font->setBold(true);
    font->setUnderline(true);
    Element* shape = add(qly::kShape, 3000, 300, 1500, 1500);
    Element* picture = addPicture(3000, 3000);
    const auto pressed = [&](const char* name) { return key(main->tlbGeneral, name)->isChecked(); };
    const auto enabled = [&](QToolBar* bar, const char* name) { return key(bar, name)->isEnabled(); };

    // The first call only says which element is meant; SelectControl() then brings toolbars and
    // grips in line with it, so the order of the two cannot be swapped.
    document().setSelectedControl(text);
    document().SelectControl();
    EXPECT_TRUE(pressed("Bold"));
    EXPECT_FALSE(pressed("Italic"));
    EXPECT_TRUE(pressed("Underline"));
    EXPECT_EQ(main->cboFontName->currentText(), "Beta Serif");
    EXPECT_FALSE(document().IsDirty()) << "showing the font is no font command";
    EXPECT_TRUE(enabled(main->tlbGeneral, "Cut"));
    EXPECT_TRUE(enabled(main->tlbGeneral, "Copy"));
    EXPECT_FALSE(enabled(main->tlbTools, "Rotate"));
    EXPECT_TRUE(gripsShown());

    document().setSelectedControl(shape);
    document().SelectControl();
    // The text left Bold and Underline pressed. A shape has no font to show, so selecting it must
    // raise them instead of leaving the text's state behind.
    EXPECT_FALSE(pressed("Bold") || pressed("Italic") || pressed("Underline"));
    EXPECT_FALSE(enabled(main->tlbTools, "Transparent"));

    document().setSelectedControl(picture);
    document().SelectControl();
    EXPECT_TRUE(enabled(main->tlbTools, "Rotate"));
    EXPECT_TRUE(enabled(main->tlbTools, "Transparent"));
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(Input, PointerOverAPictureUsesItsCachedTypeEvenWhenTheFileVanished)
{
    Element* picture = addPicture(1500, 1500);
    window->ProcessTransparentCommand();
    // The first move over the picture happens while its file still exists. The second, after the
    // file is deleted, must manage without reading it, or an error would turn up in ui.reports.
    moveTo(at(1600, 1600));
    EXPECT_EQ(Screen::MousePointer(), 2);
    QFile::remove(folder.path() + "/blue.bmp");
    moveTo(at(1650, 1650));
    moveTo(at(6000, 600));
    EXPECT_EQ(Screen::MousePointer(), 0);
    EXPECT_TRUE(ui.reports.isEmpty());
    (void)picture;
}

// ---- keys ----

TEST_F(Input, ArrowKeysMoveTheSelectionAndItsGrips)
{
    Element* shape = add(qly::kShape, 1500, 1500, 1500, 1500);
    document().setSelectedControl(shape);
    // The two moves to the right add up to 165 twips, 11 pixels, so the modifiers set different
    // step sizes. The plain Up key moves by 15 twips, one pixel.
    QTest::keyClick(face(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(face(), Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyClick(face(), Qt::Key_Up);
    EXPECT_EQ(shape->Left(), 1665);
    EXPECT_EQ(shape->Top(), 1485);
    EXPECT_TRUE(document().IsDirty());
    // Grip 4 sits at the bottom right corner, so its left edge equals the element's right edge,
    // 1665 + 1500 = 3165. The grips have to follow moves made by keys as well as by mouse.
    EXPECT_EQ(window->picResize(4).Left(), 1665 + 1500);
}

TEST_F(Input, KeysWithoutSelectionMoveNothing)
{
    Element* shape = add(qly::kShape, 1500, 1500, 1500, 1500);
    QTest::keyClick(face(), Qt::Key_Left);
    QTest::keyClick(face(), Qt::Key_Delete);
    EXPECT_EQ(shape->Left(), 1500);
    EXPECT_FALSE(document().IsDirty());
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(Input, EachCtrlShortcutRunsOnceEvenWhereTheMainWindowBindsIt)
{
    QTest::keyClick(face(), Qt::Key_N, Qt::ControlModifier);
    // The fixture's window and one new one. A count of 3 would mean that both the face's key
    // handling and the main window's shortcut had answered the same key.
    EXPECT_EQ(qly::gintButtonCount, 2);
    QTest::keyClick(window->canvas(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ui.dialogs->shown, 1) << "one save dialog";
}

TEST_F(Input, CtrlXWithCutDisabledDoesNothing)
{
    Element* shape = add(qly::kShape, 1500, 1500, 1500, 1500);
    document().setSelectedControl(shape);
    // The key has to respect the state of the toolbar's Cut, not merely whether something is
    // selected; the shape is selected here, so only the disabled Cut stands in the way.
    key(main->tlbGeneral, "Cut")->setEnabled(false);
    QTest::keyClick(face(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(ui.reports.isEmpty());
    EXPECT_EQ(document().ZOrderList().size(), 1);
}

TEST_F(Input, ShiftCtrlAltEReportsTheTestError)
{
    QTest::keyClick(face(), Qt::Key_E, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(ui.reports.size(), 1);
    EXPECT_EQ(ui.reports[0].number, 1000);
    EXPECT_EQ(ui.reports[0].description, "This is a test of error handling.  SHIFT+CTRL+ALT+E was pressed.");
    EXPECT_EQ(ui.reports[0].function, "Handle_KeyDown");
}

TEST_F(Input, F1ClosesTheWindow)
{
    // A QPointer turns null when its object is destroyed, so it can still be asked after the
    // window is gone, unlike the plain pointer.
    QPointer<frmButton> closing = window;
    QTest::keyClick(face(), Qt::Key_F1);
    // Qt holds back deferred deletions until an event loop gets to them. The test runs none, so it
    // delivers them itself; otherwise the window would still exist at the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
}

// The key table leaves Alt with a letter to the menu bar, which shows the active document
// window's menus: each access key opens its menu from the focused face, and File and Format
// share F, so a second Alt+F goes on from File to Format. Alt with an arrow is still the
// table's.
TEST_F(Input, AltAccessKeysOpenTheBarMenusFromAFocusedDocumentWindow)
{
    main->mdiArea()->setActiveSubWindow(window);
    const qly::ButtonMenus& menus = window->menus();
    const std::pair<Qt::Key, QMenu*> keys[] = {{Qt::Key_F, menus.mnuFile},   {Qt::Key_E, menus.mnuEdit},
                                               {Qt::Key_I, menus.mnuInsert}, {Qt::Key_W, menus.mnuWindow},
                                               {Qt::Key_H, menus.mnuHelp}};
    for (const auto& [key, menu] : keys) {
        // An open menu takes the keyboard, so the face gets the focus back before the next access
        // key is tried.
        face()->setFocus();
        ASSERT_TRUE(face()->hasFocus());
        QTest::keyClick(face(), key, Qt::AltModifier);
        EXPECT_TRUE(menu->isVisible()) << menu->title().toStdString();
        menu->hide();
    }
    face()->setFocus();
    QTest::keyClick(face(), Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(menus.mnuFile->isVisible());
    // Sent to the open File menu, since an open popup is what receives the keys at that point.
    QTest::keyClick(menus.mnuFile, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(menus.mnuFormat->isVisible());
    EXPECT_FALSE(menus.mnuFile->isVisible());
    menus.mnuFormat->hide();

    Element* shape = add(qly::kShape, 1500, 1500, 1500, 1500);
    document().setSelectedControl(shape);
    face()->setFocus();
    QTest::keyClick(face(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(shape->Left(), 1485);
    EXPECT_TRUE(ui.reports.isEmpty());
}

// Exit is the main window's own item: its shortcut holds while the bar shows a document
// window's menus and that window has the focus.
TEST_F(Input, CtrlF4ExitsFromAFocusedDocumentWindow)
{
    main->mdiArea()->setActiveSubWindow(window);
    QPointer<frmButton> closing = window;
    face()->setFocus();
    QTest::keyClick(face(), Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing just the document window, a common meaning of Ctrl+F4 in such frames, would leave
    // the main window visible; both checks together tell the two apart.
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(closing.isNull());
}

// Ctrl+Tab and Ctrl+Shift+Tab from a focused face are the frame's keys for stepping
// through the document windows; the face's key handling must not swallow them.
TEST_F(Input, CtrlTabFromAFocusedFaceStepsToTheOtherDocumentWindow)
{
    // With exactly two windows, stepping forward and stepping back from the first both end at the
    // second, so one expectation serves both keys.
    frmButton* second = qly::NewButton();
    ASSERT_TRUE(second);
    for (const auto modifiers : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        main->mdiArea()->setActiveSubWindow(window);
        face()->setFocus();
        ASSERT_TRUE(face()->hasFocus());
        // Qt reports Shift+Tab as Key_Backtab, not as Key_Tab with Shift, so the simulated event
        // has to do the same.
        QTest::keyClick(face(), modifiers.testFlag(Qt::ShiftModifier) ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
        EXPECT_EQ(main->mdiArea()->activeSubWindow(), second);
    }
    EXPECT_TRUE(ui.reports.isEmpty());
}

// ---- moving by drag and drop ----

TEST_F(Input, ElementDroppedOnTheFaceLandsWithItsGrabPointUnderThePointer)
{
    Element* other = add(qly::kShape, 300, 300, 900, 900);
    Element* shape = add(qly::kShape, 1500, 1500, 1500, 1500);
    // Puts the other element in front and clears the dirty flag, so that the shape's new place in
    // the order and the changed document can only come from the drop.
    document().setSelectedControl(other);
    document().ToFront();
    document().setIsDirty(false);
    // Grabbed 750 twips inside the corner: 4500 - 750 = 3750 across and 6000 - 750 = 5250 down.
    // Grip 0 then stands its own width of 90 twips further left.
    drag(at(2250, 2250), at(4500, 6000));
    EXPECT_EQ(shape->Left(), 3750);
    EXPECT_EQ(shape->Top(), 5250);
    EXPECT_EQ(document().SelectedControl(), shape);
    EXPECT_EQ(front(), shape) << "a dropped shape comes to the front";
    EXPECT_TRUE(document().IsDirty());
    EXPECT_EQ(window->picResize(0).Left(), 3750 - 90);
    EXPECT_FALSE(DragController::instance().dragging());
}

// The snapshot taken at the press: Ctrl+Z puts a dragged element back, and brings it back
// where it was after the Delete key removed it.
TEST_F(Input, CtrlZUndoesADragAndTheDeleteKey)
{
    Element* shape = add(qly::kShape, 1500, 1500, 1500, 1500);
    drag(at(2250, 2250), at(4500, 6000));
    ASSERT_EQ(shape->Left(), 3750);
    QTest::keyClick(face(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shape->Left(), 1500);
    EXPECT_EQ(shape->Top(), 1500);

    QTest::keyClick(face(), Qt::Key_Delete);
    EXPECT_TRUE(document().ZOrderList().isEmpty());
    QTest::keyClick(face(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(document().ZOrderList().size(), 1);
    // Taken afresh from the list: the Delete key has removed the element that shape pointed to, so
    // that pointer is no longer used.
    const Element* back = document().ZOrderList().first();
    EXPECT_EQ(back->Left(), 1500);
    EXPECT_EQ(back->Top(), 1500);
    EXPECT_EQ(document().SelectedControl(), back);
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(Input, ElementDroppedOnAnotherElementMovesOnlyItself)
{
    Element* target = add(qly::kShape, 4500, 4500, 1500, 1500);
    Element* shape = add(qly::kShape, 1500, 1500, 1500, 1500);
    // 5250 - 750 = 4500 puts the shape exactly over the target. The element under the pointer
    // receives the drop but must not be moved or resized by it.
    drag(at(2250, 2250), at(5250, 5250));
    EXPECT_EQ(shape->Left(), 4500);
    EXPECT_EQ(shape->Top(), 4500);
    EXPECT_EQ(target->Left(), 4500);
    EXPECT_EQ(target->Width(), 1500);
}

TEST_F(Input, PressAndReleaseInPlaceDropsTheElementOnItself)
{
    Element* shape = add(qly::kShape, 1500, 1500, 1500, 1500);
    // Stands in front and well away from the press, so the drop has an order to change although
    // the position stays the same.
    Element* over = add(qly::kShape, 6000, 6000, 300, 300);
    press(at(2250, 2250));
    release(at(2250, 2250));
    EXPECT_EQ(shape->Left(), 1500);
    EXPECT_EQ(front(), shape);
    EXPECT_TRUE(document().IsDirty());
    EXPECT_TRUE(gripsShown());
    (void)over;
}

TEST_F(Input, DropOnTheOriginChangesNothing)
{
    Element* shape = add(qly::kShape, 0, 0, 1500, 1500);
    add(qly::kShape, 6000, 6000, 300, 300);
    // The new corner works out as 750 - 750 = 0 on both axes. Unlike the drop in place at 1500
    // above, a drop that lands on (0, 0) neither raises the element nor marks the document.
    press(at(750, 750));
    release(at(750, 750));
    EXPECT_EQ(shape->Left(), 0);
    EXPECT_FALSE(document().IsDirty());
    EXPECT_NE(front(), shape);
}

TEST_F(Input, ElementDroppedOnItsOwnGripMovesAsOverAnElement)
{
    Element* shape = add(qly::kShape, 4500, 4500, 1500, 1500);
    press(at(5250, 5250));
    // Read after the press, because it is the press that places the grips around the element.
    const QPoint onGrip = window->picResize(0).geometry().topLeft() + QPoint(2, 2);
    moveTo(onGrip);
    release(onGrip);
    // Grabbed at (750, 750); dropped 30 twips into the grip placed at (4410, 4410).
    EXPECT_EQ(shape->Left(), 3690);
    EXPECT_EQ(shape->Top(), 3690);
    // The grips are placed anew around the moved element: 3690 - 90 = 3600.
    EXPECT_EQ(window->picResize(0).Left(), 3600);
}

// ---- resizing with grips ----

TEST_F(Input, GripDroppedOnAnElementResizesTheSelection)
{
    Element* shape = add(qly::kShape, 1500, 1500, 1500, 1500);
    Element* other = add(qly::kShape, 3300, 3300, 1500, 1500);
    other->let("Shape", 0);
    other->Refresh();
    document().setSelectedControl(shape);
    document().ShowGrips();
    const QPoint grip = window->picResize(4).geometry().topLeft();
    // Grip 4 starts at (3000, 3000), so the offset is 450 by 375: 1500 becomes 1950 wide and 1875
    // high. The drop lies inside the other element, which must pass it on to the selection.
    drag(grip, at(3450, 3375));
    EXPECT_EQ(shape->Width(), 1950);
    EXPECT_EQ(shape->Height(), 1875);
    EXPECT_EQ(other->Left(), 3300);
    EXPECT_EQ(front(), shape);
}

TEST_F(Input, LockedDropThatWouldLeaveNoBoxKeepsTheElement)
{
    Element* shape = add(qly::kShape, 1000, 1000, 2000, 1000);
    document().setSelectedControl(shape);
    document().ShowGrips();
    document().setIsDirty(false);
    // Grip 0 grabbed near its bottom and pulled far right: the ratio puts the top edge
    // below the bottom one.
    qly::Grip& corner = window->picResize(0);
    document().MoveGrips(&corner, 910, 2900, 999, 1000, true);
    // Makes sure the case is really reached. The upper grips stand 90 twips above the box, so
    // Top() + 90 is its top edge, and grip 5 begins at its bottom edge; a top below the bottom
    // leaves no box to resize to.
    ASSERT_GT(window->picResize(1).Top() + 90, window->picResize(5).Top());
    document().Resize(&corner);
    EXPECT_EQ(shape->Left(), 1000);
    EXPECT_EQ(shape->Height(), 1000);
    EXPECT_FALSE(document().IsDirty());
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(Input, GripDraggedAndDroppedResizesTheSelection)
{
    Element* shape = add(qly::kShape, 1500, 1500, 1500, 1500);
    document().setSelectedControl(shape);
    document().ShowGrips();
    const QPoint grip = window->picResize(4).geometry().topLeft();
    // 20 by 10 pixels are 300 by 150 twips, so the box grows to 1800 by 1650 while its opposite
    // corner stays in place.
    drag(grip, grip + QPoint(20, 10));
    EXPECT_EQ(shape->Width(), 1800);
    EXPECT_EQ(shape->Height(), 1650);
    EXPECT_EQ(shape->Left(), 1500);
    EXPECT_TRUE(document().IsDirty());
    EXPECT_EQ(window->picResize(4).Left(), 3300) << "the grips come back around the new box";
}

TEST_F(Input, GripWithTheLockKeepsTheRatioAndEdgeGripsDoNotDrag)
{
    // Edges on whole pixels, so the press on the grip is exactly at its place.
    Element* shape = add(qly::kShape, 1500, 1500, 2100, 1050);
    document().setSelectedControl(shape);
    document().ShowGrips();
    document().setLockAspectRatio(true);
    // Grip 5 is at the middle of the bottom edge. It would change the height alone, which the lock
    // rules out, so the press starts no drag.
    press(window->picResize(5).geometry().topLeft());
    EXPECT_FALSE(DragController::instance().dragging());
    release(window->picResize(5).geometry().topLeft());
    const QPoint grip = window->picResize(4).geometry().topLeft();
    // The width grows by 300 to 2400, and the 2 to 1 ratio makes the height 1200. Following the
    // pointer's 2 pixels instead would give 1080.
    drag(grip, grip + QPoint(20, 2));
    EXPECT_EQ(shape->Width(), 2400) << "the horizontal offset leads";
    EXPECT_EQ(shape->Height(), 1200);
}

TEST_F(Input, GripReleasedOutsideTheFaceLeavesTheElementAndPutsTheGripsBack)
{
    Element* shape = add(qly::kShape, 1500, 1500, 1500, 1500);
    document().setSelectedControl(shape);
    document().ShowGrips();
    const QPoint grip = window->picResize(4).geometry().topLeft();
    press(grip);
    moveTo(grip + QPoint(30, 30));
    EXPECT_NE(window->picResize(4).Left(), 3000) << "the rubber band follows";
    // Five pixels above the face, in the main window's coordinates, so the release reaches a
    // widget that takes no drop and the drag is abandoned.
    const QPoint outside = face()->mapTo(main.get(), QPoint(0, 0)) - QPoint(0, 5);
    qlytest::mouseRelease(main.get(), outside);
    EXPECT_EQ(shape->Width(), 1500);
    EXPECT_EQ(window->picResize(4).Left(), 3000);
    EXPECT_FALSE(DragController::instance().dragging());
}

// The parameter is a size in twips that is no whole number of pixels, which is where rounding can
// open a gap between grip and element.
class GripPixels : public Input, public ::testing::WithParamInterface<float> {};

TEST_P(GripPixels, TouchTheElementOnScreenWhereverItStands)
{
    Element* shape = add(qly::kShape, 1500, 1500, 1500, 1500);
    document().setSelectedControl(shape);
    // Thirty steps of one twip cover two whole pixels, so every position within a pixel is met.
    // Rounding the corner and the size separately could be right at one offset and a pixel off at
    // the next.
    for (float offset = 0; offset < 30; offset += 1) {
        shape->Move(1500 + offset, 1500 + offset, GetParam(), GetParam() + offset);
        document().ShowGrips();
        const QRect element = shape->control()->geometry();
        // QRect::right() is the last column still inside, so one more is the first column outside:
        // the grip touches the element without covering it or leaving a gap.
        EXPECT_EQ(window->picResize(2).geometry().left(), element.right() + 1) << offset;
        EXPECT_EQ(window->picResize(5).geometry().top(), element.bottom() + 1) << offset;
        EXPECT_EQ(window->picResize(0).geometry().bottomRight(), element.topLeft() - QPoint(1, 1)) << offset;
        EXPECT_EQ(window->shpFocusRect.geometry().bottomRight(), element.bottomRight()) << offset;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, GripPixels, ::testing::Values(1001.0f, 1007.5f, 22.0f));

} // namespace

// After an insert through the real element dialogs, the new element is the selection on the
// main window's toolbars and the document window has the keyboard, however the dialog was
// closed and wherever the keyboard was before it opened. Going from one document window to
// another, the edit keys follow the window in use.

#include "../AppTestSupport.h"
#include "../InsertPlaying.h"
#include "MainWindowStart.h"

#include "MainToolbars.h"
#include "clsButton.h"
#include "frmButton.h"
#include "frmClipBoard.h"
#include "frmImageLoad.h"
#include "frmImageScan.h"
#include "frmMain.h"
#include "frmShape.h"
#include "frmText.h"
#include "modGeneral.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

using qly::Element;
using qly::frmButton;

constexpr int kWaitMilliseconds = 5000;

// How the user closes the dialog.
enum class Closing { Enter, ClickOk };

// What the user does in one kind's dialog before closing it, giving the OK button.
struct InsertCase {
    const char* name;
    // The insert command's type, or 0 for a scan.
    int32_t type;
    qly::ElementKind made;
    QPushButton* (*fill)(QDialog&);
};

QPushButton* fillShape(QDialog& dialog)
{
    return static_cast<qly::frmShape&>(dialog).cmdChoice[0];
}

QPushButton* fillStyledText(QDialog& dialog)
{
    auto& text = static_cast<qly::frmText&>(dialog);
    QTest::keyClicks(text.txtPreview, "Hi");
    return text.cmdChoice[0];
}

QPushButton* fillArtText(QDialog& dialog)
{
    auto& text = static_cast<qly::frmText&>(dialog);
    text.tabPreview->setCurrentIndex(qly::frmText::kArtTab - 1);
    text.txtArtPreview->setFocus();
    QTest::keyClicks(text.txtArtPreview, "Hi");
    return text.cmdChoice[2];
}

// Picks the folder's one picture in the file list, which keeps the keyboard.
QPushButton* fillPicture(QDialog& dialog)
{
    auto& pictures = static_cast<qly::frmImageLoad&>(dialog);
    const QList<QListWidgetItem*> found = pictures.filPreview->findItems("blue.bmp", Qt::MatchExactly);
    if (found.size() != 1)
        return nullptr;
    QListWidget* files = pictures.filPreview;
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found[0]).center());
    return pictures.cmdChoice[0];
}

// Scans from the tests' scanner; once the picture is in, OK has the keyboard.
QPushButton* fillScan(QDialog& dialog)
{
    auto& scan = static_cast<qly::frmImageScan&>(dialog);
    QTest::mouseClick(scan.cmdChoice[0], Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return scan.cmdChoice[1]->isEnabled(); }, 10000))
        return nullptr;
    return scan.cmdChoice[1];
}

void PrintTo(const InsertCase& row, std::ostream* os)
{
    *os << row.name;
}

class InsertingThroughDialogs : public shelltest::DocumentWindowWithDialogs {
protected:
    // Runs the insert command while the user fills the dialog it opens and closes it.
    void insertThroughTheDialog(const InsertCase& kind, Closing closing)
    {
        bool closed = false;
        apptest::insertPlaying<QDialog>(*window, kind.type, [&](QDialog& dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            QPushButton* ok = kind.fill(dialog);
            if (ok && closing == Closing::ClickOk)
                QTest::mouseClick(ok, Qt::LeftButton);
            else if (ok)
                QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
            closed = !dialog.isVisible();
            if (!closed)
                dialog.reject();
        });
        ASSERT_TRUE(closed) << "the dialog did not close";
        // The window manager gives the keyboard back to the main window.
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        shelltest::settle();
    }

    // A key as the keyboard sends it: to whatever has the main window's focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(main->windowHandle(), key, modifiers);
        shelltest::settle();
    }

    bool toolbarKeyEnabled(const char* name) const
    {
        const QAction* key = qly::MainToolbars::Key(main->tlbGeneral, QLatin1String(name));
        return key && key->isEnabled();
    }
};

class InsertKeyboard : public InsertingThroughDialogs,
                       public ::testing::WithParamInterface<std::tuple<InsertCase, Closing>> {};

TEST_P(InsertKeyboard, TheNewElementIsSelectedAndTheArrowsAndCtrlKeysReachIt)
{
    const auto& [kind, closing] = GetParam();
    // The keyboard was last in the main window's font box.
    main->cboFontName->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return main->cboFontName->hasFocus(); }, kWaitMilliseconds));

    insertThroughTheDialog(kind, closing);

    QPointer<Element> inserted = window->document().SelectedControl();
    ASSERT_TRUE(inserted);
    EXPECT_EQ(inserted->kind(), kind.made);
    EXPECT_TRUE(toolbarKeyEnabled("Cut"));
    EXPECT_TRUE(toolbarKeyEnabled("Copy"));
    EXPECT_EQ(QApplication::focusWidget(), window->canvas());

    const float left = inserted->Left();
    press(Qt::Key_Right);
    EXPECT_EQ(inserted->Left(), left + 15) << "Right moves the new element";
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(qly::frmClipBoard::currentType(), kind.made) << "Ctrl+C copies it";
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window->document().ZOrderList().size(), 2) << "Ctrl+V pastes the copy";
    for (const qly::ErrorReportData& report : ui.reports)
        ADD_FAILURE() << report.number << " " << report.description.toStdString() << " in "
                      << report.function.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndClosings, InsertKeyboard,
    ::testing::Combine(::testing::Values(InsertCase{"Picture", qly::kPicture, qly::kPicture, fillPicture},
                                         InsertCase{"Shape", qly::kShape, qly::kShape, fillShape},
                                         InsertCase{"StyledText", qly::kText, qly::kText, fillStyledText},
                                         InsertCase{"ArtText", qly::kText, qly::kArtText, fillArtText},
                                         InsertCase{"ScannedPicture", 0, qly::kPicture, fillScan}),
                       ::testing::Values(Closing::Enter, Closing::ClickOk)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Closing::Enter ? "ClosedWithEnter" : "ClosedWithAClickOnOk");
    });

// How the user gets back to the first window from a second one.
enum class Return { CloseTheSecondWithF1, ActivateTheFirst };

void PrintTo(Return row, std::ostream* os)
{
    *os << (row == Return::CloseTheSecondWithF1 ? "SecondClosedWithF1" : "FirstActivatedAgain");
}

class EditKeysAcrossWindows : public InsertingThroughDialogs {
protected:
    bool editKeysEnabled(bool cut, bool copy, bool paste) const
    {
        return toolbarKeyEnabled("Cut") == cut && toolbarKeyEnabled("Copy") == copy &&
               toolbarKeyEnabled("Paste") == paste;
    }

    frmButton* activeWindow() const { return qobject_cast<frmButton*>(main->mdiArea()->activeSubWindow()); }

    void expectNoReports() const
    {
        for (const qly::ErrorReportData& report : ui.reports)
            ADD_FAILURE() << report.number << " " << report.description.toStdString() << " in "
                          << report.function.toStdString();
    }
};

class EditKeysBackInTheFirstWindow : public EditKeysAcrossWindows, public ::testing::WithParamInterface<Return> {};

const InsertCase kShapeInsert{"Shape", qly::kShape, qly::kShape, fillShape};

TEST_P(EditKeysBackInTheFirstWindow, CtrlXCutsTheShapeStillSelectedThere)
{
    insertThroughTheDialog(kShapeInsert, Closing::ClickOk);
    ASSERT_TRUE(window->document().SelectedControl());
    press(Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(qly::frmClipBoard::currentType(), qly::kShape);

    press(Qt::Key_N, Qt::ControlModifier);
    QPointer<frmButton> second = activeWindow();
    ASSERT_TRUE(second && second != window);
    EXPECT_TRUE(editKeysEnabled(false, false, true)) << "nothing is selected in the new window";
    if (GetParam() == Return::CloseTheSecondWithF1)
        press(Qt::Key_F1);
    else
        main->mdiArea()->setActiveSubWindow(window);
    shelltest::settle();
    ASSERT_EQ(activeWindow(), window);
    EXPECT_EQ(second.isNull(), GetParam() == Return::CloseTheSecondWithF1);
    EXPECT_TRUE(editKeysEnabled(true, true, true)) << "the shape is selected and the clipboard holds a copy";

    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(window->document().ZOrderList().isEmpty()) << "Ctrl+X cuts the shape";
    expectNoReports();
}

INSTANTIATE_TEST_SUITE_P(Returns, EditKeysBackInTheFirstWindow,
                         ::testing::Values(Return::CloseTheSecondWithF1, Return::ActivateTheFirst),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

// A paste in a window whose keys are off for want of a selection selects the copy for Cut.
TEST_F(EditKeysAcrossWindows, CtrlVInANewWindowLeavesCutOnForThePastedCopy)
{
    insertThroughTheDialog(kShapeInsert, Closing::ClickOk);
    press(Qt::Key_C, Qt::ControlModifier);
    press(Qt::Key_N, Qt::ControlModifier);
    frmButton* second = activeWindow();
    ASSERT_TRUE(second && second != window);
    ASSERT_TRUE(editKeysEnabled(false, false, true));

    press(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(second->document().ZOrderList().size(), 1) << "Ctrl+V pastes the copy";
    EXPECT_TRUE(second->document().SelectedControl());
    EXPECT_TRUE(editKeysEnabled(true, true, true));
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(second->document().ZOrderList().isEmpty()) << "Ctrl+X cuts the pasted copy";
    EXPECT_EQ(window->document().ZOrderList().size(), 1) << "the first window keeps its shape";
    expectNoReports();
}

} // namespace

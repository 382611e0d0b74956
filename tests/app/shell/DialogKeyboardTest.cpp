// Every dialog a command opens has the keyboard where the user types first: what is typed
// right away goes where it is meant to, without Tabs or a click first.

#include "../AppTestSupport.h"
#include "../InsertPlaying.h"
#include "MainWindowStart.h"

#include "clsButton.h"
#include "frmButton.h"
#include "frmImageLoad.h"
#include "frmImageRotate.h"
#include "frmImageScan.h"
#include "frmMain.h"
#include "frmPrint.h"
#include "frmShape.h"
#include "frmText.h"
#include "frmText3D.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <span>

#include <gtest/gtest.h>

namespace {

using qly::frmButton;

// Runs command while script plays the user's part in the modal dialog it opens, once that
// dialog has the keyboard; the dialog is closed after the script if it is still open.
bool playingModal(const std::function<void()>& command, const std::function<void(QDialog&)>& script)
{
    return apptest::modalPlaying<QDialog>(
        command,
        [&](QDialog& dialog) {
            script(dialog);
            if (dialog.isVisible())
                dialog.reject();
        },
        true);
}

QRadioButton* checkedOf(std::span<QRadioButton* const> options)
{
    for (QRadioButton* option : options) {
        if (option->isChecked())
            return option;
    }
    return nullptr;
}

struct FirstKeysCase {
    const char* name;
    // Puts on the window, which holds a picture, selected, what the dialog is for; may be null.
    void (*prepare)(frmButton&);
    // The command that opens the dialog.
    void (*open)(frmButton&);
    // Where the user types first in the dialog.
    QWidget* (*first)(QDialog&);
};

void PrintTo(const FirstKeysCase& row, std::ostream* os)
{
    *os << row.name;
}

// An art text inserted through the text dialog, selected.
void insertArtText(frmButton& window)
{
    playingModal([&] { window.ProcessInsertCommand(3); }, [](QDialog& dialog) {
        auto& text = static_cast<qly::frmText&>(dialog);
        text.tabPreview->setCurrentIndex(qly::frmText::kArtTab - 1);
        QTest::keyClicks(text.txtArtPreview, "Hi");
        QTest::mouseClick(text.cmdChoice[2], Qt::LeftButton);
    });
    const qly::Element* selected = window.document().SelectedControl();
    if (!selected || selected->kind() != qly::kArtText)
        ADD_FAILURE() << "no art text inserted";
}

void turnSelectedPicture(frmButton& window)
{
    window.document().SelectedControl()->let("RotationAngle", QVariant::fromValue<short>(180));
}

const FirstKeysCase kDialogs[] = {
    {"StyledText", nullptr, [](frmButton& w) { w.ProcessInsertCommand(3); },
     [](QDialog& d) -> QWidget* { return static_cast<qly::frmText&>(d).txtPreview; }},
    {"ArtTextEdited", insertArtText, [](frmButton& w) { w.ProcessPropertiesCommand(); },
     [](QDialog& d) -> QWidget* { return static_cast<qly::frmText&>(d).txtArtPreview; }},
    {"Shape", nullptr, [](frmButton& w) { w.ProcessInsertCommand(2); },
     [](QDialog& d) -> QWidget* { return static_cast<qly::frmShape&>(d).cboShape; }},
    {"PictureFile", nullptr, [](frmButton& w) { w.ProcessInsertCommand(1); },
     [](QDialog& d) -> QWidget* { return static_cast<qly::frmImageLoad&>(d).filPreview; }},
    {"RotateATurnedPicture", turnSelectedPicture, [](frmButton& w) { w.ProcessRotateCommand(); },
     [](QDialog& d) -> QWidget* { return checkedOf(static_cast<qly::frmImageRotate&>(d).optRotate); }},
    {"Scan", nullptr, [](frmButton& w) { w.ProcessScanCommand(); },
     [](QDialog& d) -> QWidget* { return static_cast<qly::frmImageScan&>(d).cmdChoice[0]; }},
    {"Print", nullptr, [](frmButton& w) { w.ProcessPrintCommand(); },
     [](QDialog& d) -> QWidget* { return checkedOf(static_cast<qly::frmPrint&>(d).optButtonSize); }},
};

// A main window with one document window holding a picture, selected.
class DialogsOfAWindow : public shelltest::DocumentWindowWithDialogs {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DocumentWindowWithDialogs::SetUp());
        insertPicture();
    }

    // The folder's picture, clicked in the picture dialog's file list and taken with OK.
    void insertPicture()
    {
        const bool played = playingModal([this] { window->ProcessInsertCommand(1); }, [](QDialog& dialog) {
            QListWidget* files = static_cast<qly::frmImageLoad&>(dialog).filPreview;
            const QList<QListWidgetItem*> found = files->findItems("blue.bmp", Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found[0]).center());
            QTest::mouseClick(static_cast<qly::frmImageLoad&>(dialog).cmdChoice[0], Qt::LeftButton);
        });
        ASSERT_TRUE(played);
        shelltest::settle();
        ASSERT_TRUE(window->document().SelectedControl()) << "no picture inserted";
    }
};

class DialogKeyboard : public DialogsOfAWindow, public ::testing::WithParamInterface<FirstKeysCase> {};

TEST_P(DialogKeyboard, OpensWithTheKeyboardWhereTheUserTypesFirst)
{
    const FirstKeysCase& c = GetParam();
    if (c.prepare)
        c.prepare(*window);
    bool expectedThere = false;
    std::string found = "nothing";
    const bool played = playingModal([&] { c.open(*window); }, [&](QDialog& dialog) {
        QWidget* expected = c.first(dialog);
        ASSERT_TRUE(expected);
        QWidget* keyboard = QApplication::focusWidget();
        expectedThere = keyboard == expected;
        if (keyboard)
            found = keyboard->metaObject()->className() + (" " + keyboard->objectName().toStdString());
    });
    ASSERT_TRUE(played) << "the dialog did not open";
    EXPECT_TRUE(expectedThere) << "the keyboard is on " << found;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeyboard, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<FirstKeysCase>& info) {
                             return std::string(info.param.name);
                         });

// The text typed as the text dialog opens is the new text's, and Enter inserts it; the 3-D
// effects dialog opened from it starts in its list of effects.
TEST_F(DialogsOfAWindow, TextTypedAsTheTextDialogOpensIsTheNewTexts)
{
    QWidget* effectsKeyboard = nullptr;
    QWidget* effectsList = nullptr;
    const bool played = playingModal([this] { window->ProcessInsertCommand(3); }, [&](QDialog& dialog) {
        QTest::keyClicks(QApplication::focusWidget(), "Hi");
        auto& text = static_cast<qly::frmText&>(dialog);
        playingModal([&] { text.cmd3DEffects->click(); }, [&](QDialog& effects) {
            effectsList = static_cast<qly::frmText3D&>(effects).cbo3D;
            effectsKeyboard = QApplication::focusWidget();
        });
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    ASSERT_TRUE(played);
    EXPECT_EQ(effectsKeyboard, effectsList);
    qly::Element* inserted = window->document().SelectedControl();
    ASSERT_TRUE(inserted);
    EXPECT_EQ(inserted->kind(), qly::kText);
    EXPECT_EQ(inserted->get("Text").toString(), "Hi");
}

} // namespace

/*
 * Tests the windows that can appear before or over the main window: the splash with its font
 * progress, the About and error dialogs, and message boxes. The splash test judges painting by
 * grabs of the screen, taken without running the event loop. The dialogs share one parameterised
 * body, which builds each window through a factory once the fixture has set the font. The message
 * box tests first ask for a position alone, then open real modal boxes and measure them from a
 * timer that also closes them.
 */
#include "../AppTestSupport.h"

#include "MessageBox.h"
#include "frmAbout.h"
#include "frmError.h"
#include "frmSplash.h"
#include "modMain.h"

#include "toolkit/Screen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// What the window system holds for a window: its pixels as last painted, not a rendering
// made for the test.
QImage onScreen(const QWidget& window)
{
    // One fixed pixel format lets two grabs be compared with != and read with pixel() alike.
    return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(Splash, RepaintsForTheFirstFontWithoutTakingEvents)
{
    qly::frmSplash splash;
    splash.centre();
    splash.showPainted();
    // Runs from the label's left edge to the window's right edge and is fixed before the text
    // changes, so both grabs compare the same area even if the label is resized.
    const QRect label(splash.lblFonts->pos(), QSize(splash.width() - splash.lblFonts->x(), splash.lblFonts->height()));
    const QImage before = onScreen(splash).copy(label);
    int dark = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x)
            dark += qGray(before.pixel(x, y)) < 128;
    }
    EXPECT_GT(dark, 20) << "the label's design text is painted once the window shows";

    splash.BeginFonts(3);
    splash.ShowFont(QStringLiteral("DejaVu Sans"), 1);
    // No event is processed between: the window must have been repainted already.
    EXPECT_NE(onScreen(splash).copy(label), before);
    EXPECT_EQ(splash.lblFonts->text(), "Loading fonts.... DejaVu Sans");
    EXPECT_EQ(splash.prbFonts->value(), 1);

    // The maximum is read after the call, so the check holds for any number of installed fonts.
    qly::LoadFonts(&splash);
    EXPECT_EQ(splash.prbFonts->value(), splash.prbFonts->maximum()) << "the last font moves the bar to its end";
}

// ---- windows that grow to fit their text ----

struct FitCase {
    const char* name;
    // A factory, not a window: the widget must be built after SetUp has changed the application
    // font.
    std::function<std::unique_ptr<QWidget>()> make;
    // A lower bound: at 96 dpi a pixel is 15 twips, so 5520 by 4605 asks for at least 368 by 307
    // pixels.
    int widthTwips;
    int heightTwips;
    int pointSize; // 0: the application's font
};

// googletest finds this overload by argument type and prints the row's name in place of the
// struct's raw bytes.
void PrintTo(const FitCase& row, std::ostream* os)
{
    *os << row.name;
}

class FitsItsText : public ::testing::TestWithParam<FitCase> {
protected:
    void SetUp() override
    {
        // Saved for a pointSize of 0 too, because TearDown sets it back in every case. The font is
        // process-wide and would otherwise leak into later tests.
        font_ = QApplication::font();
        if (GetParam().pointSize) {
            QFont larger = font_;
            larger.setPointSize(GetParam().pointSize);
            QApplication::setFont(larger);
        }
    }
    void TearDown() override { QApplication::setFont(font_); }

private:
    QFont font_;
};

TEST_P(FitsItsText, ShowsEveryLabelWholeAndKeepsItsDesignSize)
{
    const FitCase& c = GetParam();
    const std::unique_ptr<QWidget> window = c.make();
    window->show();
    EXPECT_GE(window->width(), toolkit::Screen::twipsToPixelsX(c.widthTwips));
    EXPECT_GE(window->height(), toolkit::Screen::twipsToPixelsY(c.heightTwips));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(screen.contains(window->geometry().center())) << "centred on the screen";
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window.get()) || label->text().isEmpty())
            continue;
        // A wrapped label's height depends on the width it was given, so the need is worked out
        // for that width; its minimum hint supplies the least width. An unwrapped label needs its
        // full size hint.
        const QSize need = label->wordWrap() ? QSize(label->minimumSizeHint().width(), label->heightForWidth(label->width()))
                                             : label->sizeHint();
        EXPECT_GE(label->width(), need.width()) << label->text().toStdString();
        EXPECT_GE(label->height(), need.height()) << label->text().toStdString();
        // A label may be large enough and still be cut off by the window's edge, so its rectangle
        // is mapped to window coordinates and checked as well.
        const QRect placed(label->mapTo(window.get(), QPoint(0, 0)), label->size());
        EXPECT_TRUE(window->rect().contains(placed)) << label->text().toStdString();
    }
}

std::unique_ptr<QWidget> aboutWindow()
{
    return std::make_unique<qly::frmAbout>();
}

std::unique_ptr<QWidget> errorWindow()
{
    auto dialog = std::make_unique<qly::frmError>();
    qly::ErrorReportData report;
    report.number = 53;
    // Three copies of a 121-character sentence, 363 characters in all, press the dialog to grow.
    report.description = QString("The file could not be found because one of the folders on its way is "
                                 "missing or was renamed while the document was open. ").repeated(3);
    report.source = "frmButton";
    report.function = "ProcessOpenButtonCommand";
    report.line = 12;
    dialog->Form_Load(report);
    return dialog;
}

INSTANTIATE_TEST_SUITE_P(Windows, FitsItsText, ::testing::Values(
    FitCase{"About", aboutWindow, 5520, 4605, 0},
    FitCase{"AboutLargeFont", aboutWindow, 5520, 4605, 16},
    FitCase{"Error", errorWindow, 6960, 5445, 0},
    FitCase{"ErrorLargeFont", errorWindow, 6960, 5445, 16}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// ---- message boxes before the main window ----

TEST(MessageBoxPlacement, CentresOnTheScreenUntilTheOwnerStandsOnIt)
{
    const QSize box(240, 120);
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Dereferences the optional, so a place must have been asserted first.
    const auto centreOf = [&](const std::optional<QPoint>& place) { return QRect(*place, box).center(); };

    QWidget owner;
    ASSERT_TRUE(qly::MessageBoxPlace(box, &owner)) << "a main window not shown yet";
    // QRect::center gives whole pixels, (119, 59) from the corner of this box; one pixel of
    // rounding on each axis adds up to 2.
    EXPECT_LE((centreOf(qly::MessageBoxPlace(box, &owner)) - centre).manhattanLength(), 2);
    ASSERT_TRUE(qly::MessageBoxPlace(box, nullptr)) << "no owner at all";

    owner.setGeometry(10, 10, 300, 200);
    owner.show();
    // show() only asks the window system for the window, so the test waits until it is really
    // there.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    EXPECT_FALSE(qly::MessageBoxPlace(box, &owner)) << "a placed owner keeps Qt's centring on it";
    owner.showMaximized();
    EXPECT_TRUE(qly::MessageBoxPlace(box, &owner)) << "a maximised owner may still be changing size";

    // The real box, owned by a window that is not on the screen yet.
    QWidget hidden;
    QPoint shownAt;
    // Must be queued before MsgBox, which blocks: the timer fires inside the box's own event loop,
    // and closing the box lets the call return.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shownAt = modal->geometry().center();
            modal->close();
        }
    });
    qly::QtPrompter().MsgBox(QStringLiteral("The picture is left out."), qly::vbExclamation, qly::kAppTitle, &hidden);
    EXPECT_LE((shownAt - centre).manhattanLength(), 6) << shownAt.x() << "," << shownAt.y();
}

// A box of a short message still leaves room beside its title for the frame's icon and
// buttons, so that the program's name shows whole in the title bar.
TEST(MessageBoxPlacement, AShortMessageLeavesRoomForTheTitle)
{
    int width = 0, titleWidth = 0;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Qt lays the box out again on a layout request after it shows.
            QEvent layoutRequest(QEvent::LayoutRequest);
            // sendEvent delivers at once, so the width read next is the one after the new layout.
            QCoreApplication::sendEvent(modal, &layoutRequest);
            width = modal->width();
            titleWidth = modal->fontMetrics().horizontalAdvance(modal->windowTitle());
            modal->close();
        }
    });
    qly::QtPrompter().MsgBox(QStringLiteral("Can't make this larger"), qly::vbOKOnly, qly::kAppTitle, nullptr);
    // Still 0 if the timer met no modal box or the title was empty.
    ASSERT_GT(titleWidth, 0);
    // A title 100 pixels wide, for example, needs a box of at least 250.
    EXPECT_GE(width, titleWidth + 150);
}

} // namespace

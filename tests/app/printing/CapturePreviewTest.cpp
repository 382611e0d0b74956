/*
 * Checks two ways a button's face reaches the user as a picture: captured straight from its
 * canvas, and shown in the print preview. Both tests first lay out a blue face with the shared
 * helper, then compare single pixels of 320-pixel-square images. The preview is reached through
 * the window's own command, with a substituted modal runner that inspects the dialog and closes
 * it.
 */
#include "ModalDialog.h"
#include "WindowCapture.h"
#include "frmPrintPreview.h"

#include "../AppTestSupport.h"
#include "../document/DocumentFixture.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// QRgb keeps blue in its low byte, the reverse of the OLE order; pixels are masked with 0xFFFFFF
// to drop alpha before comparing.
constexpr QRgb kBlue = 0x0000FF;

class Capture : public apptest::DocumentTest {
protected:
    // A shown window whose face has been laid out, in blue (OLE &H00FF0000).
    void showFace()
    {
        window->resize(420, 440);
        window->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->blnLayoutDone; }, 2000));
        document().setColor(0x00FF0000);
        window->canvas()->repaint();
    }
};

TEST_F(Capture, TakesTheFaceSquareFromTheWindowItself)
{
    showFace();
    const QImage capture = qly::CaptureWindow(window->canvas());
    ASSERT_EQ(capture.size(), QSize(320, 320));
    EXPECT_EQ(capture.pixel(160, 160) & 0xFFFFFF, kBlue);
    EXPECT_EQ(capture.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);

    // Another window over it reaches nothing of the capture.
    QWidget cover;
    cover.setStyleSheet("background: black");
    cover.setGeometry(window->geometry());
    cover.show();
    cover.raise();
    EXPECT_EQ(qly::CaptureWindow(window->canvas()), capture);
}

TEST_F(Capture, PreviewShowsTheFaceWithItsTwoCirclesThroughEveryRepaint)
{
    showFace();
    QImage shown, repainted;
    auto previous = qly::setModalRunner([&](QDialog& dialog) {
        auto& preview = dynamic_cast<qly::frmPrintPreview&>(dialog);
        preview.show();
        EXPECT_EQ(preview.windowTitle(), "Print Preview");
        shown = preview.picPreview->grab().toImage();
        preview.picPreview->repaint();
        repainted = preview.picPreview->grab().toImage();
        preview.cmdOK->click();
    });
    window->ProcessPrintPreviewCommand();
    // Restored before the assertion below, which could return early and leave a runner holding
    // references to dead locals.
    qly::setModalRunner(previous);
    ASSERT_TRUE(ui.reports.isEmpty());

    for (const QImage& image : {shown, repainted}) {
        ASSERT_EQ(image.size(), QSize(320, 320));
        // Allows two pixels either way for rounding of the circle's edge.
        auto near = [&](int x, QRgb colour) {
            for (int dx = -2; dx <= 2; ++dx) {
                if ((image.pixel(x + dx, 160) & 0xFFFFFF) == colour)
                    return true;
            }
            return false;
        };
        // At 96 pixels an inch, 2.25 / 2 * 96 = 108 pixels from the centre.
        EXPECT_TRUE(near(160 + 108, 0xFF0000)) << "the 2.25-inch face in red";
        EXPECT_TRUE(near(160 + 132, 0x00FF00)) << "the cut circle in green";
        EXPECT_EQ(image.pixel(160 + 120, 160) & 0xFFFFFF, kBlue) << "the picture between them";
        EXPECT_EQ(image.pixel(160, 160) & 0xFFFFFF, kBlue);
    }
}

} // namespace

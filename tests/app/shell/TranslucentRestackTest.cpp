// A translucent shape shows a copy of what lies behind it. Whatever the user does that
// changes what lies behind it (restacks with the mouse and the popup menus, Delete, Undo, a
// window that grows) leaves it showing what a refresh of every element (Ctrl+R) shows.

#include "../AppTestSupport.h"
#include "../../support/WindowMouse.h"
#include "MainWindowStart.h"

#include "ButtonFile.h"
#include "ButtonMenus.h"
#include "clsButton.h"
#include "frmButton.h"
#include "frmMain.h"
#include "modGeneral.h"

#include "toolkit/ControlSurface.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using qly::Element;

// A picture of stripes in many colours, so that a copy of any part of it shows.
void writeStripes(const QString& path, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, 255 - y * 5 % 256, (x + y) * 3 % 256));
    }
    ASSERT_TRUE(image.save(path, "BMP"));
}

// A main window with one document window of a known size, 15 twips to the pixel; what the
// user does is public, for the table of restacks.
class TranslucentShapes : public shelltest::FaceOfKnownSize {
public:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FaceOfKnownSize::SetUp());
        writeStripes(folder.filePath("stripes.bmp"), {200, 150});
    }

    Element* addStripes(float left, float top)
    {
        Element* picture = shelltest::addInFront(*window, qly::kPicture, left, top, 3000, 2250);
        picture->let("DrawToControlSize", true);
        picture->let("FileName", folder.filePath("stripes.bmp"));
        picture->Refresh();
        return picture;
    }

    Element* addTranslucentCircle(float left, float top, float side)
    {
        Element* shape = shelltest::addInFront(*window, qly::kShape, left, top, side, side);
        shape->let("ForeFillStyle", 3);
        shape->let("ForeColor", 0x0000FF);
        shape->Refresh();
        return shape;
    }

    // A right press at pixel of the face and a click on the item of that name in the popup
    // menu it shows, as the user chooses it.
    void chooseFromPopup(QPoint pixel, const QString& name)
    {
        QAction* item = window->menus().item(name);
        ASSERT_TRUE(item);
        std::function<void()> clickWhenShown = [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return QTimer::singleShot(10, clickWhenShown);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        };
        QTimer::singleShot(0, clickWhenShown);
        qlytest::mousePress(face(), pixel, Qt::RightButton);
        qlytest::mouseRelease(face(), pixel, Qt::RightButton);
    }

    void drag(QPoint from, QPoint to)
    {
        qlytest::mousePress(face(), from);
        qlytest::mouseMove(face(), (from + to) / 2);
        qlytest::mouseMove(face(), to);
        qlytest::mouseRelease(face(), to);
    }

    // The pixels in which the translucent shapes show what they show now and what they show
    // once Ctrl+R has repainted every element differ.
    int staleTranslucentPixels()
    {
        const auto translucentPictures = [&] {
            QList<QImage> pictures;
            for (const QPointer<Element>& element : document().BackToFront()) {
                if (element->kind() == qly::kShape && element->get("ForeFillStyle").toInt() == 3)
                    pictures.append(qobject_cast<toolkit::ControlSurface*>(element->control())->Image());
            }
            return pictures;
        };
        const QList<QImage> now = translucentPictures();
        window->ProcessRefreshCommand();
        const QList<QImage> refreshed = translucentPictures();
        if (now.size() != refreshed.size() || now.isEmpty())
            return -1;
        int stale = 0;
        for (qsizetype i = 0; i < now.size(); ++i) {
            const QImage shown = now.at(i).convertToFormat(QImage::Format_RGB32);
            const QImage expected = refreshed.at(i).convertToFormat(QImage::Format_RGB32);
            if (shown.size() != expected.size())
                return -1;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x)
                    stale += shown.pixel(x, y) != expected.pixel(x, y);
            }
        }
        return stale;
    }
};

struct Restack {
    std::string name;
    // Makes the elements and does what the user does.
    std::function<void(TranslucentShapes&)> act;
};

void PrintTo(const Restack& r, std::ostream* os)
{
    *os << r.name;
}

class TranslucentAfterRestack : public TranslucentShapes, public ::testing::WithParamInterface<Restack> {};

// The stripes fill 100..300 x 100..250 pixels, the circle's box 150..300 x 150..300; the
// stripes' top left corner lies outside the circle's box.
const QPoint kStripesOnly(110, 110);

const std::vector<Restack> kRestacks = {
    {"stripesInFrontSentToBack",
     [](TranslucentShapes& t) {
         t.addTranslucentCircle(2250, 2250, 2250);
         t.addStripes(1500, 1500);
         t.chooseFromPopup(kStripesOnly, "mnuImagePopUpBack");
     }},
    {"stripesBehindDeleted",
     [](TranslucentShapes& t) {
         t.addStripes(1500, 1500);
         t.addTranslucentCircle(2250, 2250, 2250);
         t.chooseFromPopup(kStripesOnly, "mnuImagePopUpDelete");
     }},
    {"stripesBehindCentredThenUndone",
     [](TranslucentShapes& t) {
         t.addStripes(1500, 1500);
         t.addTranslucentCircle(2250, 2250, 2250);
         t.chooseFromPopup(kStripesOnly, "mnuImagePopUpChange(2)");
         QTest::keyClick(t.face(), Qt::Key_Z, Qt::ControlModifier);
     }},
    // The circle behind is dropped on the bare face, its box over the front one's: the drop
    // brings it to the front.
    {"circleBehindDroppedOverTheFrontOne",
     [](TranslucentShapes& t) {
         t.addTranslucentCircle(4500, 1500, 1500);
         t.addTranslucentCircle(2250, 2250, 1500);
         t.drag({350, 150}, {270, 200});
     }},
};

TEST_P(TranslucentAfterRestack, ShowsWhatARefreshShows)
{
    GetParam().act(*this);
    EXPECT_EQ(staleTranslucentPixels(), 0);
    EXPECT_TRUE(ui.reports.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Restacks, TranslucentAfterRestack, ::testing::ValuesIn(kRestacks),
                         [](const auto& info) { return info.param.name; });

// A button opened while its window is small, then the window maximised: a translucent shape
// that reached beyond the small window copies what lies behind it there too, not black.
TEST_F(TranslucentShapes, ShowsWhatLiesBehindItWhereTheWindowGrewAfterTheOpen)
{
    QDir().mkpath(folder.filePath("images"));
    writeStripes(folder.filePath("images/photo.bmp"), {300, 250});
    const auto colour = [](qint32 value) { return QVariant::fromValue(value); };
    const auto w16 = [](int value) { return QVariant::fromValue(short(value)); };
    qly::ButtonFileContent content{"grown.btn", 0x00FFFFFF, {}};
    content.records = {
        {qly::kPicture, {w16(0), w16(0), w16(9000), w16(7500), QString("photo.bmp"), 0.0f, colour(0xFFFFFF), false,
                         w16(2)}},
        {qly::kShape, {w16(300), w16(300), w16(7500), w16(6000), w16(3), w16(1), colour(0x0000FF), w16(3),
                       colour(0xFFFFFF), colour(0xFF0000), w16(3), w16(1)}},
    };
    QFile file(folder.filePath("grown.btn"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(qly::encodeButtonFile(content));
    file.close();

    window->resize(400, 300);
    window->ProcessOpenButtonCommand(file.fileName());
    ASSERT_EQ(document().ZOrderList().size(), 2);
    ASSERT_LT(face()->width(), 500);
    window->resize(700, 620);
    ASSERT_GT(face()->width(), 520);

    EXPECT_EQ(staleTranslucentPixels(), 0);
    EXPECT_TRUE(ui.reports.isEmpty());
}

} // namespace

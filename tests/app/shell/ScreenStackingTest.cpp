#include "../AppTestSupport.h"
#include "MainWindowStart.h"

#include "ElementArray.h"
#include "PropertySets.h"
#include "clsButton.h"
#include "frmButton.h"
#include "frmMain.h"
#include "modGeneral.h"

#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using qly::ElementKind;
using qly::frmButton;

// Every kind painted in one colour of its own over the same box, so a pixel tells which
// element the screen shows there.
constexpr uint32_t kPictureColour = 0x0000FF; // red, as the picture file holds it
constexpr uint32_t kShapeColour = 0x00FF00;   // green
constexpr uint32_t kTextColour = 0xFF0000;    // blue
constexpr uint32_t kArtColour = 0xFF00FF;     // magenta

QRgb screenColour(uint32_t ole)
{
    return qRgb(ole & 0xFF, (ole >> 8) & 0xFF, (ole >> 16) & 0xFF);
}

uint32_t colourOf(ElementKind kind)
{
    switch (kind) {
    case qly::kPicture: return kPictureColour;
    case qly::kShape: return kShapeColour;
    case qly::kText: return kTextColour;
    case qly::kArtText: return kArtColour;
    }
    return 0;
}

const char* nameOf(ElementKind kind)
{
    switch (kind) {
    case qly::kPicture: return "Picture";
    case qly::kShape: return "Shape";
    case qly::kText: return "Text";
    case qly::kArtText: return "ArtText";
    }
    return "";
}

struct Pair {
    ElementKind front;
    ElementKind back;
};

void PrintTo(const Pair& row, std::ostream* os)
{
    *os << "kind " << int(row.front) << " over kind " << int(row.back);
}

std::string pairName(const ::testing::TestParamInfo<Pair>& info)
{
    return std::string(nameOf(info.param.front)) + "Over" + nameOf(info.param.back);
}

// A started main window with one laid-out document window; the pixels are read from what
// the window system was given (the screen's grab), not from a fresh rendering.
class ScreenStacking : public ::testing::TestWithParam<Pair> {
protected:
    void SetUp() override
    {
        apptest::registerControlLibraries();
        qly::gintButtonCount = 0;
        qly::gintOpenButtons = 0;
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(screenColour(kPictureColour));
        ASSERT_TRUE(picture.save(folder.path() + "/red.bmp", "BMP"));
        main = std::make_unique<qly::frmMain>();
        main->showMaximized();
        window = open(nullptr);
    }

    void TearDown() override
    {
        shelltest::closeDocumentWindows(*main);
    }

    // A new document window, laid out; with a file, that file opened into it.
    frmButton* open(const QString* file)
    {
        frmButton* made = qly::NewButton();
        EXPECT_TRUE(made);
        if (file)
            made->ProcessOpenButtonCommand(*file);
        EXPECT_TRUE(QTest::qWaitFor([&] { return made->blnLayoutDone; }));
        return made;
    }

    // One element of the kind over the shared box, behind the elements already there.
    qly::Element* add(frmButton& on, ElementKind kind)
    {
        qly::ElementArray& elements = on.array(kind);
        qly::Element* element = elements.Load(int16_t(elements.UBound() + 1));
        const uint32_t colour = colourOf(kind);
        switch (kind) {
        case qly::kPicture:
            element->let("DrawToControlSize", true);
            element->let("FilePath", folder.path());
            element->let("FileName", "red.bmp");
            break;
        case qly::kShape:
            element->let("ForeFillStyle", 0);
            element->let("ForeColor", colour);
            break;
        case qly::kText:
            element->let("Text", QStringLiteral("WWWW"));
            element->let("ForeColor", colour);
            element->let("BackFillStyle", 0);
            element->let("BackColor", colour);
            qly::writeMember(*element, "Font.Size", 30);
            break;
        case qly::kArtText:
            element->let("Text", QStringLiteral("WWWW"));
            element->let("FillColor", colour);
            qly::writeMember(*element, "Font.Size", 40);
            qly::writeMember(*element, "Font.Bold", true);
            break;
        }
        element->Move(900, 900, 3000, 1500);
        element->setVisible(true);
        element->Refresh();
        on.document().ZOrderAdd(element, qly::clsButton::kBack);
        return element;
    }

    QImage grab(frmButton& on) const
    {
        main->repaint();
        const QPoint origin = on.canvas()->mapTo(main.get(), QPoint(0, 0));
        const QImage whole = QGuiApplication::primaryScreen()->grabWindow(main->winId()).toImage();
        return whole.copy(QRect(origin, on.canvas()->size())).convertToFormat(QImage::Format_RGB32);
    }

    // Where the kind's colour shows in a grab.
    static QList<QPoint> pixelsOf(const QImage& image, ElementKind kind)
    {
        QList<QPoint> found;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == screenColour(colourOf(kind)))
                    found.append(QPoint(x, y));
            }
        }
        return found;
    }

    // The pixels of the front element alone, then with the back element added behind it:
    // the screen must still show the front element's colour on every one of them.
    void expectFrontShows(frmButton& on, const QList<QPoint>& front, ElementKind kind, const char* when)
    {
        const QImage image = grab(on);
        int hidden = 0;
        for (const QPoint& at : front)
            hidden += image.pixel(at) != screenColour(colourOf(kind));
        EXPECT_EQ(hidden, 0) << when << ": " << hidden << " of " << front.size() << " pixels of the front "
                             << nameOf(kind) << " are covered";
    }

    apptest::ScriptedUi ui;
    QTemporaryDir folder;
    std::unique_ptr<qly::frmMain> main;
    frmButton* window = nullptr;
};

TEST_P(ScreenStacking, FollowsTheListAfterRestackSaveAndOpen)
{
    const Pair pair = GetParam();
    qly::Element* front = add(*window, pair.front);
    const QList<QPoint> frontPixels = pixelsOf(grab(*window), pair.front);
    ASSERT_GT(frontPixels.size(), 50) << nameOf(pair.front) << " shows too little to test";
    front->setVisible(false);
    qly::Element* back = add(*window, pair.back);
    const QList<QPoint> backPixels = pixelsOf(grab(*window), pair.back);
    front->setVisible(true);
    window->document().ZOrderRefresh();
    expectFrontShows(*window, frontPixels, pair.front, "built");

    // Restacked: the back element brought to the front, then sent back again.
    window->document().setSelectedControl(back);
    window->document().ToFront();
    window->document().setSelectedControl(nullptr);
    expectFrontShows(*window, backPixels, pair.back, "after bringing the back element to the front");
    window->document().setSelectedControl(front);
    window->document().ToBack();
    window->document().setSelectedControl(back);
    window->document().ToBack();
    window->document().setSelectedControl(nullptr);
    expectFrontShows(*window, frontPixels, pair.front, "after sending the other back");

    // Saved and opened again in a window of its own.
    const QString file = folder.path() + "/stack.btn";
    ui.dialogs->saveFile = file;
    ASSERT_TRUE(window->document().SaveButton());
    frmButton* reopened = open(&file);
    ASSERT_EQ(reopened->document().ZOrderList().size(), 2);
    EXPECT_EQ(reopened->document().ZOrderList().first()->kind(), pair.front);
    expectFrontShows(*reopened, frontPixels, pair.front, "after open");
    EXPECT_TRUE(ui.reports.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(KindPairs, ScreenStacking,
                         ::testing::Values(Pair{qly::kArtText, qly::kPicture}, Pair{qly::kPicture, qly::kArtText},
                                           Pair{qly::kArtText, qly::kShape}, Pair{qly::kShape, qly::kArtText},
                                           Pair{qly::kArtText, qly::kText}, Pair{qly::kText, qly::kArtText},
                                           Pair{qly::kPicture, qly::kShape}, Pair{qly::kShape, qly::kPicture},
                                           Pair{qly::kText, qly::kPicture}, Pair{qly::kShape, qly::kText}),
                         pairName);

} // namespace

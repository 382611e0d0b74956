#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

#include "CurvixLibrary.h"
#include "TestFonts.h"
#include "lumCurvix.h"
#include "objects/Dispatch.h"
#include "objects/Events.h"
#include "toolkit/PictureBuffer.h"
#include "toolkit/StdFont.h"
#include "toolkit/TextBudget.h"

namespace {

using curvix::lumCurvix;

// Regions built in different orders can differ in their rectangles while holding the same
// pixels.
bool samePixels(const QRegion& a, const QRegion& b) { return a.xored(b).isEmpty(); }

// A 3000 x 1500 twip element (200 x 100 pixels) on a grey face, drawing in the test font.
class ArtFace : public testing::Test {
protected:
    void SetUp() override
    {
        curvix::errorRecord().clear();
        window.resize(400, 300);
        window.setStyleSheet("background: #808080");
        art->Move(300, 150, 3000, 1500);
        art->fontObject()->setName(qlytest::kSansFamily);
        art->setText("HELLO");
        window.show();
    }
    void TearDown() override { curvix::errorRecord().clear(); }

    QRegion inkOfBuffer() const
    {
        const QImage& image = art->Picture1().Image();
        QRegion ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    ink += QRect(x, y, 1, 1);
        return ink;
    }

    int errorOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const vb::Error& e) {
            return e.number();
        }
        return 0;
    }

    QWidget window;
    lumCurvix* art = new lumCurvix(&window);
};

TEST_F(ArtFace, NewElementStartsFromItsDefaults)
{
    lumCurvix fresh;
    EXPECT_EQ(fresh.Shape(), 1);
    EXPECT_EQ(fresh.Text(), "");
    EXPECT_FALSE(fresh.TextOutlineOnly());
    EXPECT_EQ(fresh.TextOutlineWidth(), 0);
    EXPECT_EQ(fresh.FillColor(), 0u);
    EXPECT_EQ(fresh.fontObject()->Name(), "Arial");
    EXPECT_EQ(fresh.fontObject()->Size(), 26.25);
    EXPECT_EQ(fresh.ErrLineNumber(), 0);
    EXPECT_EQ(fresh.ErrFunction(), "");
    EXPECT_EQ(fresh.Picture1().BackColor(), 0xFFFFFFu);
    EXPECT_FALSE(fresh.Picture1().Visible());
}

TEST_F(ArtFace, FontSetCopiesSixAttributesAndGetHandsOutTheBuffersFont)
{
    toolkit::StdFont given;
    given.setName(qlytest::kSerifFamily);
    given.setSize(30.5);
    given.setBold(true);
    given.setItalic(true);
    given.setStrikethrough(true);
    given.setUnderline(true);
    given.setCharset(2);
    art->fontObject()->setCharset(0);
    objects::let(art, "Font", QVariant::fromValue<QObject*>(&given));
    const toolkit::StdFont& font = *art->fontObject();
    EXPECT_EQ(font.Name(), qlytest::kSerifFamily);
    EXPECT_EQ(font.Size(), 30.5);
    EXPECT_TRUE(font.Bold() && font.Italic() && font.Strikethrough() && font.Underline());
    EXPECT_EQ(font.Charset(), 0) << "the character set stays the element's";
    EXPECT_NE(&font, &given);

    // The object handed out is the element's font itself.
    auto* handedOut = qvariant_cast<toolkit::StdFont*>(objects::get(art, 0x68030011));
    ASSERT_EQ(handedOut, &art->Picture1().Font());
    handedOut->setSize(12);
    EXPECT_EQ(art->fontObject()->Size(), 12);
}

TEST_F(ArtFace, MembersStoreWhatTheyAreGiven)
{
    objects::let(art, 0x68030012, 25);
    EXPECT_EQ(objects::get(art, "shape").toInt(), 25) << "any shape is stored";
    objects::let(art, "FillStyle", 3);
    EXPECT_EQ(objects::get(art, 0x6803000D).toInt(), 3);
    objects::let(art, "PrinterLeft", 12.5);
    EXPECT_EQ(objects::get(art, 0x68030007).toFloat(), 12.5f);
    objects::let(art, 0x68030013, "Quill");
    EXPECT_EQ(art->Text(), "Quill");
    EXPECT_EQ(objects::get(art, "hdc").toInt(), art->hDC().handle());
}

// The 16-bit conversions of FillStyle and BorderStyle fail with Overflow and, having no
// handler, leave the error record alone.
TEST_F(ArtFace, StyleOutsideSixteenBitsOverflowsWithoutARecord)
{
    EXPECT_EQ(errorOf([&] { objects::let(art, "BorderStyle", 32768); }), vb::kOverflow);
    EXPECT_EQ(errorOf([&] { objects::let(art, "FillStyle", -32769); }), vb::kOverflow);
    EXPECT_EQ(art->ErrLineNumber(), 0);
}

TEST_F(ArtFace, BorderSetAtRunTimeLastsUntilTheNextRefresh)
{
    art->letBorderStyle(curvix::lumBorderFixedSingle);
    EXPECT_EQ(art->BorderStyle(), 1);
    art->Refresh();
    EXPECT_EQ(art->BorderStyle(), 0);
}

TEST_F(ArtFace, EventsKeyUpBeforeKeyPressAndNoClick)
{
    EXPECT_EQ(objects::eventId(art, "KeyUp"), 5);
    EXPECT_EQ(objects::eventId(art, "KeyPress"), 6);
    EXPECT_EQ(objects::eventId(art, "DblClick"), 7);

    art->setText("WWWW");
    art->Refresh();
    const QRegion visible = art->visibleArea();
    ASSERT_FALSE(visible.isEmpty());
    QStringList raised;
    objects::subscribeAll(art, [&](const QString& name, int32_t, QVariantList&) { raised << name; }, &window);
    const QPoint inside = visible.begin()->center();
    QTest::mouseClick(art, Qt::LeftButton, {}, inside);
    QTest::mouseDClick(art, Qt::LeftButton, {}, inside);
    EXPECT_TRUE(raised.contains("MouseDown"));
    EXPECT_TRUE(raised.contains("DblClick"));
    EXPECT_FALSE(raised.contains("Click"));
}

// The surface shows exactly where the buffer holds the text, in FillColor, and the face
// everywhere else.
TEST_F(ArtFace, TextShowsInFillColorThroughTheWhiteKeyedMask)
{
    art->setShape(curvix::vbShapeConvexUp);
    art->setFillColor(0x000000FF); // red
    art->Refresh();
    const QRegion ink = inkOfBuffer();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(samePixels(art->visibleArea(), ink));

    const QImage shot = window.grab().toImage();
    const QPoint inside = ink.begin()->topLeft();
    EXPECT_EQ(shot.pixel(art->pos() + inside) & 0xFFFFFF, 0xFF0000u);
    const QRegion outside = QRegion(art->rect()) - ink;
    EXPECT_EQ(shot.pixel(art->pos() + outside.begin()->topLeft()) & 0xFFFFFF, 0x808080u);
}

TEST_F(ArtFace, WaveShapesShowTheBufferAgainAndUnknownShapesKeepTheOldMask)
{
    art->Refresh();
    const QRegion shown = art->visibleArea();
    const QImage buffer = art->Picture1().Image();
    ASSERT_FALSE(shown.isEmpty());

    for (int shape : {18, 19}) {
        art->setShape(shape);
        art->Refresh();
        EXPECT_EQ(art->Picture1().Image(), buffer) << "shape " << shape;
        EXPECT_TRUE(samePixels(art->visibleArea(), shown)) << "shape " << shape;
    }
    for (int shape : {0, 20}) {
        art->setShape(shape);
        art->Refresh();
        EXPECT_TRUE(inkOfBuffer().isEmpty()) << "the buffer is cleared, shape " << shape;
        EXPECT_TRUE(samePixels(art->visibleArea(), shown)) << "shape " << shape;
        EXPECT_EQ(art->fontObject()->Size(), 26.25);
    }
}

// Laying a text out costs in proportion to its length (its outline holds every letter at a
// large size), so a longer one is cut.
TEST_F(ArtFace, ATextIsCutToTheLengthATextMayHave)
{
    art->setText(QString(toolkit::kMaxTextLength, QChar(u'W')) + "y");
    EXPECT_EQ(art->Text(), QString(toolkit::kMaxTextLength, QChar(u'W')));
}

TEST_F(ArtFace, EmptyTextLeavesTheElementWhollySeeThrough)
{
    art->setText("");
    art->Refresh();
    EXPECT_TRUE(art->visibleArea().isEmpty());
}

// The font size goes back exactly as it was, so 26.25 points never turns into 26 in a saved
// button, also when painting fails half way.
TEST_F(ArtFace, FontSizeIsRestoredExactlyAlsoOnFailure)
{
    art->Refresh();
    EXPECT_EQ(art->fontObject()->Size(), 26.25);

    // A box 32768 pixels wide runs the 16-bit column counter of the curve to its end.
    art->Move(0, 0, 32768 * 15, 150);
    art->setShape(curvix::vbShapeConvexUp);
    EXPECT_EQ(errorOf([&] { art->Refresh(); }), vb::kOverflow);
    EXPECT_EQ(art->ErrFunction(), "CalculateCurvedPathPoints");
    EXPECT_EQ(art->fontObject()->Size(), 26.25);
}

TEST_F(ArtFace, CircleTextHangsFromTheUpperHalfOfTheElementsCircle)
{
    art->fontObject()->setSize(20);
    art->setShape(curvix::vbShapeCircleTopHalf);
    art->setText("ART");
    art->Refresh();
    const QRegion ink = inkOfBuffer();
    ASSERT_FALSE(ink.isEmpty());
    for (const QRect& r : ink) {
        EXPECT_LT(r.bottom(), 50);
        for (const QPoint p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            EXPECT_LE(std::hypot(p.x() - 100.0, p.y() - 50.0), 52.0);
    }
    EXPECT_TRUE(samePixels(art->visibleArea(), ink));
}

// Letters as high as the radius leave a reduced radius of zero: the paint fails before any
// letter is drawn and leaves no path open on the buffer.
TEST_F(ArtFace, CircleTextWithZeroReducedRadiusFailsTheRefresh)
{
    art->fontObject()->setSize(50);
    art->setShape(curvix::vbShapeCircleBottomHalf);
    EXPECT_EQ(errorOf([&] { art->Refresh(); }), vb::kDivisionByZero);
    EXPECT_EQ(art->ErrFunction(), "Paint");
    EXPECT_FALSE(art->Picture1().hDC().inPathBracket());
    EXPECT_TRUE(inkOfBuffer().isEmpty());
    EXPECT_EQ(art->fontObject()->Size(), 50);
}

} // namespace

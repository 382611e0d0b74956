/*
 * Checks which pixels of a see-through surface belong to it once a mask picture is set: those that
 * differ from the mask colour do, the rest let the container through. Most tests set a mask and
 * then look from the container's side, asking which child lies at a point and which colour is
 * painted there. A shown child buffer adds its own rectangle to that area. The last test needs no
 * mask and checks that the surface's image follows its size while hidden.
 */
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include "toolkit/ControlSurface.h"
#include "toolkit/PictureBuffer.h"

namespace {

using toolkit::ControlSurface;

// qRgb sets the alpha byte to 0xFF, so comparisons with pixels masked to 0xFFFFFF mask these
// constants as well.
constexpr QRgb kKey = qRgb(240, 240, 240);
constexpr QRgb kParentColour = qRgb(0, 128, 0);
constexpr QRgb kSurfaceColour = qRgb(200, 0, 0);
const QPoint kOffset(5, 5);

// A container with one surface at kOffset, 20 x 10 pixels, see-through on the key colour.
class SurfaceMask : public ::testing::Test {
protected:
    // The mask colour is set before any test hands over a picture, because the area is worked out
    // with the colour in force at that moment.
    void SetUp() override
    {
        parent.resize(40, 30);
        // Without the automatic fill the container would not paint its palette colour, which the
        // tests expect to see through the holes.
        parent.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(kParentColour));
        parent.setPalette(palette);
        // The parent owns the surface and deletes it, so the raw pointer needs no cleanup.
        surface = new ControlSurface(&parent);
        surface->move(kOffset);
        surface->setSizeTwips(20 * 15, 10 * 15);
        surface->setBackColor(0x000000C8); // red 200
        surface->setBackStyle(0);
        surface->setMaskColor(0x00F0F0F0);
        // childAt skips hidden children, so the container has to be shown for the hit checks to
        // find anything.
        parent.show();
    }

    // Set unchanged as the mask, this makes nothing visible; tests mark single pixels to open up
    // an area.
    static QImage keyImage()
    {
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(kKey);
        return image;
    }

    // True only for the surface itself: a point covered by a child buffer answers false here,
    // although something is hit.
    bool hits(QPoint local) const { return parent.childAt(kOffset + local) == surface; }
    QRgb shown(QPoint local) { return parent.grab().toImage().pixel(kOffset + local) & 0xFFFFFF; }

    QWidget parent;
    ControlSurface* surface = nullptr;
};

// A mask picture set again is taken again: changed pixels, or the same pixels under another
// mask colour, give the new area; the same picture gives the same one.
TEST_F(SurfaceMask, PictureSetAgainFollowsItsPixelsAndTheMaskColour)
{
    QImage mask = keyImage();
    mask.setPixel(3, 3, qRgb(0, 0, 0));
    surface->setMaskPicture(mask);
    surface->setMaskPicture(mask);
    EXPECT_TRUE(hits({3, 3}));
    EXPECT_FALSE(hits({4, 3}));

    mask.setPixel(4, 3, qRgb(0, 0, 0));
    surface->setMaskPicture(mask);
    EXPECT_TRUE(hits({4, 3}));
    mask.setPixel(19, 9, qRgb(0, 0, 0)); // the very last pixel
    surface->setMaskPicture(mask);
    EXPECT_TRUE(hits({19, 9}));

    // The roles swap: the black marks at (3, 3) now match the key and drop out, while the grey at
    // (6, 6) no longer does and comes in. The picture is set again so that the new colour is
    // applied.
    surface->setMaskColor(0x00000000); // black is the key now
    surface->setMaskPicture(mask);
    EXPECT_FALSE(hits({3, 3}));
    EXPECT_TRUE(hits({6, 6}));
}

TEST_F(SurfaceMask, KeyHoleShowsContainerAndNeighbourShowsSurface)
{
    QImage mask(20, 10, QImage::Format_RGB32);
    mask.fill(Qt::black);
    mask.setPixel(3, 3, kKey);
    surface->setMaskPicture(mask);

    EXPECT_FALSE(hits({3, 3}));
    EXPECT_TRUE(hits({4, 3}));
    EXPECT_TRUE(hits({3, 4}));
    EXPECT_EQ(shown({3, 3}), kParentColour & 0xFFFFFF);
    EXPECT_EQ(shown({4, 3}), kSurfaceColour & 0xFFFFFF);
}

TEST_F(SurfaceMask, OneMarkedPixelIsExactlyTheVisibleArea)
{
    QImage mask = keyImage();
    mask.setPixel(7, 2, qRgb(0, 0, 0));
    surface->setMaskPicture(mask);

    EXPECT_EQ(surface->visibleArea(), QRegion(7, 2, 1, 1));
    EXPECT_TRUE(hits({7, 2}));
    // The four direct neighbours would reveal an area shifted by one pixel or grown at its edge.
    for (QPoint p : {QPoint(6, 2), QPoint(8, 2), QPoint(7, 1), QPoint(7, 3)})
        EXPECT_FALSE(hits(p)) << p.x() << "," << p.y();
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the one from SurfaceMask.
class NothingVisible : public SurfaceMask, public ::testing::WithParamInterface<bool> {};

TEST_P(NothingVisible, ShowsAndCatchesNothing)
{
    const bool nullPicture = GetParam();
    // A null picture must act like one made wholly of the key colour: an empty area, not an
    // unmasked surface.
    surface->setMaskPicture(nullPicture ? QImage() : keyImage());

    EXPECT_TRUE(surface->visibleArea().isEmpty());
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x)
            ASSERT_FALSE(hits({x, y})) << x << "," << y;
    }
    EXPECT_EQ(shown({0, 0}), kParentColour & 0xFFFFFF);
    EXPECT_EQ(shown({10, 5}), kParentColour & 0xFFFFFF);
}

INSTANTIATE_TEST_SUITE_P(EmptyOrAllKey, NothingVisible, ::testing::Values(false, true));

TEST_F(SurfaceMask, AreaIsTakenWhenSetAndDrawingStays)
{
    QImage mask = keyImage();
    for (int x = 0; x < 5; ++x)
        mask.setPixel(x, 0, qRgb(0, 0, 0));
    surface->setMaskPicture(mask);
    // Drawing afterwards, on the surface or on the image the mask came from, moves nothing.
    mask.fill(Qt::black);
    // Blue covers the whole surface, yet only the five marked pixels may show it. The surface's
    // own image still turns blue at (10, 5), outside the mask, since the mask limits what is shown
    // and not what is drawn.
    QImage blue(20, 10, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    surface->PaintPicture(blue, 0, 0);
    surface->repaint();
    surface->hide();
    surface->show();

    EXPECT_TRUE(hits({4, 0}));
    EXPECT_FALSE(hits({5, 0}));
    EXPECT_FALSE(hits({0, 1}));
    EXPECT_EQ(shown({2, 0}), qRgb(0, 0, 255) & 0xFFFFFF);
    EXPECT_EQ(surface->Image().pixel(10, 5) & 0xFFFFFF, qRgb(0, 0, 255) & 0xFFFFFF);
}

TEST_F(SurfaceMask, ShownBufferAddsItsAreaAndHiddenBufferRemovesIt)
{
    surface->setMaskPicture(keyImage());
    // The buffer belongs to the surface and starts hidden, so at first it adds nothing to the
    // area.
    auto* buffer = new toolkit::PictureBuffer(surface);
    buffer->setWidth(3 * 15);
    buffer->setHeight(2 * 15);
    EXPECT_FALSE(hits({1, 1}));

    buffer->setVisible(true);
    // The hit must be the buffer itself. It is 3 x 2 pixels, so (1, 1) lies inside and (3, 1) is
    // the first column past it.
    EXPECT_EQ(parent.childAt(kOffset + QPoint(1, 1)), buffer);
    EXPECT_FALSE(hits({3, 1}));

    buffer->setVisible(false);
    EXPECT_EQ(parent.childAt(kOffset + QPoint(1, 1)), nullptr);
}

TEST_F(SurfaceMask, OpaqueBackStyleShowsEverything)
{
    surface->setMaskPicture(keyImage());
    // With back style 1 the mask no longer counts: even an all-key picture leaves both opposite
    // corners hittable.
    surface->setBackStyle(1);
    EXPECT_TRUE(hits({0, 0}));
    EXPECT_TRUE(hits({19, 9}));
}

// The picture follows a size set in twips at once, even while the surface is hidden, and
// keeps what was drawn where it still fits.
class ResizeCounter : public ControlSurface {
public:
    int resizes = 0;

protected:
    // Counts the calls of the resize hook, so a size change reported twice can be told from one
    // reported once.
    void onResize() override { ++resizes; }
};

TEST(SurfaceSize, PictureFollowsTwipsSizeWhileHidden)
{
    ResizeCounter surface;
    surface.setSizeTwips(10 * 15, 10 * 15);
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    surface.PaintPicture(red, 0, 0);
    // The first sizing may already have called the hook, so later checks count from here.
    const int before = surface.resizes;

    surface.setWidth(20 * 15);
    // Read before the surface is ever shown, so the new image size cannot depend on a delivered
    // resize event. The height stays at 10 pixels because only the width was set.
    EXPECT_EQ(surface.Image().size(), QSize(20, 10));
    EXPECT_EQ(surface.resizes, before + 1);
    EXPECT_EQ(surface.Width(), 300.0f);
    EXPECT_EQ(surface.ScaleHeight(), 150.0f);
    // (9, 9) is the last pixel of the old 10 x 10 image and keeps its red; column 10 is the first
    // new one and must not be red.
    EXPECT_EQ(surface.Image().pixel(9, 9) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NE(surface.Image().pixel(10, 0) & 0xFFFFFF, 0xFF0000u);

    surface.show(); // the deferred resize event changes nothing more
    EXPECT_EQ(surface.resizes, before + 1);
}

} // namespace

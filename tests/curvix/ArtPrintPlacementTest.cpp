#include <gtest/gtest.h>

#include "ArtPrintPlacement.h"

namespace {

using curvix::ArtPlacementInput;
using curvix::PixelOrigin;

// A 3000 x 1500 twip element 300 twips in and 450 down on the face, printed into a 4000-twip
// cell at (1000, 2000) on a page of 2.4 twips per pixel (600 dpi).
ArtPlacementInput element(float scale)
{
    return {3000, 1500, 300, 450, 1000, 2000, 4000, 4000, scale, scale};
}

TEST(ArtPrintPlacement, EnvelopeBoxAtOwnSizeSitsAtItsOffsetFromTheCell)
{
    // left = 1000 + 300, top = 2000 + 450 twips.
    EXPECT_EQ(curvix::envelopeOrigin(element(1), 2.4f, 2.4f), (PixelOrigin{542, 1021}));
}

TEST(ArtPrintPlacement, EnvelopeBoxIsHalvedAboutTheCellCentre)
{
    // The centre (1800, 1200) moves halfway to (2000, 2000): left = 1000 + 1900 - 750,
    // top = 2000 + 1600 - 375.
    EXPECT_EQ(curvix::envelopeOrigin(element(0.5f), 2.4f, 2.4f), (PixelOrigin{896, 1344}));
}

TEST(ArtPrintPlacement, BoxLeftOfThePrintableAreaKeepsItsNegativeOrigin)
{
    ArtPlacementInput in = element(1);
    in.PrinterLeft = 0;
    in.TwipLeft = -600;
    EXPECT_EQ(curvix::envelopeOrigin(in, 2.4f, 2.4f).x0, -250);
}

TEST(ArtPrintPlacement, CircleCentreLies31TwipsBelowTheElementCentre)
{
    const curvix::CircleOnPage c = curvix::circleOnPage(element(1), 20, 15, 15, 2.4f, 2.4f);
    EXPECT_FLOAT_EQ(c.centreX, (1000 + 1800) / 2.4f);
    EXPECT_FLOAT_EQ(c.centreY, (2000 + 1200 + 31) / 2.4f);
    // Half the smaller side (the height) in screen pixels, times the screen-to-printer ratio.
    EXPECT_FLOAT_EQ(c.radius, 50 * 6.25f);
    EXPECT_EQ(c.letterHeight, 125);

    // Scaled by one half about the cell centre: 2000 - 0.5 * (2000 - 1231) = 1615.5, to even.
    const curvix::CircleOnPage half = curvix::circleOnPage(element(0.5f), 20, 15, 15, 2.4f, 2.4f);
    EXPECT_FLOAT_EQ(half.centreY, (2000 + 1616) / 2.4f);
    EXPECT_FLOAT_EQ(half.radius, 25 * 6.25f);
    EXPECT_EQ(half.letterHeight, 62) << "62.5 to even";
}

TEST(ArtPrintPlacement, CircleOnScreenTakesHalfTheSmallerSide)
{
    const curvix::CircleOnScreen wide = curvix::circleOnScreen(3000, 1500, 15, 15);
    EXPECT_FLOAT_EQ(wide.centreX, 100);
    EXPECT_FLOAT_EQ(wide.centreY, 50);
    EXPECT_FLOAT_EQ(wide.radius, 50);
    EXPECT_FLOAT_EQ(curvix::circleOnScreen(1200, 3000, 15, 15).radius, 40);
    // A square takes its radius from the height.
    EXPECT_FLOAT_EQ(curvix::circleOnScreen(1500, 1500, 15, 10).radius, 75);
}

} // namespace

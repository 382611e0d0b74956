/*
 * Gives the text tests a ready element and the means to compare what is drawn pixel by pixel. The
 * fixture sets the resolution and error record, which outlive a single test, and then builds the
 * element. The free functions turn pictures into regions, shrink regions and say where two of them
 * differ.
 */
#pragma once

#include <QRegion>
#include <QWidget>

#include <gtest/gtest.h>

#include "LumpackLibrary.h"
#include "TestFonts.h"
#include "drawing/modFX.h"
#include "text/lumText.h"
#include "toolkit/PictureBuffer.h"
#include "toolkit/Screen.h"
#include "toolkit/StdFont.h"

namespace lumpack::testing {

constexpr lumTwipsPerPixelType kScreen{15.0f, 15.0f};

// A text element of 200 x 66 pixels on a window, with two large letters at the top left.
class TextElementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the element is made and moved, because twips are turned into pixels with it
        // and a test may have changed it.
        toolkit::Screen::setTwipsPerPixel(15, 15);
        errorRecord().clear();
        // The window is its parent and deletes it, so TearDown does not.
        element = new lumText(&window);
        element->Move(0, 0, 3000, 1000);
        element->fontObject()->setName(qlytest::kSansFamily);
        element->fontObject()->setSize(36);
        element->setText(QStringLiteral("HI"));
    }
    void TearDown() override { errorRecord().clear(); }

    // One twip short of the 3000 x 1000 given to Move.
    RECT textRect() const { return RECT{0, 0, 2999, 999}; }

    // The letters' pixels as the element lays its text out.
    QRegion letters()
    {
        gdi::Dc& dc = element->Picture1().hDC();
        modFX::PrintText(dc, false, element->Text(), textRect(), element->Alignment(), kScreen);
        const std::optional<gdi::Region> region = dc.pathToRegion();
        return region ? region->pixels() : QRegion();
    }

    QWidget window;
    lumText* element = nullptr;
};

// The pixels of r that lie at least depth pixels inside it.
inline QRegion eroded(const QRegion& r, int depth)
{
    // A pixel stays only if the whole square around it, depth pixels each way, lies in r: depth 1
    // leaves 8 x 8 of a 10 x 10 block, and depth 0 returns r.
    QRegion inner = r;
    for (int dy = -depth; dy <= depth; ++dy)
        for (int dx = -depth; dx <= depth; ++dx)
            inner &= r.translated(dx, dy);
    return inner;
}

// The match is exact, alpha included, so smoothed edge pixels of a nearby colour are not counted.
inline QRegion pixelsOf(const QImage& image, QRgb colour)
{
    QRegion r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                r += QRect(x, y, 1, 1);
    return r;
}

inline ::testing::AssertionResult samePixels(const QRegion& a, const QRegion& b)
{
    // Holds the pixels found in just one of the two regions, so two empty regions count as the
    // same.
    const QRegion difference = a.xored(b);
    if (difference.isEmpty())
        return ::testing::AssertionSuccess();
    const QRect box = difference.boundingRect();
    return ::testing::AssertionFailure() << "they differ on " << difference.rectCount() << " rectangles within ("
                                         << box.x() << ", " << box.y() << ", " << box.width() << " x "
                                         << box.height() << ")";
}

} // namespace lumpack::testing

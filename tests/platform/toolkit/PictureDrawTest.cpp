/*
 * Draws stretched pictures and lines with the toolkit's clip-aware functions, draws the same again
 * with plain references, and requires the two images to be equal. Each parameterised case gives
 * the geometry and says whether an elliptical clip, or for pictures a key colour, takes part. Both
 * sides start from identical canvases and get the same arguments, so a pixel lit by one side alone
 * makes the images differ. The stretch reference is written out here, while the line reference
 * comes from the shared test support.
 */
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "ReferenceDrawing.h"
#include "gdi/Region.h"
#include "toolkit/PictureDraw.h"

namespace {

// A straightforward reference for the stretch: each target pixel on its own. The members must
// light the same pixels however they get there.
void referenceStretch(QImage& image, const std::optional<gdi::Region>& clip, const QRect& target, const QImage& picture,
                      const QRect& source, std::optional<QRgb> key)
{
    // A negative width or height is turned into a positive box for the loops; the sign is still
    // read from target below, where it decides the mirroring.
    const QRect box = target.normalized();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            // The bounds test comes first so that setPixel is never reached for a pixel outside
            // the image, as happens when the target hangs over the edges.
            if (!image.rect().contains(x, y) || (clip && !clip->pixels().contains(QPoint(x, y))))
                continue;
            // The source pixel under the target pixel's centre, mirrored for a negative size.
            const double u = (x - box.left() + 0.5) / box.width(), v = (y - box.top() + 0.5) / box.height();
            // The half pixel keeps u strictly between 0 and 1. With 31 target columns over 13
            // source columns, the first has u = 0.5/31, so sx is about 0.21 and gives column 0;
            // mirrored it is about 12.79 and gives column 12. Without the half, the mirrored case
            // would start at 13, outside the picture.
            const double sx = target.width() < 0 ? source.left() + source.width() * (1 - u) : source.left() + source.width() * u;
            const double sy = target.height() < 0 ? source.top() + source.height() * (1 - v) : source.top() + source.height() * v;
            // Rounding must go down, not towards zero. With a source starting at -2, 16 wide over
            // 30 target pixels, x = 2 gives sx of about -0.67: floor makes it -1, which is
            // skipped, where a bare cast would draw column 0.
            const int px = int(std::floor(sx)), py = int(std::floor(sy));
            if (!picture.rect().contains(px, py))
                continue;
            const QRgb pixel = picture.pixel(px, py);
            // Only the colour bytes are compared, so the alpha of either value cannot stop a
            // match.
            if (key && (pixel & 0xFFFFFF) == (*key & 0xFFFFFF))
                continue;
            image.setPixel(x, y, pixel | 0xFF000000u);
        }
}

QImage canvas()
{
    // The fill is not the line ink, so a line pixel that only one side draws shows up in the
    // comparison.
    QImage image(37, 29, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    return image;
}

QImage noise(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    // The fixed seed gives the same picture on every run, so a failing case can be repeated.
    QRandomGenerator random(11);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, (random.generate() & 0x3F3F3F) | 0xFF000000u); // some repeats for the key
    return picture;
}

// A negative width or height in target asks for mirroring, and source may reach beyond the
// picture, where nothing is drawn.
struct StretchCase {
    std::string name;
    QRect target, source;
    bool clipped, keyed;
};

// GoogleTest finds this by argument type and prints the case name in failures instead of the raw
// bytes.
void PrintTo(const StretchCase& row, std::ostream* os)
{
    *os << row.name;
}

class StretchAgainstReference : public ::testing::TestWithParam<StretchCase> {};

TEST_P(StretchAgainstReference, LightsTheSamePixels)
{
    const StretchCase& c = GetParam();
    const QImage picture = noise(QSize(13, 11));
    std::optional<gdi::Region> clip;
    if (c.clipped)
        clip = gdi::Region::ellipse(3, 2, 33, 27);
    std::optional<QRgb> key;
    // Taking the key from the picture guarantees at least one matching pixel; (4, 5) also lies
    // inside the smaller source rectangle of the keyed, mirrored case.
    if (c.keyed)
        key = picture.pixel(4, 5);
    QImage ours = canvas(), reference = canvas();
    toolkit::drawPictureThroughClip(ours, clip, c.target, picture, c.source, key);
    referenceStretch(reference, clip, c.target, picture, c.source, key);
    EXPECT_EQ(ours, reference);
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Pictures, StretchAgainstReference,
    ::testing::Values(StretchCase{"oneToOne", QRect(2, 3, 13, 11), QRect(0, 0, 13, 11), false, false},
                      StretchCase{"upOddFactor", QRect(1, 1, 31, 23), QRect(0, 0, 13, 11), false, false},
                      StretchCase{"downOddFactor", QRect(5, 4, 7, 6), QRect(0, 0, 13, 11), false, false},
                      StretchCase{"partOfSource", QRect(0, 0, 20, 17), QRect(3, 2, 7, 5), false, false},
                      StretchCase{"overTheEdges", QRect(-9, -7, 50, 41), QRect(0, 0, 13, 11), false, false},
                      StretchCase{"mirroredBothWays", QRect(30, 25, -27, -19), QRect(0, 0, 13, 11), false, false},
                      StretchCase{"sourceBeyondPicture", QRect(0, 0, 30, 20), QRect(-2, -1, 16, 14), false, false},
                      StretchCase{"throughClip", QRect(1, 1, 35, 27), QRect(0, 0, 13, 11), true, false},
                      StretchCase{"keyed", QRect(1, 1, 35, 27), QRect(0, 0, 13, 11), false, true},
                      StretchCase{"keyedThroughClipMirrored", QRect(34, 1, -33, 27), QRect(1, 1, 11, 9), true, true}),
    [](const auto& info) { return info.param.name; });

struct LineCase {
    std::string name;
    QPoint a, b;
    bool clipped;
};

void PrintTo(const LineCase& row, std::ostream* os)
{
    *os << row.name;
}

class LineAgainstReference : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineAgainstReference, LightsTheSamePixels)
{
    const LineCase& c = GetParam();
    std::optional<gdi::Region> clip;
    if (c.clipped)
        clip = gdi::Region::ellipse(3, 2, 33, 27);
    QImage ours = canvas(), reference = canvas();
    toolkit::drawLineThroughClip(ours, clip, c.a, c.b, qRgb(200, 10, 90), 1);
    // The reference takes a plain QRegion, so the clip is unwrapped to its pixels, and no clip
    // stays no clip.
    testsupport::referenceMemberLine(reference, clip ? std::optional(clip->pixels()) : std::nullopt, c.a, c.b,
                                     qRgb(200, 10, 90), 1);
    EXPECT_EQ(ours, reference);
}

// Level and upright lines run in both directions, and several ends lie off the 37 by 29 canvas,
// such as x from -5 to 60, so direction and cutting at the edges are compared too.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineAgainstReference,
    ::testing::Values(LineCase{"levelRight", {3, 5}, {20, 5}, false}, LineCase{"levelLeft", {20, 6}, {3, 6}, false},
                      LineCase{"uprightDown", {7, 1}, {7, 25}, false}, LineCase{"uprightUp", {8, 25}, {8, 1}, false},
                      LineCase{"twoPixels", {4, 4}, {6, 4}, false}, LineCase{"onePixel", {4, 9}, {4, 10}, false},
                      LineCase{"levelOverTheEdges", {-5, 11}, {60, 11}, false},
                      LineCase{"uprightOverTheEdges", {36, -3}, {36, 40}, false},
                      LineCase{"outsideTheImage", {-5, -2}, {-5, 20}, false},
                      LineCase{"levelThroughClip", {0, 14}, {37, 14}, true},
                      LineCase{"uprightThroughClip", {18, 0}, {18, 29}, true},
                      LineCase{"slanted", {2, 3}, {30, 17}, false},
                      LineCase{"slantedThroughClip", {35, 1}, {1, 28}, true},
                      LineCase{"slantedOverTheEdges", {-20, -7}, {50, 31}, false},
                      LineCase{"steepOverTheEdgesThroughClip", {45, -9}, {-12, 70}, true}),
    [](const auto& info) { return info.param.name; });

} // namespace

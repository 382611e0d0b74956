#include "metafile/MetafilePicture.h"
#include "metafile/MetafilePlayer.h"

#include "FullFrames.h"
#include "WmfBuilder.h"

#include <gtest/gtest.h>

using metafile::Metafile;
using wmftest::WmfBuilder;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;

QImage whitePage(int w, int h)
{
    QImage page(w, h, QImage::Format_RGB32);
    page.fill(kWhite);
    return page;
}

// The columns in which row y of the image is red.
std::vector<int> redColumns(const QImage& image, int y)
{
    std::vector<int> xs;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == kRed)
            xs.push_back(x);
    return xs;
}

std::vector<int> range(int from, int to)
{
    std::vector<int> out;
    for (int x = from; x < to; ++x)
        out.push_back(x);
    return out;
}

QImage played(const QByteArray& bytes, QSize size, const gdi::Rect& target)
{
    QImage page = whitePage(size.width(), size.height());
    gdi::Dc dc(&page);
    const std::optional<Metafile> m = metafile::read(bytes);
    EXPECT_TRUE(m);
    if (m)
        metafile::play(dc, *m, target);
    return page;
}

} // namespace

// A play past the budget is a safety stop, never a success: it says so, and a rendering of
// it shows nothing, as an unreadable picture does, rather than the records before the stop.
TEST(MetafilePlayer, ASafetyStopIsReportedAndRendersNothing)
{
    // A green mark, then white texts of tiny letters beside it, each priced at what letters of
    // the most complex outlines could cost. Played on a box of the measure's own frame, a
    // picture costs its measure in fills of that frame.
    constexpr int kSide = metafile::kMeasureSide;
    WmfBuilder b(2);
    b.windowOrg(0, 0).windowExt(kSide, kSide).brush(0x00FF00).select(0).rectangle(0, 0, 100, 100);
    b.font(-1, 0, 400).select(1).record(0x0209, {0xFFFF, 0x00FF}).record(0x0102, {1});
    const auto withTexts = [&](int count) {
        WmfBuilder built = b;
        for (int i = 0; i < count; ++i)
            built.textOut(200, 200 + i, QByteArray(2000, 'x'));
        return built.bytes();
    };
    const double budgetFills = metafile::kPlayBudget / (double(kSide) * kSide);
    int texts = 0;
    while (metafile::read(withTexts(texts + 1))->cost <= budgetFills)
        ++texts;
    ASSERT_GT(texts, 0);
    for (const bool over : {false, true}) {
        const std::optional<Metafile> m = metafile::read(withTexts(over ? texts + 1 : texts));
        ASSERT_TRUE(m);
        QImage page = whitePage(kSide, kSide);
        gdi::Dc dc(&page);
        EXPECT_EQ(metafile::play(dc, *m, {0, 0, kSide, kSide}), !over) << "over " << over;
        bool whole = !over;
        const QImage shown = metafile::render(&*m, {kSide, kSide}, 0, 0xFFFFFF, &whole);
        EXPECT_EQ(whole, !over);
        EXPECT_EQ(shown.pixel(50, 50), over ? kWhite : 0xFF00FF00) << "over " << over;
    }
}

// The measure is a property of the file: the same picture in a window of any size, with or
// without a placeable header, measures the same, a fill of the whole frame counting one and a
// little more for its rows and its outline.
class MeasureAtWindowSize : public ::testing::TestWithParam<int> {};

TEST_P(MeasureAtWindowSize, CountsFillsOfTheWholeFrame)
{
    const int side = GetParam();
    const auto measured = [&](int fills, int part, bool placeable) {
        WmfBuilder b(1);
        b.windowOrg(0, 0).windowExt(side, side).brush(0x0000FF).select(0);
        for (int i = 0; i < fills; ++i)
            b.rectangle(0, 0, side / part, side / part);
        return placeable ? metafile::read(b.bytes(std::array{0, 0, side, side}, 96))->cost
                         : metafile::read(b.bytes())->cost;
    };
    const double none = measured(0, 1, false);
    EXPECT_LT(none, 0.05) << "setting out";
    const double whole = measured(10, 1, false) - none, quarter = measured(10, 2, false) - none;
    EXPECT_GT(whole, 10);
    EXPECT_LT(whole, 12.5);
    EXPECT_GT(quarter, 2.5);
    EXPECT_LT(quarter, 3.6);
    EXPECT_NEAR(measured(0, 1, true), none, 1e-9);
    EXPECT_NEAR(measured(10, 1, true) - none, whole, 1e-9);
    EXPECT_NEAR(measured(10, 2, true) - none, quarter, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Sides, MeasureAtWindowSize, ::testing::Values(40, 1000, 30000));

// A picture draws only inside its box, also where its records reach beyond the frame and the
// page has room: on paper as on screen, whose surface is the box.
TEST(MetafilePlayer, DrawingIsCutToTheTargetBox)
{
    const QByteArray bytes = WmfBuilder(1)
                                 .windowOrg(0, 0)
                                 .windowExt(100, 100)
                                 .brush(0x0000FF)
                                 .select(0)
                                 .rectangle(-50, -50, 150, 150)
                                 .bytes();
    const QImage page = played(bytes, {200, 200}, {50, 50, 150, 150});
    EXPECT_EQ(redColumns(page, 100), range(50, 150));
    EXPECT_TRUE(redColumns(page, 40).empty());
    EXPECT_TRUE(redColumns(page, 160).empty());
}

TEST(MetafilePlayer, RectangleFillsItsShareOfTheTarget)
{
    const QImage page = played(wmftest::redLeftHalf().bytes(), {100, 50}, {0, 0, 100, 50});
    EXPECT_EQ(redColumns(page, 0), range(0, 50));
    EXPECT_EQ(redColumns(page, 49), range(0, 50));

    // The same picture stretched to twice its size, 10 pixels in: the box (0, 0)-(51, 51)
    // becomes (10, 10)-(112, 112), and a null pen leaves its last row and column; the rows
    // below the target's box (from 110) are cut.
    const QImage big = played(wmftest::redLeftHalf().bytes(), {220, 120}, {10, 10, 210, 110});
    EXPECT_EQ(redColumns(big, 10), range(10, 111));
    EXPECT_TRUE(redColumns(big, 9).empty());
    EXPECT_EQ(redColumns(big, 109), range(10, 111));
    EXPECT_TRUE(redColumns(big, 110).empty());
}

TEST(MetafilePlayer, PlaceableAndPlainFilesDrawTheSamePixels)
{
    const WmfBuilder b = wmftest::redLeftHalf();
    const gdi::Rect target{3, 4, 83, 44};
    EXPECT_EQ(played(b.bytes(), {90, 50}, target), played(b.bytes(std::array{0, 0, 100, 50}, 1440), {90, 50}, target));
}

// The context's own mapping turns the drawing half round inside the same box (the printing
// path's 180-degree case), and playing leaves that mapping and the drawing state as it was.
TEST(MetafilePlayer, FollowsTheContextMappingAndRestoresItsState)
{
    QImage page = whitePage(100, 50);
    gdi::Dc dc(&page);
    const gdi::Rect r{0, 0, 100, 50};
    dc.setMapMode(gdi::MapMode::Anisotropic);
    dc.setWindowExt(r.Right, r.Bottom);
    dc.setViewportOrg(r.Right + r.Left, r.Bottom + r.Top);
    dc.setViewportExt(-r.Right, -r.Bottom);
    const gdi::Pen pen{gdi::PenStyle::Solid, 3, 0x123456};
    const gdi::Brush brush{gdi::BrushStyle::Solid, 0x654321};
    dc.selectPen(pen);
    dc.selectBrush(brush);
    dc.setTextColor(0x00FF00);
    const QPointF before = dc.toDevice(7, 9);

    metafile::play(dc, *metafile::read(wmftest::redLeftHalf().bytes()), r);

    // Logical x lands on 100 - x: the box (0, 0)-(51, 51) becomes (49, -1)-(100, 50), filled
    // but for its last row and column.
    EXPECT_EQ(redColumns(page, 0), range(49, 99));
    EXPECT_EQ(redColumns(page, 48), range(49, 99));
    EXPECT_TRUE(redColumns(page, 49).empty());
    EXPECT_EQ(dc.mapMode(), gdi::MapMode::Anisotropic);
    EXPECT_EQ(dc.toDevice(7, 9), before);
    EXPECT_EQ(dc.pen(), pen);
    EXPECT_EQ(dc.brush(), brush);
    EXPECT_EQ(dc.textColor(), 0x00FF00u);
    EXPECT_FALSE(dc.clipRegion());
}

TEST(MetafilePlayer, DrawsOnlyInsideTheClip)
{
    QImage page = whitePage(100, 50);
    gdi::Dc dc(&page);
    const gdi::Region left = gdi::Region::rect(0, 0, 25, 50);
    dc.selectClipRegion(left);
    WmfBuilder b = wmftest::redLeftHalf();
    b.record(0x0416, {40, 40, 10, 10}); // IntersectClipRect (10, 10)-(40, 40)
    b.rectangle(0, 0, 101, 51);
    metafile::play(dc, *metafile::read(b.bytes()), {0, 0, 100, 50});
    EXPECT_EQ(redColumns(page, 5), range(0, 25));
    EXPECT_EQ(redColumns(page, 20), range(0, 25));
    EXPECT_EQ(dc.clipRegion(), std::optional<gdi::Region>(left));
}

TEST(MetafilePlayer, StretchesBitmapsIntoTheirBox)
{
    WmfBuilder b(0);
    b.windowExt(10, 10).stretchDib(0, 0, 10, 10, 2, {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF});
    const QImage page = played(b.bytes(), {20, 20}, {0, 0, 20, 20});
    EXPECT_EQ(page.pixel(2, 2), kRed);
    EXPECT_EQ(page.pixel(17, 2), 0xFF00FF00);
    EXPECT_EQ(page.pixel(2, 17), 0xFF0000FF);
    EXPECT_EQ(page.pixel(17, 17), kWhite);
}

// Records that name an object table entry the player no longer holds, a restore with no
// save, and shapes far outside the page play without harm.
TEST(MetafilePlayer, OddButConsistentRecordsPlayQuietly)
{
    WmfBuilder b(1);
    b.windowExt(1, 1).record(0x0127, {-5}).brush(0x0000FF).select(0);
    b.rectangle(-32768, -32768, 32767, 32767).ellipse(30000, 30000, -30000, -30000);
    b.record(0x0817, {0, 1, 0, 1, 1, 1, 0, 0}); // an arc whose start and end coincide
    const QImage page = played(b.bytes(), {30, 30}, {0, 0, 30, 30});
    EXPECT_EQ(page.pixel(15, 15), kRed);
}

// A band whose corners lie thousands of pixels off the page is cut to the page first: the
// visible rows are exactly those of the band.
TEST(MetafilePlayer, FiguresFarOffThePageDrawTheirVisiblePart)
{
    WmfBuilder b(2);
    b.windowExt(30, 30).brush(0x0000FF).select(0).pen(0, 0, 5).select(1);
    b.polygon({{-32000, 10}, {32000, 10}, {32000, 20}, {-32000, 20}});
    const QImage page = played(b.bytes(), {30, 30}, {0, 0, 30, 30});
    EXPECT_EQ(redColumns(page, 10), range(0, 30));
    EXPECT_EQ(redColumns(page, 19), range(0, 30));
    EXPECT_TRUE(redColumns(page, 9).empty());
    EXPECT_TRUE(redColumns(page, 20).empty());
}

namespace {

// A 200 x 100 window with red 20-unit DejaVu Sans text aligned by align: a move to (x, 10),
// then each text written with TextOut at at.
QImage textRun(int align, int x, QPoint at, std::initializer_list<const char*> texts)
{
    WmfBuilder b(1);
    b.windowExt(200, 100).record(0x0209, {0x00FF, 0}).record(0x0102, {1}).record(0x012E, {align});
    b.font(-20, 0, 400).select(0);
    b.record(0x0214, {10, x});
    for (const char* text : texts)
        b.textOut(at.x(), at.y(), text);
    return played(b.bytes(), {200, 100}, {0, 0, 200, 100});
}

} // namespace

// With the current position in use, text starts there instead of at the record's point and
// moves the position past itself: two runs draw what one run of both texts draws from the
// position, left or right aligned.
TEST(MetafilePlayer, TextWithTheCurrentPositionContinuesFromIt)
{
    constexpr int kUpdateCp = 1, kRight = 2;
    const QPoint elsewhere(150, 90);
    const QImage left = textRun(kUpdateCp, 10, elsewhere, {"AB", "CD"});
    EXPECT_NE(left, whitePage(200, 100));
    EXPECT_EQ(left, textRun(0, 0, {10, 10}, {"ABCD"}));
    EXPECT_EQ(textRun(kUpdateCp | kRight, 190, elsewhere, {"CD", "AB"}), textRun(kRight, 0, {190, 10}, {"ABCD"}));
}

namespace {

// How far to the right red "MMMM" of 20-unit DejaVu Sans of the given width reaches on a
// 200 x 40 page.
int reachOfText(int width)
{
    WmfBuilder b(1);
    b.windowExt(200, 40).record(0x0209, {0x00FF, 0}).record(0x0102, {1});
    b.font(-20, width, 400).select(0);
    b.textOut(0, 10, "MMMM");
    const QImage page = played(b.bytes(), {200, 40}, {0, 0, 200, 40});
    int reach = -1;
    for (int y = 0; y < page.height(); ++y)
        if (const std::vector<int> xs = redColumns(page, y); !xs.empty())
            reach = std::max(reach, xs.back());
    return reach;
}

} // namespace

// A font of a given width has that average character width: narrower or wider than the face's
// own at the height, the text squeezes or stretches along its line.
TEST(MetafilePlayer, TextFollowsTheWidthOfItsFont)
{
    const int natural = reachOfText(0);
    ASSERT_GT(natural, 20);
    EXPECT_LT(reachOfText(4), natural * 6 / 10);
    EXPECT_GT(reachOfText(20), natural * 14 / 10);
}

// Every kind of record plays, upright, half-turned and through a clip, and leaves marks.
TEST(MetafilePlayer, PlaysEveryKindOfRecord)
{
    const std::optional<Metafile> m = metafile::read(wmftest::everyRecord().bytes());
    ASSERT_TRUE(m);
    EXPECT_GT(m->records.size(), 30u);
    QImage page = whitePage(200, 100);
    gdi::Dc dc(&page);
    metafile::play(dc, *m, {0, 0, 200, 100});
    metafile::play(dc, *m, {200, 100, 0, 0});
    dc.selectClipRegion(gdi::Region::ellipse(0, 0, 200, 100));
    metafile::play(dc, *m, {0, 0, 200, 100});
    EXPECT_NE(page, whitePage(200, 100));
}

// Seeds for the metafile fuzzer (see README.md), written when QUILLORY_METAFILE_SEEDS names
// a folder.
TEST(MetafilePlayer, WritesFuzzSeeds)
{
    const QString folder = qEnvironmentVariable("QUILLORY_METAFILE_SEEDS");
    if (folder.isEmpty())
        GTEST_SKIP() << "QUILLORY_METAFILE_SEEDS is not set";
    const std::pair<const char*, QByteArray> seeds[] = {
        {"plain.wmf", wmftest::redLeftHalf().bytes()},
        {"placeable.wmf", wmftest::redLeftHalf().bytes(std::array{0, 0, 100, 50}, 96)},
        {"every-record.wmf", wmftest::everyRecord().bytes()},
        {"every-record-placeable.wmf", wmftest::everyRecord().bytes(std::array{0, 0, 200, 100}, 1440)},
        {"full-frames-at-limit.wmf", wmftest::fullFramesThenRedSquareFile(wmftest::fullFramesAtLimit())},
    };
    for (const auto& [name, bytes] : seeds)
        EXPECT_TRUE(WmfBuilder::write(folder + "/" + name, bytes));
}

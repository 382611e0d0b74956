#include "metafile/MetafilePlayer.h"

#include "gdi/WorkTally.h"

#include "WmfBuilder.h"

#include <gtest/gtest.h>

#include <functional>

using gdi::work::Tally;
using metafile::Metafile;
using wmftest::WmfBuilder;

namespace {

QImage whitePage(int side)
{
    QImage page(side, side, QImage::Format_RGB32);
    page.fill(0xFFFFFFFF);
    return page;
}

// The work of reading the bytes (which measures them) and playing them once onto a page of
// side x side pixels.
Tally readAndPlay(const QByteArray& bytes, int side, QImage* shown = nullptr)
{
    const Tally before = gdi::work::tally();
    const std::optional<Metafile> m = metafile::read(bytes);
    EXPECT_TRUE(m);
    QImage page = whitePage(side);
    if (m) {
        gdi::Dc dc(&page);
        EXPECT_TRUE(metafile::play(dc, *m, {0, 0, side, side}));
    }
    if (shown)
        *shown = page;
    return gdi::work::tally() - before;
}

} // namespace

// Creating an object takes the lowest free slot. A table of 65,535 slots filled and then
// freed and filled again one slot at a time is searched a few words for each object, by the
// reader, by the measure and by the player, never slot by slot.
TEST(MetafileObjectTable, TheLowestFreeSlotIsFoundWithoutASearchOfAll)
{
    constexpr int kFilled = 4000, kRefilled = 4000;
    WmfBuilder b(65535);
    b.windowExt(100, 100).pen(0, 0, 5);
    for (int i = 1; i < kFilled; ++i)
        b.brush(0xFF0000);
    for (int i = 0; i < kRefilled; ++i)
        b.remove(kFilled - 1).brush(i + 1 < kRefilled ? 0xFF0000 : 0x00FF00);
    b.select(0).select(kFilled - 1).rectangle(0, 0, 51, 51);
    QImage shown;
    const Tally done = readAndPlay(b.bytes(), 100, &shown);
    EXPECT_EQ(shown.pixel(10, 10), 0xFF00FF00) << "the last brush made is drawn";
    constexpr int kWordsOfTheTable = 1024, kMostWordsAnObject = 17, kTables = 3;
    EXPECT_LE(done.searched, kTables * (kWordsOfTheTable + kMostWordsAnObject * (kFilled + kRefilled)));
}

// Holes excluded from the clip one at a time cost their rectangles about once: a region that
// gained a hole at a time would be rebuilt, rectangles and all, for each.
TEST(MetafileClip, HolesCostTheirRectanglesAboutOnce)
{
    constexpr int kGrid = 50, kCell = 20, kSide = kGrid * kCell;
    WmfBuilder b(1);
    b.windowExt(kSide, kSide).brush(0x0000FF).select(0);
    for (int row = 0; row < kGrid; ++row)
        for (int column = 0; column < kGrid; ++column) {
            const int x = column * kCell + 5, y = row * kCell + 5;
            b.record(0x0415, {y + 4, x + 4, y, x}); // ExcludeClipRect, bottom right top left
        }
    b.rectangle(0, 0, kSide + 1, kSide + 1);
    QImage shown;
    const Tally done = readAndPlay(b.bytes(), kSide, &shown);
    EXPECT_EQ(shown.pixel(kCell * 7 + 6, kCell * 3 + 6), 0xFFFFFFFF) << "a hole";
    EXPECT_EQ(shown.pixel(kCell * 7 + 2, kCell * 3 + 2), 0xFFFF0000) << "beside it";
    constexpr int64_t kHoles = kGrid * kGrid;
    EXPECT_LE(done.rects, 10 * kHoles * gdi::work::depth(kHoles));
}

namespace {

struct CutCase {
    const char* name;
    WmfBuilder picture;
};

// A 1000-unit window with a shape about its middle drawn by a pen of the given width, in
// blue with a red pen.
WmfBuilder shapeOnWindow(int penWidth)
{
    WmfBuilder b(2);
    b.windowExt(1000, 1000).brush(0xFF0000).select(0).pen(0x0000FF, penWidth).select(1);
    return b;
}

std::vector<CutCase> cutCases()
{
    std::vector<CutCase> cases;
    cases.push_back({"ellipse", shapeOnWindow(13).ellipse(123, 171, 877, 829)});
    cases.push_back({"roundRect", shapeOnWindow(9).record(0x061C, {211, 167, 833, 891, 143, 97})});
    cases.push_back({"widePolyline", shapeOnWindow(37).record(0x0325, {5, 91, 113, 907, 311, 163, 517, 883, 719, 97, 931})});
    cases.push_back({"thinPolyline", shapeOnWindow(0).record(0x0325, {4, 91, 113, 907, 311, 163, 517, 883, 939})});
    cases.push_back({"polygon", shapeOnWindow(7).polygon({{83, 111}, {927, 303}, {141, 517}, {889, 887}, {503, 61}})});
    return cases;
}

} // namespace

// A play cut to a clip that crosses the shape shows inside the clip exactly the pixels of a
// play that nothing cuts, upright and half-turned.
class CutPlay : public ::testing::TestWithParam<std::tuple<CutCase, bool>> {};

TEST_P(CutPlay, ShowsInsideTheClipWhatAnUncutPlayShows)
{
    const auto& [c, turned] = GetParam();
    const std::optional<Metafile> m = metafile::read(c.picture.bytes());
    ASSERT_TRUE(m);
    constexpr int kSide = 211;
    const gdi::Rect target = turned ? gdi::Rect{kSide, kSide, 0, 0} : gdi::Rect{0, 0, kSide, kSide};
    QImage uncut = whitePage(kSide);
    {
        gdi::Dc dc(&uncut);
        ASSERT_TRUE(metafile::play(dc, *m, target));
    }
    for (const gdi::Region& clip : {gdi::Region::rect(0, 0, 97, kSide), gdi::Region::rect(61, 53, 149, 131),
                                    gdi::Region::ellipse(30, 120, 190, 200)}) {
        QImage cut = whitePage(kSide);
        gdi::Dc dc(&cut);
        dc.selectClipRegion(clip);
        ASSERT_TRUE(metafile::play(dc, *m, target));
        int differ = 0, shown = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                if (!clip.contains(x, y))
                    continue;
                differ += cut.pixel(x, y) != uncut.pixel(x, y);
                shown += cut.pixel(x, y) != 0xFFFFFFFF;
            }
        EXPECT_GT(shown, 0);
        EXPECT_EQ(differ, 0) << "clip box " << clip.box().Left << "," << clip.box().Top;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CutPlay, ::testing::Combine(::testing::ValuesIn(cutCases()), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "HalfTurned" : "Upright");
                         });

namespace {

constexpr int kLargestBox = 3600; // a 3-inch button at 1200 dpi

// A STRETCHDIB of a one-bit bitmap of cols x rows (black and white stripes) into the box.
WmfBuilder& oneBitBitmap(WmfBuilder& b, int x, int y, int w, int h, int cols, int rows)
{
    return b.stretchDib(x, y, w, h, WmfBuilder::stripedOneBitDib(cols, rows), 0x00CC0020);
}

// A picture of 1000 x 1000 units that selects a pen of the width given (in units; -1 none)
// and a brush (or none), for the records each case adds.
WmfBuilder window(int pen, bool brush = true)
{
    WmfBuilder b(4);
    b.windowExt(1000, 1000);
    b.brush(0x00FF00, brush ? 0 : 1).select(0);
    b.pen(0x0000FF, std::max(pen, 0), pen < 0 ? 5 : 0).select(1);
    return b;
}

// The widest pen a 1000-unit window can hold on the largest box: 300 pixels.
constexpr int kWidest = 84;

std::vector<int> zigzag(int points, int top, int bottom)
{
    std::vector<int> words{points};
    for (int i = 0; i < points; ++i) {
        words.push_back(100 + 800 * i / points);
        words.push_back(i % 2 ? bottom : top);
    }
    return words;
}

struct WorkCase {
    const char* name;
    std::function<WmfBuilder()> picture;
};

std::vector<WorkCase> workCases()
{
    const auto repeat = [](WmfBuilder b, int times, const std::function<void(WmfBuilder&, int)>& add) {
        for (int i = 0; i < times; ++i)
            add(b, i);
        return b;
    };
    return {
        // Flat boxes and the widest pen.
        {"flatChords", [=] { return repeat(window(kWidest, false), 20, [](WmfBuilder& b, int) { b.record(0x0830, {500, 100, 500, 900, 500, 900, 500, 100}); }); }},
        {"flatEllipses", [=] { return repeat(window(kWidest), 20, [](WmfBuilder& b, int) { b.ellipse(100, 500, 900, 500); }); }},
        {"uprightFlatRoundRects", [=] { return repeat(window(kWidest), 20, [](WmfBuilder& b, int) { b.record(0x061C, {300, 300, 900, 500, 100, 500}); }); }},
        {"flatRectangles", [=] { return repeat(window(kWidest), 20, [](WmfBuilder& b, int) { b.rectangle(100, 500, 900, 500); }); }},
        {"flatPies", [=] { return repeat(window(kWidest), 20, [](WmfBuilder& b, int) { b.record(0x081A, {500, 100, 500, 900, 500, 900, 500, 100}); }); }},
        {"flatArcs", [=] { return repeat(window(kWidest), 20, [](WmfBuilder& b, int) { b.record(0x0817, {500, 100, 500, 900, 500, 900, 500, 100}); }); }},
        {"widestPenZigzag", [=] { return window(kWidest, false).record(0x0325, zigzag(600, 480, 520)); }},
        {"widestPenTallZigzag", [=] { return window(kWidest).record(0x0324, zigzag(200, 0, 1000)); }},
        {"fatPenRings", [=] {
             WmfBuilder b = window(kWidest, false);
             std::vector<int> words{600};
             for (int i = 0; i < 600; ++i)
                 words.push_back(2);
             for (int i = 0; i < 600; ++i)
                 words.insert(words.end(), {100 + i % 800, 500, 101 + i % 800, 500});
             return b.record(0x0538, words);
         }},
        {"widePenEllipses", [=] { return repeat(window(20), 20, [](WmfBuilder& b, int i) { b.ellipse(10 * i, 20, 990 - 10 * i, 980); }); }},
        // A mix that reads the pixels beneath (exclusive or) paints pixel by pixel, and outlines
        // even a one-pixel pen as a region.
        {"mixedThinPenAndFills", [=] {
             WmfBuilder b = window(0);
             b.record(0x0104, {7});
             return repeat(b, 20, [](WmfBuilder& w, int i) {
                 w.ellipse(25 * i, 20, 990 - 25 * i, 980).rectangle(i, i, 1000 - i, 900).record(0x0214, {0, 5 * i}).record(0x0213, {1000, 1000 - 5 * i});
                 w.polygon({{10, 10}, {990, 300 + i}, {500, 990}}).record(0x0817, {0, 1000, 0, 0, 1000, 1000, 0, 0});
             });
         }},
        {"mixedWidePenAndFills", [=] {
             WmfBuilder b = window(kWidest);
             b.record(0x0104, {7});
             return repeat(b, 20, [](WmfBuilder& w, int i) {
                 w.ellipse(10 * i, 20, 990 - 10 * i, 980).record(0x0214, {0, 5 * i}).record(0x0213, {1000, 1000 - 5 * i});
             });
         }},
        // Text: the longest string, tall letters, wide and turned letters.
        {"longestString", [=] {
             WmfBuilder b = window(-1);
             b.font(-4, 0, 400).select(2);
             QByteArray text(4000, 'a');
             for (qsizetype i = 0; i < text.size(); ++i)
                 text[i] = char(0x21 + i % 0xDE);
             return b.textOut(0, 500, text);
         }},
        {"tallLetters", [=] { WmfBuilder b = window(-1); b.font(-1000, 0, 700).select(2); return b.textOut(0, 0, "W@g%&"); }},
        {"wideTurnedOpaqueText", [=] {
             WmfBuilder b = window(-1);
             b.record(0x02FB, {-30, 300, 450, 0, 400, 0, 0, 0, 0}).select(2);
             return repeat(b, 10, [](WmfBuilder& w, int i) { w.record(0x0A32, {100 * i, 0, 12, 6, 0, 0, 1000, 1000, 'M' | 'W' << 8, 'M' | 'W' << 8, 'M' | 'W' << 8, 'M' | 'W' << 8, 'M' | 'W' << 8, 'M' | 'W' << 8}); });
         }},
        {"unsizedFontText", [=] { WmfBuilder b = window(-1); b.font(0, 0, 400).select(2); return b.textOut(0, 500, "Hello, world"); }},
        // Objects and the clip.
        {"fullObjectTable", [=] {
             WmfBuilder b(65535);
             b.windowExt(1000, 1000);
             for (int i = 0; i < 6000; ++i)
                 b.brush(0x00FF00);
             return repeat(b, 6000, [](WmfBuilder& w, int) { w.remove(5999).brush(0x00FF00); });
         }},
        {"clipHolesThenFill", [=] {
             WmfBuilder b = window(-1);
             for (int i = 0; i < 3000; ++i)
                 b.record(0x0415, {(i / 60) * 20 + 5, (i % 60) * 16 + 9, (i / 60) * 20, (i % 60) * 16});
             return b.rectangle(0, 0, 1001, 1001);
         }},
        {"clipHolesBetweenLines", [=] {
             WmfBuilder b = window(0);
             return repeat(b, 60, [](WmfBuilder& w, int i) {
                 w.record(0x0415, {i * 16 + 1, 999, i * 16, 0}).record(0x0415, {999, i * 16 + 1, 0, i * 16});
                 w.record(0x0214, {0, i}).record(0x0213, {1000, 1000 - i});
             });
         }},
        {"clipHolesSavedAndRestored", [=] {
             WmfBuilder b = window(0);
             return repeat(b, 60, [](WmfBuilder& w, int i) {
                 w.record(0x001E, {}).record(0x0415, {i * 15 + 1, 900, i * 15, 100}).rectangle(0, 0, 1000, 1000);
                 w.record(0x0127, {-1}).record(0x041F, {0, 0, i, i});
             });
         }},
        // Bitmaps: the largest a picture may hold decoded (four bytes a pixel, under its 128 MB).
        {"largestBitmap", [=] { WmfBuilder b = window(-1); return oneBitBitmap(b, 0, 0, 1000, 1000, 8192, 3968); }},
        {"bitmapsAndPatterns", [=] {
             WmfBuilder b = window(-1);
             b.stretchDib(0, 0, 1000, 1000, 2, {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF});
             return repeat(b, 20, [](WmfBuilder& w, int) { w.record(0x061D, {0x0021, 0x00F0, 1000, 1000, 0, 0}); });
         }},
        // Ordinary kinds.
        {"everyRecord", [] { return wmftest::everyRecord(); }},
        {"filledShapes", [=] {
             return repeat(window(2), 5, [](WmfBuilder& b, int i) {
                 b.rectangle(i, i, 1000 - i, 900).ellipse(2 * i, 100, 700, 990 - i).record(0x061C, {100, 100, 900, 950, 50, 10 + i});
                 b.polygon({{10, 10}, {990, 300 + i}, {500, 990}}).record(0x081A, {0, 1000, 0, 0, 1000, 1000, 0, 0});
             });
         }},
        {"thinLines", [=] {
             return repeat(window(0), 200, [](WmfBuilder& b, int i) {
                 b.record(0x0214, {0, 5 * i}).record(0x0213, {1000, 1000 - 5 * i});
                 b.record(0x0325, {3, 5 * i, 0, 500, 1000, 1000 - 5 * i, 0}).record(0x0817, {0, 1000, 0, 0, 1000, 1000, 0, 0});
             });
         }},
        {"pixelsAndText", [=] {
             WmfBuilder b = window(-1);
             b.font(-40, 0, 400).select(2);
             return repeat(b, 50, [](WmfBuilder& w, int i) { w.record(0x041F, {0, 0, 10 * i, 10 * i}).textOut(0, 20 * i, "The quick brown fox"); });
         }},
    };
}

struct Placement {
    const char* name;
    int side;
    bool turned;
    bool cutCircle; // clipped to the button's circle, as on paper
};

} // namespace

// Whatever a record draws, what its picture measures bounds the work playing it does on the
// largest box that prints: counted by the drawing code itself (pixels, rows, crossings,
// outline points, region rectangles, table searches, letters, fonts) and weighed in the
// measure's own units. Reading the picture (decoding its bitmaps, searching its object table)
// counts too. Played upright through the button's circle, half-turned at 600 dpi, and small.
class WorkBound : public ::testing::TestWithParam<WorkCase> {};

TEST_P(WorkBound, TheMeasureBoundsTheWorkOfAPlay)
{
    const Tally before = gdi::work::tally();
    const std::optional<Metafile> m = metafile::read(GetParam().picture().bytes());
    ASSERT_TRUE(m);
    const Tally read = gdi::work::tally() - before;
    const double priced = m->cost * double(metafile::kMeasureSide) * metafile::kMeasureSide;
    RecordProperty("measure", std::to_string(m->cost));
    for (const Placement& p : {Placement{"circle", kLargestBox, false, true}, Placement{"turned", kLargestBox / 2, true, false},
                               Placement{"small", 240, false, false}}) {
        QImage page = whitePage(p.side);
        gdi::Dc dc(&page);
        if (p.cutCircle)
            dc.selectClipRegion(gdi::Region::ellipse(0, 0, p.side, p.side));
        const Tally start = gdi::work::tally();
        const gdi::Rect target = p.turned ? gdi::Rect{p.side, p.side, 0, 0} : gdi::Rect{0, 0, p.side, p.side};
        const bool whole = metafile::play(dc, *m, target);
        // An accepted picture plays whole; one the measure refuses may reach the safety stop.
        if (m->cost <= metafile::kMaxPictureMeasure) {
            EXPECT_TRUE(whole) << p.name << " measure " << m->cost;
        }
        const Tally play = gdi::work::tally() - start;
        const double done = read.total() + play.total();
        EXPECT_LE(done, priced) << p.name << ": pixels " << play.pixels << " steps " << play.steps << " rows " << play.rows
                                << " crossings " << play.crossings << " points " << play.points << " rects " << play.rects
                                << " letters " << play.letters;
        RecordProperty(std::string(p.name) + "PricedOverDone", std::to_string(priced / done));
    }
}

INSTANTIATE_TEST_SUITE_P(Records, WorkBound, ::testing::ValuesIn(workCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Seeds of thousands of records for the metafile fuzzer (see README.md), written when
// QUILLORY_METAFILE_SEEDS names a folder: every case of the table above that the fuzzer's
// longest input holds.
TEST(MetafileCost, WritesFuzzSeeds)
{
    constexpr qsizetype kLongestSeed = 262144;
    const QString folder = qEnvironmentVariable("QUILLORY_METAFILE_SEEDS");
    if (folder.isEmpty())
        GTEST_SKIP() << "QUILLORY_METAFILE_SEEDS is not set";
    for (const WorkCase& c : workCases()) {
        const QByteArray bytes = c.picture().bytes();
        if (bytes.size() <= kLongestSeed) {
            EXPECT_TRUE(WmfBuilder::write(folder + "/cost-" + c.name + ".wmf", bytes));
        }
    }
}

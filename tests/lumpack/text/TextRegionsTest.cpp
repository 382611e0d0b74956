#include <QImage>

#include <functional>
#include <string>

#include "TextFixture.h"
#include "text/TextEffects.h"
#include "text/TextRegions.h"

namespace lumpack::testing {
namespace {

// The region the text laid out in box makes on dc, as the drawing code made it before
// regions were shared.
std::optional<gdi::Region> laidOut(gdi::Dc& dc, const TextProperties& element, const RECT& box,
                                   const lumTwipsPerPixelType& tpp)
{
    modFX::PrintText(dc, false, element.Text, box, element.Alignment, tpp);
    return dc.pathToRegion();
}

RECT moved(const RECT& r, int d)
{
    return RECT{r.Left + d, r.Top + d, r.Right + d, r.Bottom + d};
}

void expectSame(const std::optional<gdi::Region>& got, const std::optional<gdi::Region>& expected,
                const std::string& what)
{
    ASSERT_EQ(got.has_value(), expected.has_value()) << what;
    if (got) {
        EXPECT_TRUE(*got == *expected) << what;
    }
}

gdi::Font sized(const QString& family, int points, double dpi)
{
    toolkit::StdFont font;
    font.setName(family);
    font.setSize(points);
    return font.toGdiFont(dpi);
}

struct LayoutCase {
    const char* name;
    QString text;
    int points;
    RECT rect;
    lumTwipsPerPixelType tpp;
    int32_t alignment;
    gdi::PolyFillMode fillMode;
    std::optional<QRect> area;
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class SharedAgainstLaidOut : public ::testing::TestWithParam<LayoutCase> {};

// The text and every copy a mark moves make the pixels their own layout makes, whether the
// copy is the text moved or lines that break or align otherwise.
TEST_P(SharedAgainstLaidOut, SameRegions)
{
    const LayoutCase& c = GetParam();
    QImage image(160, 90, QImage::Format_RGB32);
    gdi::Dc dc(&image);
    dc.selectFont(sized(qlytest::kSerifFamily, c.points, 96));
    dc.setPolyFillMode(c.fillMode);
    dc.setVisibleArea(c.area);
    TextProperties element;
    element.Text = c.text;
    element.Alignment = c.alignment;
    TextRegions regions(element, c.rect, c.tpp, textfx::kLongestMove);
    for (int pass = 0; pass < 2; ++pass) {
        expectSame(regions.text(dc), laidOut(dc, element, c.rect, c.tpp), "text");
        for (int d : {-30, 15, 30, 45, 60, 75})
            expectSame(regions.copy(dc, moved(c.rect, d)), laidOut(dc, element, moved(c.rect, d), c.tpp),
                       "moved " + std::to_string(d));
    }
}

const QString kLines = QStringLiteral("Wavy gap\r\noff  & @\r\nmiddle line here");
constexpr lumTwipsPerPixelType kOddTwips{13.7f, 16.3f};

// Lines of every width in small steps, odd and even.
QString growingLines()
{
    QStringList lines;
    for (QChar c : QStringLiteral("nilmWeo"))
        for (int i = 1; i <= 8; ++i)
            lines << QString(i, c);
    return lines.join(QStringLiteral("\r\n"));
}
const QString kGrowingLines = growingLines();

INSTANTIATE_TEST_SUITE_P(
    LayoutsAreasAndFills, SharedAgainstLaidOut,
    ::testing::Values(
        LayoutCase{"LeftScreen", kLines, 19, RECT{7, 11, 2011, 1093}, kScreen, 0, gdi::PolyFillMode::Alternate,
                   std::nullopt},
        LayoutCase{"RightWindingOddTwips", kLines, 17, RECT{7, 11, 2011, 1093}, kOddTwips, 1,
                   gdi::PolyFillMode::Winding, std::nullopt},
        // Odd widths centred across the origin: truncation moves some lines a pixel less.
        LayoutCase{"CentredAcrossTheOrigin", kGrowingLines, 15, RECT{-1995, 0, 2595, 1300}, kScreen, 1,
                   gdi::PolyFillMode::Alternate, std::nullopt},
        LayoutCase{"CentredOddTwipsInArea", kLines, 21, RECT{-301, -97, 1877, 1200}, kOddTwips, 1,
                   gdi::PolyFillMode::Alternate, QRect(20, 10, 70, 40)},
        // The copies reach into the area from beyond its edges.
        LayoutCase{"WrappedInSmallArea", QStringLiteral("round buttons of every kind, wrapped narrow"), 13,
                   RECT{29, 0, 1013, 1151}, kScreen, 0, gdi::PolyFillMode::Alternate, QRect(3, 2, 9, 11)},
        LayoutCase{"AreaBesideTheText", kLines, 19, RECT{7, 11, 2011, 1093}, kScreen, 0,
                   gdi::PolyFillMode::Alternate, QRect(140, 70, 20, 20)},
        LayoutCase{"BlankLines", QStringLiteral("  \r\n "), 19, RECT{7, 11, 2011, 1093}, kScreen, 0,
                   gdi::PolyFillMode::Alternate, QRect(0, 0, 50, 50)},
        LayoutCase{"NoText", QString(), 19, RECT{7, 11, 2011, 1093}, kScreen, 0, gdi::PolyFillMode::Alternate,
                   std::nullopt}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// What changes on a context between two uses of the same regions.
struct ContextChange {
    const char* name;
    std::function<void(gdi::Dc&)> apply;
};

void PrintTo(const ContextChange& c, std::ostream* os)
{
    *os << c.name;
}

class RegionsFollowTheContext : public ::testing::TestWithParam<ContextChange> {};

// Regions made for one state of a context are never handed out for another.
TEST_P(RegionsFollowTheContext, AfterAChange)
{
    QImage image(160, 90, QImage::Format_RGB32);
    gdi::Dc dc(&image);
    gdi::Font underlined = sized(qlytest::kSansFamily, 19, 96);
    underlined.underline = true;
    dc.selectFont(underlined);
    dc.setVisibleArea(QRect(0, 0, 160, 90));
    TextProperties element;
    element.Text = QStringLiteral("Wavy @ gap jig");
    const RECT rect{7, 11, 2011, 1093};
    TextRegions regions(element, rect, kScreen, textfx::kLongestMove);
    const std::optional<gdi::Region> before = regions.text(dc);
    regions.copy(dc, moved(rect, 30));
    GetParam().apply(dc);
    const std::optional<gdi::Region> expected = laidOut(dc, element, rect, kScreen);
    ASSERT_FALSE(*before == *expected) << "the change must show in the text's pixels";
    expectSame(regions.text(dc), expected, "text");
    expectSame(regions.copy(dc, moved(rect, 30)), laidOut(dc, element, moved(rect, 30), kScreen), "copy");
}

INSTANTIATE_TEST_SUITE_P(
    StateOfTheContext, RegionsFollowTheContext,
    ::testing::Values(
        ContextChange{"FontSize",
                      [](gdi::Dc& dc) {
                          gdi::Font font = dc.font();
                          font.height -= 4;
                          dc.selectFont(font);
                      }},
        ContextChange{"FontFace",
                      [](gdi::Dc& dc) {
                          gdi::Font font = dc.font();
                          font.faceName = qlytest::kSerifFamily;
                          dc.selectFont(font);
                      }},
        ContextChange{"Bold",
                      [](gdi::Dc& dc) {
                          gdi::Font font = dc.font();
                          font.weight = 700;
                          dc.selectFont(font);
                      }},
        // The underline crosses the descenders: where they overlap the two rules differ.
        ContextChange{"FillMode", [](gdi::Dc& dc) { dc.setPolyFillMode(gdi::PolyFillMode::Winding); }},
        ContextChange{"VisibleArea", [](gdi::Dc& dc) { dc.setVisibleArea(QRect(30, 0, 40, 90)); }},
        // Logical lengths are device lengths no more: a move by whole logical units is not
        // one by whole pixels.
        ContextChange{"ScaledMapping",
                      [](gdi::Dc& dc) {
                          dc.setMapMode(gdi::MapMode::Anisotropic);
                          dc.setWindowExt(3, 3);
                          dc.setViewportExt(2, 2);
                      }}),
    [](const ::testing::TestParamInfo<ContextChange>& info) { return std::string(info.param.name); });

// A font sized by the device's resolution has other letters on the printer than on the
// screen: regions made on one are never the other's.
TEST(TextRegions, ScreenAndPrinterContextsDoNotShare)
{
    gdi::Font byResolution;
    byResolution.faceName = qlytest::kSansFamily;
    byResolution.height = 0;
    QImage image(160, 90, QImage::Format_RGB32);
    gdi::Dc screen(&image);
    gdi::Dc printer(QSize(1000, 600), 600, 600);
    screen.selectFont(byResolution);
    printer.selectFont(byResolution);
    TextProperties element;
    element.Text = QStringLiteral("Wavy @ gap");
    const RECT rect{7, 11, 2011, 1093};
    TextRegions regions(element, rect, kScreen, textfx::kLongestMove);
    const std::optional<gdi::Region> onScreen = regions.text(screen);
    const std::optional<gdi::Region> expected = laidOut(printer, element, rect, kScreen);
    ASSERT_FALSE(*onScreen == *expected);
    expectSame(regions.text(printer), expected, "text");
    expectSame(regions.copy(printer, moved(rect, 75)), laidOut(printer, element, moved(rect, 75), kScreen), "copy");
}

} // namespace
} // namespace lumpack::testing

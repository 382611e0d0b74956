/*
 * Checks the marks that give text a raised, inset, dropped or block-shadow look: the text moved by
 * some twips and painted in one colour, with the text's own pixels left out. At 15 twips per pixel
 * the moves are whole pixels, so the expected mark is the text's region shifted and compared with
 * the red pixels of the picture. For other scales, layouts and picture formats a plain reference
 * drawing is made beside the real one and the two images must be equal. The choice of effects by
 * style, blank text and overflow have tests of their own.
 */
#include <QImage>

#include <map>
#include <string>
#include <vector>

#include "TextFixture.h"
#include "text/TextEffects.h"
#include "text/TextRegions.h"

namespace lumpack::testing {
namespace {

constexpr QRgb kPaper = 0xFFFFFFFF;
// This colour type keeps red in the lowest byte, unlike QRgb, so the pixels it paints are looked
// up as qRgb(255, 0, 0).
constexpr gdi::Color kRed = 0x0000FF;

// A white picture with a device context holding the element's font, and the element's text.
struct Marked {
    // Declared before dc, which is built on its address and must be destroyed first.
    QImage image{200, 80, QImage::Format_RGB32};
    gdi::Dc dc{&image};
    TextProperties element;
    // One twip less than the picture at 15 twips per pixel: 200 * 15 - 1 = 2999 and 80 * 15 - 1 =
    // 1199.
    RECT rect{0, 0, 2999, 1199};

    Marked()
    {
        image.fill(kPaper);
        toolkit::StdFont font;
        font.setName(qlytest::kSansFamily);
        font.setSize(36);
        // The 96 dots per inch agree with kScreen, since an inch of 1440 twips over 15 is 96; 36
        // points become 48 pixels.
        dc.selectFont(font.toGdiFont(96));
        dc.setBkMode(gdi::BkMode::Transparent);
        element.Text = QStringLiteral("HI");
    }

    QRegion text()
    {
        // Leaves the glyph outlines as the context's path, which pathToRegion then turns into
        // pixels. Text that yields no region counts as empty.
        modFX::PrintText(dc, false, element.Text, rect, element.Alignment, kScreen);
        const std::optional<gdi::Region> region = dc.pathToRegion();
        return region ? region->pixels() : QRegion();
    }
};

// An effect in red, its regions made for it alone.
void drawEffect(textfx::Effect effect, gdi::Dc& dc, const TextProperties& element, const RECT& rect,
                const lumTwipsPerPixelType& tpp)
{
    TextRegions regions(element, rect, tpp, textfx::kLongestMove);
    textfx::ScreenDrawEffect(effect, dc, element, false, rect, kRed, tpp, regions);
}

class MarkOffsets : public ::testing::TestWithParam<int16_t> {};

// On a screen of 15 twips per pixel a mark is the text moved by whole pixels, less the text.
TEST_P(MarkOffsets, AMarkIsTheMovedTextLessTheText)
{
    const int16_t offset = GetParam();
    Marked m;
    const QRegion text = m.text();
    // A clip left over from earlier drawing: the mark must not be confined to these 5 x 5 pixels,
    // and no clip may remain afterwards.
    m.dc.selectClipRegion(gdi::Region::rect(0, 0, 5, 5));
    textfx::ScreenDrawTextOffset(m.dc, m.element, false, m.rect, offset, kRed, kScreen);
    // The offsets divide evenly: -30, 30 and 75 twips are -2, 2 and 5 pixels, the same across and
    // down.
    const int d = offset / 15;
    EXPECT_TRUE(samePixels(pixelsOf(m.image, qRgb(255, 0, 0)), text.translated(d, d) - text));
    EXPECT_FALSE(m.dc.clipRegion().has_value());
}

INSTANTIATE_TEST_SUITE_P(RaisedInsetDrop, MarkOffsets, ::testing::Values(int16_t(-30), int16_t(30), int16_t(75)));

TEST(TextEffects, BlockShadowIsFiveMarksOnePixelApart)
{
    Marked m;
    const QRegion text = m.text();
    drawEffect(textfx::Effect::Shadow, m.dc, m.element, m.rect, kScreen);
    QRegion expected;
    // The five moves overlap each other and the text, so they are united first and the text is
    // taken out once at the end.
    for (int d = 1; d <= 5; ++d)
        expected += text.translated(d, d);
    EXPECT_TRUE(samePixels(pixelsOf(m.image, qRgb(255, 0, 0)), expected - text));
}

TEST(TextEffects, TextWithoutGlyphsMarksNothing)
{
    for (const QString& blank : {QString(), QStringLiteral("  \r\n ")}) {
        // Made anew for each string, so that the picture starts white and the context without a
        // clip.
        Marked m;
        m.element.Text = blank;
        drawEffect(textfx::Effect::Drop, m.dc, m.element, m.rect, kScreen);
        EXPECT_TRUE(pixelsOf(m.image, qRgb(255, 0, 0)).isEmpty());
        EXPECT_FALSE(m.dc.clipRegion().has_value());
    }
}

// Heavy styles draw the inset mark second, so it shows where the two overlap.
TEST(TextEffects, StyleTableOrderAndColours)
{
    TextProperties e;
    // Small distinct numbers serve as colours, so a result shows which property it was taken from.
    e.Fore3DColor1 = 1;
    e.Fore3DColor2 = 2;
    e.ForeShadowColor = 3;
    using textfx::Effect;
    // Styles 2 and 4 draw the same effects with the two colours exchanged. Styles 7 and 8 repeat
    // the marks of 6 and 5 and differ from them by having an outline. Numbers outside 1 to 8 give
    // no calls.
    const std::pair<int32_t, std::vector<std::pair<Effect, toolkit::OLE_COLOR>>> table[] = {
        {0, {}},
        {1, {{Effect::Raised, 1}}},
        {2, {{Effect::Raised, 1}, {Effect::Inset, 2}}},
        {3, {{Effect::Inset, 2}}},
        {4, {{Effect::Raised, 2}, {Effect::Inset, 1}}},
        {5, {{Effect::Drop, 3}}},
        {6, {{Effect::Shadow, 3}}},
        {7, {{Effect::Shadow, 3}}},
        {8, {{Effect::Drop, 3}}},
        {9, {}},
        {-1, {}},
    };
    for (const auto& [style, calls] : table) {
        e.Fore3DStyle = style;
        const std::vector<textfx::EffectCall> got = textfx::effectCalls(e);
        // Stops the test on a mismatch, since the loop below indexes got by the expected length.
        ASSERT_EQ(got.size(), calls.size()) << style;
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(got[i].effect, calls[i].first) << style;
            EXPECT_EQ(got[i].colour, calls[i].second) << style;
        }
        EXPECT_EQ(textfx::hasOutline(style), style == 7 || style == 8);
    }
}

TEST(TextEffects, AMovedSideBeyondTheLongRangeOverflowsUnderTheMarksName)
{
    errorRecord().clear();
    Marked m;
    // The right side fits a 32-bit integer, but moved by the inset's 30 twips it would be
    // 2147483670, 23 above the largest value of 2147483647.
    m.rect = RECT{0, 0, 2147483640, 1199};
    EXPECT_THROW(drawEffect(textfx::Effect::Inset, m.dc, m.element, m.rect, kScreen),
                 vb::Error);
    // The TextRegions made in drawEffect could throw as well; the recorded name shows that the
    // failure came from the mark.
    EXPECT_EQ(errorRecord().LastErrFunction, "ScreenDrawTextOffset");
    errorRecord().clear();
}

// The straightforward mark: the text and the moved text each laid out and rasterised, then
// the moved text filled through the difference.
void referenceMark(gdi::Dc& dc, const TextProperties& element, const RECT& rect, int16_t offset, gdi::Color colour,
                   const lumTwipsPerPixelType& tpp)
{
    const auto region = [&](const RECT& box) {
        // Turning the path into a region uses it up, so the moved text is laid out once more below
        // before it can be filled.
        modFX::PrintText(dc, false, element.Text, box, element.Alignment, tpp);
        return dc.pathToRegion();
    };
    std::optional<gdi::Region> text = region(rect);
    // The box moves in twips, before rounding to pixels. At 13.7 twips per pixel a move of 15 is
    // about 1.09 pixels, so shifting finished pixels could give another result.
    const RECT moved{rect.Left + offset, rect.Top + offset, rect.Right + offset, rect.Bottom + offset};
    std::optional<gdi::Region> mark = region(moved);
    if (mark && text)
        mark = gdi::Region::combine(*mark, *text, gdi::CombineMode::Diff);
    dc.selectClipRegion(mark);
    modFX::PrintText(dc, false, element.Text, moved, element.Alignment, tpp);
    modFX::PathToDC(dc, false, colour);
    dc.selectClipRegion(std::nullopt);
}

struct MarkCase {
    const char* name;
    QString text;
    int points;
    RECT rect;
    lumTwipsPerPixelType tpp;
    // The cases below use 0 for left, 1 for right and 2 for centred.
    int32_t alignment;
    gdi::PolyFillMode fillMode;
    QImage::Format format;
    textfx::Effect effect;
};

void PrintTo(const MarkCase& c, std::ostream* os)
{
    *os << c.name;
}

class MarksAgainstReference : public ::testing::TestWithParam<MarkCase> {};

// Every mark of an effect paints exactly the pixels of the straightforward mark.
TEST_P(MarksAgainstReference, SamePixels)
{
    const MarkCase& c = GetParam();
    const auto draw = [&](bool reference) {
        // The odd width matters for the packed format: 151 pixels of three bytes are 453 bytes,
        // which QImage pads to 456 in each row.
        QImage image(151, 77, c.format);
        image.fill(Qt::white);
        gdi::Dc dc(&image);
        toolkit::StdFont font;
        font.setName(qlytest::kSerifFamily);
        font.setSize(c.points);
        dc.selectFont(font.toGdiFont(96));
        dc.setPolyFillMode(c.fillMode);
        TextProperties element;
        element.Text = c.text;
        element.Alignment = c.alignment;
        if (!reference) {
            drawEffect(c.effect, dc, element, c.rect, c.tpp);
            return image;
        }
        const textfx::EffectCall call{c.effect, kRed};
        // Moves in twips, negative towards the top left. The block shadow is five marks in one
        // colour, so their order does not affect the picture.
        static const std::map<textfx::Effect, std::vector<int16_t>> offsets = {
            {textfx::Effect::Raised, {-30}},
            {textfx::Effect::Inset, {30}},
            {textfx::Effect::Drop, {75}},
            {textfx::Effect::Shadow, {15, 30, 45, 60, 75}}};
        for (int16_t offset : offsets.at(call.effect))
            referenceMark(dc, element, c.rect, offset, kRed, c.tpp);
        return image;
    };
    const QImage got = draw(false);
    const QImage expected = draw(true);
    EXPECT_EQ(got, expected);
    // Two blank pictures would also be equal, so the result must differ from a white copy of the
    // same size and format.
    EXPECT_NE(got, [&] { QImage blank(got); blank.fill(Qt::white); return blank; }()) << "no mark drawn";
}

const QString kTwoLines = QStringLiteral("Wavy gap\r\noff  & @");
constexpr RECT kOddBox{7, 11, 2011, 1093};
// Different scales across and down, so exchanged axes would show: 30 twips are about 2.19 pixels
// across and 1.84 down.
constexpr lumTwipsPerPixelType kOddTwips{13.7f, 16.3f};

// All four effects occur. The case names become test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EffectsLayoutsAndTargets, MarksAgainstReference,
    ::testing::Values(
        MarkCase{"ShadowLeftScreen", kTwoLines, 19, kOddBox, kScreen, 0, gdi::PolyFillMode::Alternate,
                 QImage::Format_RGB32, textfx::Effect::Shadow},
        MarkCase{"ShadowCentredOddTwips", kTwoLines, 17, kOddBox, kOddTwips, 2, gdi::PolyFillMode::Alternate,
                 QImage::Format_RGB32, textfx::Effect::Shadow},
        MarkCase{"DropRightWinding", kTwoLines, 23, kOddBox, kOddTwips, 1, gdi::PolyFillMode::Winding,
                 QImage::Format_ARGB32, textfx::Effect::Drop},
        MarkCase{"RaisedSmallOnPacked", QStringLiteral("Aa%Qg"), 9, RECT{-4, 3, 1877, 517}, kOddTwips, 0,
                 gdi::PolyFillMode::Alternate, QImage::Format_RGB888, textfx::Effect::Raised},
        MarkCase{"InsetWrappedNarrow", QStringLiteral("round buttons of every kind"), 13, RECT{29, 0, 1013, 1151},
                 kScreen, 2, gdi::PolyFillMode::Alternate, QImage::Format_RGB32, textfx::Effect::Inset}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace lumpack::testing

#include <QImage>

#include "TextFixture.h"
#include "text/TextEffects.h"

namespace lumpack::testing {
namespace {

constexpr QRgb kPaper = 0xFFFFFFFF;
constexpr gdi::Color kRed = 0x0000FF;

// A white picture with a device context holding the element's font, and the element's text.
struct Marked {
    QImage image{200, 80, QImage::Format_RGB32};
    gdi::Dc dc{&image};
    TextProperties element;
    RECT rect{0, 0, 2999, 1199};

    Marked()
    {
        image.fill(kPaper);
        toolkit::StdFont font;
        font.setName(qlytest::kSansFamily);
        font.setSize(36);
        dc.selectFont(font.toGdiFont(96));
        dc.setBkMode(gdi::BkMode::Transparent);
        element.Text = QStringLiteral("HI");
    }

    QRegion text()
    {
        modFX::PrintText(dc, false, element.Text, rect, element.Alignment, kScreen);
        const std::optional<gdi::Region> region = dc.pathToRegion();
        return region ? region->pixels() : QRegion();
    }
};

class MarkOffsets : public ::testing::TestWithParam<int16_t> {};

// On a screen of 15 twips per pixel a mark is the text moved by whole pixels, less the text.
TEST_P(MarkOffsets, AMarkIsTheMovedTextLessTheText)
{
    const int16_t offset = GetParam();
    Marked m;
    const QRegion text = m.text();
    m.dc.selectClipRegion(gdi::Region::rect(0, 0, 5, 5));
    textfx::ScreenDrawTextOffset(m.dc, m.element, false, m.rect, offset, kRed, kScreen);
    const int d = offset / 15;
    EXPECT_TRUE(samePixels(pixelsOf(m.image, qRgb(255, 0, 0)), text.translated(d, d) - text));
    EXPECT_FALSE(m.dc.clipRegion().has_value());
}

INSTANTIATE_TEST_SUITE_P(RaisedInsetDrop, MarkOffsets, ::testing::Values(int16_t(-30), int16_t(30), int16_t(75)));

TEST(TextEffects, BlockShadowIsFiveMarksOnePixelApart)
{
    Marked m;
    const QRegion text = m.text();
    textfx::ScreenDrawEffect(textfx::Effect::Shadow, m.dc, m.element, false, m.rect, kRed, kScreen);
    QRegion expected;
    for (int d = 1; d <= 5; ++d)
        expected += text.translated(d, d);
    EXPECT_TRUE(samePixels(pixelsOf(m.image, qRgb(255, 0, 0)), expected - text));
}

TEST(TextEffects, TextWithoutGlyphsMarksNothing)
{
    for (const QString& blank : {QString(), QStringLiteral("  \r\n ")}) {
        Marked m;
        m.element.Text = blank;
        textfx::ScreenDrawEffect(textfx::Effect::Drop, m.dc, m.element, false, m.rect, kRed, kScreen);
        EXPECT_TRUE(pixelsOf(m.image, qRgb(255, 0, 0)).isEmpty());
        EXPECT_FALSE(m.dc.clipRegion().has_value());
    }
}

// Heavy styles draw the inset mark second, so it shows where the two overlap.
TEST(TextEffects, StyleTableOrderAndColours)
{
    TextProperties e;
    e.Fore3DColor1 = 1;
    e.Fore3DColor2 = 2;
    e.ForeShadowColor = 3;
    using textfx::Effect;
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
    m.rect = RECT{0, 0, 2147483640, 1199};
    EXPECT_THROW(textfx::ScreenDrawEffect(textfx::Effect::Inset, m.dc, m.element, false, m.rect, kRed, kScreen),
                 vb::Error);
    EXPECT_EQ(errorRecord().LastErrFunction, "ScreenDrawTextOffset");
    errorRecord().clear();
}

} // namespace
} // namespace lumpack::testing

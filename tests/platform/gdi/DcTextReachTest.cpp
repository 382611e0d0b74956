#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "GdiTestSupport.h"
#include "TestFonts.h"
#include "gdi/Dc.h"
#include "gdi/WorkTally.h"

// Text drawn where only part of it can show: the letters that cannot reach the image, the
// visible area or the clip are left out, and what shows is what drawing every letter gives.
using namespace gdi;
using namespace gditest;

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 160;

Font sans(int height, int32_t escapement = 0)
{
    Font f;
    f.faceName = qlytest::kSansFamily;
    f.height = height;
    f.escapement = escapement;
    return f;
}

QString repeated(const QString& words, int length)
{
    QString text;
    while (text.size() < length)
        text += words;
    return text.left(length);
}

// A line of text far longer than the image.
const QString kLongLine = repeated(QStringLiteral("Round buttons for a face of every kind & Co. "), 32000);

// What limits the pixels that can show.
struct Limit {
    const char* name;
    std::function<void(Dc&)> apply;
};

const Limit kLimits[] = {
    {"image", [](Dc&) {}},
    {"visibleArea", [](Dc& dc) { dc.setVisibleArea(QRect(70, 30, 60, 80)); }},
    {"clip", [](Dc& dc) { dc.selectClipRegion(Region::rect(40, 50, 150, 70)); }},
};

// Red text in the font, on a white image under the limit.
void prepare(Dc& dc, const Font& font, const Limit& limit)
{
    dc.selectFont(font);
    dc.setBkMode(BkMode::Transparent);
    dc.setTextColor(kRed);
    limit.apply(dc);
}

// Every letter filled as one outline, as text was painted before letters were left out: the
// text laid out in a path and filled there.
void fillEveryLetter(Dc& dc, const std::function<void(Dc&)>& draw)
{
    dc.beginPath();
    draw(dc);
    dc.endPath();
    const FillModeGuard winding(dc, PolyFillMode::Winding);
    const BrushGuard red(dc, Brush{BrushStyle::Solid, kRed});
    dc.fillPath();
}

struct Case {
    std::string name;
    Font font;
    std::function<void(Dc&)> draw;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class TextReach : public ::testing::TestWithParam<std::tuple<Case, Limit>> {
protected:
    // The case drawn under the limit onto a fresh image, by textOut or by filling its path.
    QImage drawn(bool everyLetter) const
    {
        const auto& [c, limit] = GetParam();
        QImage image = blankImage(kWidth, kHeight);
        Dc dc(&image);
        prepare(dc, c.font, limit);
        if (everyLetter)
            fillEveryLetter(dc, c.draw);
        else
            c.draw(dc);
        return image;
    }
};

TEST_P(TextReach, ShowsWhatEveryLetterFilledShows)
{
    const QImage shown = drawn(false);
    const Region ink = pixelsOf(shown, kRed);
    ASSERT_FALSE(ink.pixels().isEmpty());
    EXPECT_EQ(pixelsNotOf(shown, kWhite), ink);
    EXPECT_EQ(ink, pixelsOf(drawn(true), kRed));
}

// Underlined and struck out: bars the whole width of the text.
Font withBars(Font f)
{
    f.underline = true;
    f.strikeOut = true;
    return f;
}

// A font squeezed to one pixel of average width: the letters are a pixel apart and stack on
// one another, and the underline runs through them.
Font squeezed(Font f)
{
    f.width = 1;
    f.underline = true;
    return f;
}

std::function<void(Dc&)> textAt(int x, int y, const QString& text)
{
    return [=](Dc& dc) { dc.textOut(x, y, text); };
}

// Lines of the long text laid out by drawText in a box reaching far past the image on both
// sides: aligned left, centred or right, what shows is a middle part of each line.
std::function<void(Dc&)> linesAligned(uint32_t format)
{
    const QString lines = kLongLine.left(2000) + QStringLiteral("\r\n") + kLongLine.mid(7, 1500) +
                          QStringLiteral("\r\n") + kLongLine.mid(3, 2500);
    return [=](Dc& dc) { dc.drawText(lines, Rect{-9000, 20, 9200, 150}, format); };
}

const Case kCases[] = {
    {"upright", sans(-24), textAt(10, 40, kLongLine)},
    {"fromTheLeft", sans(-24), textAt(-300000, 60, kLongLine)},
    {"turnedAThird", sans(-20, 300), textAt(-20, 150, kLongLine)},
    {"turnedUp", sans(-20, 900), textAt(100, 170, kLongLine)},
    {"turnedOver", sans(-20, 1800), textAt(200, 60, kLongLine)},
    {"turnedBack", sans(-20, 3300), textAt(-10, 20, kLongLine)},
    {"underlinedAndStruckOut", withBars(sans(-22)), textAt(-1000, 40, kLongLine)},
    {"turnedUnderlined", withBars(sans(-22, 450)), textAt(-30, 170, kLongLine)},
    {"squeezed", squeezed(sans(-40)), textAt(60, 40, repeated(QStringLiteral("iIl|.jg"), 3000))},
    // Combining marks have no advance: copies of one mark stack on the letter before them.
    {"lettersWithoutAdvance", withBars(sans(-30)),
     textAt(-400, 40, repeated(QStringLiteral("g\u0301\u0301\u0323\u0323\u0323j\u0308\u0308\u0323\u0301"), 3000))},
    {"alignedLeft", sans(-18), linesAligned(DT_LEFT)},
    {"centred", sans(-18), linesAligned(DT_CENTER)},
    {"alignedRight", sans(-18), linesAligned(DT_RIGHT)},
};

INSTANTIATE_TEST_SUITE_P(Texts, TextReach, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(kLimits)),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

// A line of 32,000 letters of which a few dozen show costs their outlines, not the whole
// line's: drawn twice, as a refresh does, neither the letters left out nor their outline
// elements are laid down, copied or compared.
TEST(TextReachWork, LettersThatCannotShowAreNotOutlined)
{
    struct Line {
        const char* name;
        Font font;
        int x, y;
    };
    const Line lines[] = {{"upright", sans(-24), 10, 40}, {"turned", sans(-24, 300), -20, 150}};
    for (const Line& line : lines) {
        for (const Limit& limit : kLimits) {
            QImage image = blankImage(kWidth, kHeight);
            Dc dc(&image);
            prepare(dc, line.font, limit);
            const work::Tally before = work::tally();
            for (int refresh = 0; refresh < 2; ++refresh)
                dc.textOut(line.x, line.y, kLongLine);
            const work::Tally& after = work::tally();
            SCOPED_TRACE(std::string(line.name) + " " + limit.name);
            EXPECT_FALSE(pixelsOf(image, kRed).pixels().isEmpty());
            EXPECT_EQ(after.placed - before.placed, 2 * int64_t(kLongLine.size()));
            // The image is some twenty letters wide, a letter of some fifty outline elements.
            EXPECT_LE(after.letters - before.letters, 2 * 40);
            EXPECT_LE(after.keyed - before.keyed, 3 * 40 * 120);
        }
    }
}

// Nothing can show: no letter is outlined, whatever the text's length.
TEST(TextReachWork, TextOutsideEverythingOutlinesNothing)
{
    QImage image = blankImage(kWidth, kHeight);
    Dc dc(&image);
    dc.selectFont(sans(-24));
    dc.setTextColor(kRed);
    const work::Tally before = work::tally();
    dc.textOut(-200, 500, kLongLine);
    dc.setVisibleArea(QRect(300, 0, 10, 10));
    dc.textOut(10, 40, kLongLine);
    EXPECT_EQ(work::tally().letters, before.letters);
    EXPECT_EQ(pixelsNotOf(image, kWhite), Region());
}

} // namespace

#include <QPalette>

#include <tuple>

#include "TextFixture.h"

namespace lumpack::testing {
namespace {

constexpr toolkit::OLE_COLOR kKey = 0x00F0F0F0;

// What a part of the element shows: nothing, every pixel, or the pixels of the one-pixel
// screen, (x - left) + (y - top) odd.
enum class Shows { Nothing, Whole, Screened };

struct Expected {
    Shows letters;
    Shows back;
    bool canvas;
};

Expected expectedFor(int back, int fore)
{
    const bool knownFore = fore >= 0 && fore <= 3;
    switch (back) {
    case lumFillSolid:
    case lumFillGradient:
        if (fore == lumFillTransparent)
            return {Shows::Nothing, Shows::Whole, false};
        return {Shows::Whole, Shows::Whole, true};
    case lumFillTransparent:
        if (!knownFore || fore == lumFillTransparent)
            return {Shows::Nothing, Shows::Nothing, false};
        return {fore == lumFilltranslucent ? Shows::Screened : Shows::Whole, Shows::Nothing, false};
    case lumFilltranslucent:
    case lumFillGradientTranslucent:
        if (!knownFore)
            return {Shows::Nothing, Shows::Nothing, false};
        if (fore == lumFillTransparent)
            return {Shows::Nothing, Shows::Screened, false};
        return {fore == lumFilltranslucent ? Shows::Screened : Shows::Whole, Shows::Screened, false};
    default:
        return {Shows::Nothing, Shows::Nothing, false};
    }
}

bool shows(Shows s, QPoint p)
{
    return s == Shows::Whole || (s == Shows::Screened && (p.x() + p.y()) % 2 == 1);
}

// The pixels of area that should show.
QRegion expectedPart(const QRegion& area, Shows s)
{
    QRegion r;
    for (const QRect& rect : area)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (shows(s, QPoint(x, y)))
                    r += QRect(x, y, 1, 1);
    return r;
}

// The text rectangle as the back fills it: a rectangle filled without a pen leaves out its
// right and bottom edges, here the element's last pixel column and row.
QRegion backArea()
{
    return QRegion(0, 0, 199, 66);
}

// back fill, fore fill, 3D style, every colour the mask key colour
using Pair = std::tuple<int, int, int, bool>;

class VisibilityByFills : public TextElementTest, public ::testing::WithParamInterface<Pair> {};

// Only the mask decides what shows: the table of back and fore fills, with every 3D style
// kept clear of the letters' inside and of the back far from them, and with colours that
// equal the key colour.
TEST_P(VisibilityByFills, TheMaskAloneDecidesWhatShows)
{
    const auto [back, fore, style, keyColoured] = GetParam();
    element->setBackFillStyle(back);
    element->setForeFillStyle(fore);
    element->setFore3DStyle(style);
    if (keyColoured) {
        for (const char* member : {"ForeColor", "BackColor", "ForeGradientColor1", "ForeGradientColor2",
                                   "BackGradientColor1", "BackGradientColor2", "Fore3DColor1", "Fore3DColor2",
                                   "ForeOutlineColor", "ForeShadowColor"})
            element->setProperty(member, uint(kKey));
    }
    element->Refresh();

    const Expected expected = expectedFor(back, fore);
    const QRegion text = letters();
    const QRegion inside = eroded(text, 1);
    const QRegion far = backArea() - text.boundingRect().adjusted(-8, -8, 8, 8);
    ASSERT_FALSE(inside.isEmpty());
    const QRegion visible = element->visibleArea();
    EXPECT_TRUE(samePixels(visible & inside, expectedPart(inside, expected.letters))) << "inside the letters";
    EXPECT_TRUE(samePixels(visible & far, expectedPart(far, expected.back))) << "on the back";
    EXPECT_EQ(element->hdc() == element->Picture1().hDC().handle(), expected.canvas);
    if (visible.isEmpty()) {
        EXPECT_TRUE(element->testAttribute(Qt::WA_TransparentForMouseEvents)) << "nothing to show catches nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPair, VisibilityByFills,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3, 4, 7), ::testing::Values(0, 1, 2, 3, 9),
                                            ::testing::Values(0, 7), ::testing::Values(false)));
INSTANTIATE_TEST_SUITE_P(KeyColoured, VisibilityByFills,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3, 4), ::testing::Values(0, 1, 2, 3),
                                            ::testing::Values(6), ::testing::Values(true)));

class EmptyText : public TextElementTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

// Without glyphs only the back shows: opaque backs whole (nothing is cut out of them), the
// translucent ones screened, the transparent one not at all.
TEST_P(EmptyText, ShowsTheBackAlone)
{
    const auto [back, fore] = GetParam();
    element->setBackFillStyle(back);
    element->setForeFillStyle(fore);
    element->setFore3DStyle(lum3DOutlineShadow);
    element->setText(QStringLiteral(" \r\n "));
    element->Refresh();
    Shows expected = expectedFor(back, fore).back;
    if (back <= lumFillGradient)
        expected = Shows::Whole;
    EXPECT_TRUE(samePixels(element->visibleArea() & backArea(), expectedPart(backArea(), expected)));
}

INSTANTIATE_TEST_SUITE_P(EveryPair, EmptyText,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3, 4), ::testing::Values(0, 1, 2, 3)));

class TranslucentBacks : public TextElementTest, public ::testing::WithParamInterface<int> {};

// The screen starts with the rectangle's top-left pixel left out, for both translucent backs.
TEST_P(TranslucentBacks, ScreenPhase)
{
    element->setBackFillStyle(GetParam());
    element->setText(QString());
    element->setElementBackColor(0x0000FF);
    element->setBackGradientColor1(0x0000FF);
    element->setBackGradientColor2(0x0000FF);
    element->Refresh();
    EXPECT_TRUE(samePixels(element->visibleArea(), expectedPart(backArea(), Shows::Screened)));
    EXPECT_FALSE(element->visibleArea().contains(QPoint(0, 0)));
    EXPECT_TRUE(element->visibleArea().contains(QPoint(1, 0)));
    EXPECT_TRUE(element->visibleArea().contains(QPoint(0, 1)));
    EXPECT_EQ(element->Image().pixel(1, 0), qRgb(255, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(BothBacks, TranslucentBacks, ::testing::Values(3, 4));

// The window shows through the letters of transparent text, and the back around them.
TEST_F(TextElementTest, TransparentTextShowsTheContainerInsideTheLetters)
{
    window.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::blue);
    window.setPalette(palette);
    window.resize(220, 80);
    element->setBackFillStyle(lumFillSolid);
    element->setForeFillStyle(lumFillTransparent);
    element->setElementBackColor(0x00FF00);
    element->Refresh();
    const QImage shown = window.grab().toImage();
    const QRegion inside = eroded(letters(), 1);
    ASSERT_FALSE(inside.isEmpty());
    const QPoint letterPixel = inside.begin()->topLeft();
    EXPECT_EQ(shown.pixel(letterPixel), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(190, 60), qRgb(0, 255, 0));
}

// Translucent text on the canvas: ForeColor on the screen's pixels inside the letters, the
// back on the others.
TEST_F(TextElementTest, TranslucentTextAlternatesWithTheBack)
{
    element->setBackFillStyle(lumFillSolid);
    element->setForeFillStyle(lumFilltranslucent);
    element->setForeColor(0x0000FF);
    element->setElementBackColor(0x00FF00);
    element->Refresh();
    const QImage& canvas = element->Picture1().Image();
    const QRegion inside = eroded(letters(), 1);
    const QRegion red = pixelsOf(canvas, qRgb(255, 0, 0));
    EXPECT_TRUE(samePixels(red & inside, expectedPart(inside, Shows::Screened)));
    EXPECT_TRUE(samePixels(pixelsOf(canvas, qRgb(0, 255, 0)) & inside, inside - red));
}

// "&" is an ordinary character, and letters from outside one code page are drawn as they are.
TEST_F(TextElementTest, TextIsDrawnAsTyped)
{
    auto shownWidth = [&](const QString& text) {
        element->setText(text);
        element->Refresh();
        return element->visibleArea().boundingRect().width();
    };
    const int withAmpersand = shownWidth(QStringLiteral("R&B"));
    const int without = shownWidth(QStringLiteral("RB"));
    const int ampersand = element->Picture1().hDC().charWidth(QChar(u'&'));
    EXPECT_GE(withAmpersand, without + ampersand - 2);
    EXPECT_GE(shownWidth(QStringLiteral("&")), ampersand - 4);

    element->setText(QStringLiteral("\u0416"));
    element->Refresh();
    const QRegion cyrillic = element->visibleArea();
    element->setText(QStringLiteral("?"));
    element->Refresh();
    EXPECT_FALSE(cyrillic.isEmpty());
    EXPECT_NE(cyrillic, element->visibleArea());
}

} // namespace
} // namespace lumpack::testing

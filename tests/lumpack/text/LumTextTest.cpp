/*
 * Checks the text element as its host meets it: members read, assigned and called by name or
 * number, the region and picture shown after a Refresh, the error record and mouse input. The
 * fixture supplies an element holding "HI"; the painting tests keep a copy of what it shows,
 * change members, and compare before and after the next Refresh. That order matters, because
 * assignments are stored at once but reach the picture only when the element repaints.
 */
#include <QTest>

#include "TextFixture.h"
#include "objects/Dispatch.h"
#include "objects/MemberTable.h"
#include "runtime/RuntimeError.h"
#include "toolkit/Screen.h"
#include "toolkit/TextBudget.h"

namespace lumpack::testing {
namespace {

class LumTextMembers : public TextElementTest {
protected:
    void SetUp() override
    {
        TextElementTest::SetUp();
        // Done here, ahead of each test body, because the tests reach members by name and number
        // through objects.
        objects::detail::registerIdentity(&lumText::staticMetaObject, &kLumTextIdentity);
    }
};

// The rectangles of a QRegion never overlap, so the sum counts each pixel once: rectangles of 3 x
// 2 and 4 x 1 give 10. An empty region gives 0.
int area(const QRegion& r)
{
    int pixels = 0;
    for (const QRect& rect : r)
        pixels += rect.width() * rect.height();
    return pixels;
}

struct Default {
    const char* name;
    int32_t id;
    QVariant value;
};

TEST_F(LumTextMembers, ANewElementHasTheDefaultsAndShowsNothing)
{
    // A second element is needed, since the fixture's own already has its size, font and text
    // changed.
    lumText fresh(&window);
    const Default defaults[] = {
        {"Text", 0x6803001C, QStringLiteral("Lumetra Text Control")},
        {"Alignment", 0x6803001A, 0},
        {"Enabled", 0x68030019, true},
        {"ForeGradientColor1", 0x68030018, 0xFFFFFFu},
        {"ForeGradientColor2", 0x68030017, 0u},
        {"ForeGradientStyle", 0x68030016, 3},
        {"BackGradientColor1", 0x68030015, 0xFFFFFFu},
        {"BackGradientColor2", 0x68030014, 0u},
        {"BackGradientStyle", 0x68030013, 2},
        {"ForeFillStyle", 0x68030012, 0},
        {"BackFillStyle", 0x68030011, 2},
        {"ForeColor", 0x68030010, 0u},
        {"Fore3DStyle", 0x6803000F, 0},
        {"Fore3DColor1", 0x6803000E, 0xFFFFFFu},
        {"Fore3DColor2", 0x6803000D, 0x0000FFu},
        {"ForeOutlineColor", 0x6803000C, 0xFF0000u},
        {"ForeShadowColor", 0x6803000B, 0u},
        {"BackColor", 0x6803000A, 0xFFFFFFu},
        {"ZIndex", 0x68030007, 0},
        {"PrinterTop", 0x68030006, 0},
        {"PrinterHeight", 0x68030005, 0},
        {"PrinterLeft", 0x68030004, 0},
        {"PrinterWidth", 0x68030003, 0},
        {"ErrLineNumber", 0x68030002, 0},
        {"ErrFunction", 0x68030001, QString()},
    };
    for (const Default& d : defaults) {
        EXPECT_EQ(objects::memberId(&fresh, d.name), d.id) << d.name;
        // Both sides are compared as strings, so the number type held in the variant does not
        // matter, but true reads "true" and would not match 1. A null string equals an empty one
        // here.
        EXPECT_EQ(objects::get(&fresh, d.id).toString(), d.value.toString()) << d.name;
    }
    const toolkit::StdFont& font = *fresh.fontObject();
    EXPECT_EQ(font.Name(), "Arial");
    // An exact comparison works because 21.75 has an exact binary form; at 96 dots per inch it is
    // 21.75 * 96 / 72 = 29 pixels.
    EXPECT_EQ(font.Size(), 21.75);
    EXPECT_EQ(font.Weight(), 400);
    EXPECT_FALSE(font.Italic() || font.Underline() || font.Strikethrough());
    // This member stays out of the table because its value is a handle, known only once the
    // element exists.
    EXPECT_EQ(objects::get(&fresh, 0x68030000).toInt(), fresh.hDC().handle());
    EXPECT_TRUE(fresh.visibleArea().isEmpty());
}

TEST_F(LumTextMembers, AssignmentsOnlyStoreAndRefreshRepaints)
{
    element->Refresh();
    const QRegion shown = element->visibleArea();
    const QImage surface = element->Image();
    // With nothing shown at first, the comparisons after the assignments would prove little.
    ASSERT_FALSE(shown.isEmpty());

    objects::let(element, "BackFillStyle", 0);
    objects::let(element, "BackColor", 0x00FF00u);
    objects::let(element, "Text", QStringLiteral("changed"));
    element->fontObject()->setBold(true);
    EXPECT_EQ(element->visibleArea(), shown);
    EXPECT_EQ(element->Image(), surface);
    EXPECT_EQ(objects::get(element, "BackColor").toUInt(), 0x00FF00u);
    // The surface keeps its own colour: the element's BackColor is a member of its own.
    EXPECT_NE(element->BackColor(), 0x00FF00u);

    // Called by number, this repaints: with BackFillStyle now 0 the region is the whole rectangle,
    // no longer limited to what was shown before.
    objects::call(element, 0x6003001F);
    EXPECT_EQ(element->visibleArea(), QRegion(element->rect()));
    EXPECT_EQ(objects::get(element, "hdc").toInt(), element->Picture1().hDC().handle());
}

TEST_F(LumTextMembers, TheFontObjectIsPicture1sAndTheSurfaceFollowsAtRefresh)
{
    // The member hands out the object itself, so a change through this pointer is at once a change
    // to Picture1's font. The element's own Font() is a separate object, compared below by value.
    toolkit::StdFont* font = qvariant_cast<toolkit::StdFont*>(objects::get(element, "Font"));
    ASSERT_EQ(font, &element->Picture1().Font());
    element->Refresh();
    const int thin = area(element->visibleArea());
    const QRegion before = element->visibleArea();

    font->setBold(true);
    EXPECT_FALSE(element->Font().sameAs(*font));
    EXPECT_EQ(element->visibleArea(), before);
    element->Refresh();
    EXPECT_TRUE(element->Font().sameAs(*font));
    EXPECT_NE(element->visibleArea(), before);
    // Bold strokes are wider, so the same letters must cover more pixels.
    EXPECT_GT(area(element->visibleArea()), thin);

    // Setting a font gives both drawing surfaces its values; the element keeps its own object.
    toolkit::StdFont other;
    other.setName(qlytest::kSerifFamily);
    other.setSize(12);
    // No Refresh follows: unlike a change made through the font object, assigning the member
    // brings both fonts into line at once.
    objects::let(element, "Font", QVariant::fromValue<QObject*>(&other));
    EXPECT_EQ(element->fontObject(), font);
    EXPECT_TRUE(font->sameAs(other));
    EXPECT_TRUE(element->Font().sameAs(other));
}

TEST_F(LumTextMembers, AFailedPaintReachesTheHostWithTheInnermostProcedure)
{
    element->Refresh();
    const QRegion shown = element->visibleArea();
    // No screen resolution: the text's box cannot be taken into pixels.
    toolkit::Screen::setTwipsPerPixel(0, 0);
    try {
        element->Refresh();
        FAIL() << "a text with no box in pixels must fail";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), vb::kOverflow);
    }
    // The resolution is shared by the whole process, so it goes back before the checks. SetUp also
    // sets it for each test, which covers a test that ends early.
    toolkit::Screen::setTwipsPerPixel(15, 15);
    // The exception carries the error number, while the element's record tells where the failure
    // arose and keeps it until ErrClear.
    EXPECT_EQ(element->ErrFunction(), "PrintText");
    EXPECT_NE(element->ErrLineNumber(), 0);
    // The mask step was skipped: the element keeps showing its last painting.
    EXPECT_EQ(element->visibleArea(), shown);
    element->ErrClear();
    EXPECT_EQ(element->ErrFunction(), "");
}

// Laying a text out costs in proportion to its length, so a longer one is cut.
TEST_F(LumTextMembers, ATextIsCutToTheLengthATextMayHave)
{
    // One character over the limit, and a different one, so the result shows that it is the end
    // that is dropped.
    element->setText(QString(toolkit::kMaxTextLength, QChar(u'x')) + "y");
    EXPECT_EQ(element->Text(), QString(toolkit::kMaxTextLength, QChar(u'x')));
    EXPECT_EQ(toolkit::kMaxTextLength, 1000);
}

TEST_F(LumTextMembers, InputFromTheShownCanvasReachesTheHostInTwips)
{
    element->setBackFillStyle(lumFillSolid);
    element->Refresh();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(element->Picture1().Visible());

    int presses = 0;
    short button = 0;
    float x = 0, y = 0;
    QObject::connect(element, &lumText::MouseDown, element, [&](short& b, short&, float& px, float& py) {
        ++presses;
        button = b;
        x = px;
        y = py;
    });
    // The connection is direct, as both ends live in this thread, so the handler has run when
    // mousePress returns. At 15 twips per pixel the point (10, 5) arrives as (150, 75).
    QTest::mousePress(&element->Picture1(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(button, 1);
    EXPECT_EQ(x, 150.0f);
    EXPECT_EQ(y, 75.0f);
}

} // namespace
} // namespace lumpack::testing

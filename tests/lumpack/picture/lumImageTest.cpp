/*
 * Checks a picture element as its host sees it: its box after turns and loads, the pixels and
 * see-through area it shows, the type it reports and the errors it raises. A test sets boxes,
 * flags and folder first, then the file name, because setting the name takes the file in and is
 * where a load error is thrown. Tests that look at the picture call Refresh before they read the
 * surface through pixelOf or visibleArea. Boxes are in twips and surface points in pixels, at 15
 * twips to the pixel.
 */
#include "PictureFixture.h"

#include "gdi/Dc.h"
#include "objects/Dispatch.h"
#include "picture/PictureView.h"
#include "runtime/RuntimeError.h"

#include <QTest>

#include <functional>

using lumpack::lumImage;

namespace {

// Forces the alpha byte to full so that the result compares equal to the opaque colour constants.
// A handle that belongs to no device context gives 0, whose alpha is zero, so a missing surface
// fails a colour check instead of passing as black.
QRgb pixelOf(qint32 hdc, int x, int y)
{
    const gdi::Dc* dc = gdi::Dc::fromHandle(hdc);
    return dc ? 0xFF000000 | gdi::toQRgb(dc->getPixel(x, y)) : 0;
}

} // namespace

// --- quarter turns ---

struct TurnCase {
    const char* name;
    // Applied in order, each on the result of the one before. The element starts at 3000 x 1500
    // twips, which is the box the half-turn row expects back.
    std::vector<short> angles;
    float width, height;
    // The angle the element reports at the end, which is not always the last one set: after 90 and
    // then 45 it is still 90.
    short angle;
};

void PrintTo(const TurnCase& row, std::ostream* os)
{
    *os << row.name;
}

class QuarterTurns : public PictureElement, public ::testing::WithParamInterface<TurnCase> {};

// Width and height change places only when a turn crosses between the upright pair (0, 180) and
// the sideways pair (90, 270). From 90 to 270 the box stays 1500 x 3000; 0, 90, 180 swaps twice
// and ends at 3000 x 1500.
TEST_P(QuarterTurns, SwapTheBoxOnlyBetweenUprightAndSideways)
{
    for (short a : GetParam().angles)
        image->setRotationAngle(a);
    EXPECT_EQ(image->Width(), GetParam().width);
    EXPECT_EQ(image->Height(), GetParam().height);
    EXPECT_EQ(image->RotationAngle(), GetParam().angle);
}

INSTANTIATE_TEST_SUITE_P(lumImage, QuarterTurns,
                         ::testing::Values(TurnCase{"Quarter", {90}, 1500, 3000, 90},
                                           TurnCase{"QuarterThenThreeQuarters", {90, 270}, 1500, 3000, 270},
                                           TurnCase{"UprightSidewaysUpright", {0, 90, 180}, 3000, 1500, 180},
                                           TurnCase{"FortyFiveIsIgnored", {90, 45}, 1500, 3000, 90},
                                           TurnCase{"HalfTurnKeepsTheBox", {180}, 3000, 1500, 180}),
                         [](const auto& info) { return std::string(info.param.name); });

// Red on the left of a 2:1 picture: a quarter turn counter-clockwise brings it to the bottom.
TEST_F(PictureElement, AQuarterTurnGoesCounterClockwise)
{
    // 300 x 150 twips are 20 x 10 pixels, the bitmap's own size, so no scaling blurs the edge
    // between the colours. Turned, the surface is 10 x 20 pixels with blue in rows 0 to 9 and red
    // in rows 10 to 19, which the points at y = 4 and y = 15 tell apart.
    image->Move(0, 0, 300, 150);
    image->setFileName(save("halves.bmp", halves({20, 10}, kRed, kBlue)));
    image->setRotationAngle(90);
    image->Refresh();
    EXPECT_EQ(image->Width(), 150);
    EXPECT_EQ(image->Height(), 300);
    EXPECT_EQ(pixelOf(image->hdc(), 5, 15), kRed);
    EXPECT_EQ(pixelOf(image->hdc(), 5, 4), kBlue);
}

// --- reading the file ---

// The file is decoded when an element first shows it; a refresh, a second element on the
// same file and asking for its type read nothing, and the file is read again once it changed.
TEST_F(PictureElement, AFileIsDecodedAgainOnlyOnceItChanged)
{
    int decodes = 0;
    // The probe holds a reference to the local counter, so it has to be taken off again before
    // this test returns.
    toolkit::setPictureDecodeProbe([&](const QString&) { ++decodes; });
    const QString name = save("shared.bmp", halves({20, 10}, kRed, kRed));
    image->setFileName(name);
    image->Refresh();
    // The face is the parent and deletes this element. It needs its own folder, set before the
    // name, since the fixture's setup concerns the first element only.
    auto* second = new lumImage(&face);
    second->Move(0, 0, 300, 150);
    second->setFilePath(dir.path());
    second->setFileName(name);
    second->Refresh();
    EXPECT_EQ(second->ImageType(), 1);
    EXPECT_EQ(decodes, 1);

    save(name, halves({30, 10}, kBlue, kBlue));
    // Only the second element is refreshed after the rewrite, so exactly one more decode is
    // expected. Both halves are blue, so the point checked does not depend on how 30 pixels are
    // fitted into 20.
    second->Refresh();
    toolkit::setPictureDecodeProbe({});
    EXPECT_EQ(decodes, 2);
    EXPECT_EQ(pixelOf(second->hdc(), 5, 5), kBlue);
}

// --- transparency rules ---

struct TransparencyCase {
    const char* name;
    bool transparentBefore;
    bool metafile;
    bool transparentAfter;
    // In OLE order, with red in the low byte. A metafile replaces the green set beforehand by
    // 0x00F0F0F0, while a bitmap leaves it alone even when the element is opaque.
    uint colorAfter;
};

void PrintTo(const TransparencyCase& row, std::ostream* os)
{
    *os << row.name;
}

class TransparencyRules : public PictureElement, public ::testing::WithParamInterface<TransparencyCase> {};

TEST_P(TransparencyRules, FollowTheFileAndTheFlag)
{
    const TransparencyCase& c = GetParam();
    // The flag and colour go in before the file name, because taking in a metafile overwrites
    // both; set afterwards, they would hide the rule under test.
    image->setTRANSPARENT(c.transparentBefore);
    image->setTransparentColor(kGreenOle);
    image->setFileName(c.metafile ? write("a.wmf", wmftest::redLeftHalf().bytes())
                                   : save("a.bmp", halves({4, 2}, kRed, kBlue)));
    EXPECT_EQ(image->TRANSPARENT(), c.transparentAfter);
    EXPECT_EQ(image->TransparentColor(), c.colorAfter);
}

INSTANTIATE_TEST_SUITE_P(
    lumImage, TransparencyRules,
    ::testing::Values(TransparencyCase{"MetafileForcesTheKeyColour", false, true, true, 0x00F0F0F0},
                      TransparencyCase{"BitmapKeepsASetTransparency", true, false, true, kGreenOle},
                      TransparencyCase{"BitmapIsOpaqueOtherwise", false, false, false, kGreenOle}),
    [](const auto& info) { return std::string(info.param.name); });

// --- see-through display ---

TEST_F(PictureElement, SeeThroughHidesTheTransparentColourAndOpaqueShowsAll)
{
    // At 20 x 10 pixels the bitmap is shown one to one: x = 5 lies in the green half and x = 15 in
    // the red.
    image->Move(0, 0, 300, 150);
    image->setFileName(save("key.bmp", halves({20, 10}, kGreen, kRed)));
    image->setTRANSPARENT(true);
    image->setTransparentColor(kGreenOle);
    image->Refresh();
    EXPECT_FALSE(image->visibleArea().contains(QPoint(5, 5)));
    EXPECT_TRUE(image->visibleArea().contains(QPoint(15, 5)));
    EXPECT_EQ(pixelOf(image->hdc(), 15, 5), kRed);

    // Switching the flag off has to give back the area cut out before, so the same element is used
    // again rather than a fresh one.
    image->setTRANSPARENT(false);
    image->Refresh();
    EXPECT_TRUE(image->visibleArea().contains(QPoint(5, 5)));
    EXPECT_EQ(pixelOf(image->hdc(), 5, 5), kGreen);
}

// A metafile shows its marks; the rest of its box, never painted, is see-through.
TEST_F(PictureElement, MetafileShowsOnlyWhatItDraws)
{
    // 1500 x 750 twips are 100 x 50 pixels, matching the 100 x 50 frame at 96 units to the inch.
    // The red half therefore ends at x = 50, between the two points checked.
    image->Move(0, 0, 1500, 750);
    image->setFileName(write("half.wmf", wmftest::redLeftHalf().bytes(std::array{0, 0, 100, 50}, 96)));
    image->Refresh();
    EXPECT_TRUE(image->visibleArea().contains(QPoint(10, 10)));
    EXPECT_FALSE(image->visibleArea().contains(QPoint(80, 10)));
    EXPECT_EQ(pixelOf(image->hdc(), 10, 10), kRed);
}

// --- natural size, then the host's resize, shown and hidden ---

class NaturalSize : public PictureElement, public ::testing::WithParamInterface<bool> {};

// Run shown and hidden because Qt holds back resize events for a hidden widget until it is shown.
// A child that learnt its size only from such an event would still have its natural box, and
// Refresh would bring back 1500 x 750 in place of the host's 3000 x 2100.
TEST_P(NaturalSize, ThenTheHostsResizeStillReachesTheChild)
{
    const bool hidden = GetParam();
    face.show();
    image->setVisible(!hidden);
    // Has to come before the file name, as the element takes the picture's natural size when the
    // file is set.
    image->setDrawToControlSize(false);
    image->setFileName(save("natural.bmp", halves({100, 50}, kRed, kBlue)));
    // 100 x 50 pixels are 2646 x 1323 HIMETRIC, a hair over 1500 x 750 twips.
    EXPECT_NEAR(image->Width(), 1500, 0.5);
    EXPECT_NEAR(image->Height(), 750, 0.5);
    image->setWidth(3000);
    image->setHeight(2100);
    image->Refresh(); // the control takes the child's size: the child must have the host's box
    EXPECT_EQ(image->Width(), 3000);
    EXPECT_EQ(image->Height(), 2100);
}

INSTANTIATE_TEST_SUITE_P(lumImage, NaturalSize, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Hidden" : "Shown"; });

// A metafile without a placeable header whose records give it no frame cannot be drawn: it is
// refused, and at its own size the element takes no room, never a negative box that a saved
// file would keep.
TEST_F(PictureElement, AnUnreadableMetafileAtItsOwnSizeTakesNoRoom)
{
    // The rectangle is drawn without any record giving a window extent, and bytes() without
    // arguments writes no placeable header, so nothing tells how large the picture is.
    wmftest::WmfBuilder noFrame(1);
    noFrame.brush(0x0000FF).select(0).rectangle(0, 0, 50, 50);
    image->setDrawToControlSize(false);
    try {
        image->setFileName(write("noframe.wmf", noFrame.bytes()));
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::kInvalidPicture);
    }
    // Checked after the error was caught: the refused file leaves an empty box, not the size the
    // element had before.
    EXPECT_EQ(image->Width(), 0);
    EXPECT_EQ(image->Height(), 0);
}

// --- picture types and the loader's errors ---

TEST_F(PictureElement, ImageTypeByContent)
{
    // A local element with a parent is destroyed at the end of the test, before the face, and
    // takes itself off the face's list of children. With no file set its type is 0.
    lumImage fresh(&face);
    EXPECT_EQ(fresh.ImageType(), 0);
    image->setFileName(save("a.bmp", halves({4, 2}, kRed, kBlue)));
    EXPECT_EQ(image->ImageType(), 1);
    image->setFileName(save("a.jpg", halves({16, 8}, kRed, kBlue)));
    EXPECT_EQ(image->ImageType(), 1);
    image->setFileName(write("a.wmf", wmftest::redLeftHalf().bytes()));
    EXPECT_EQ(image->ImageType(), 2);
}

struct LoadErrorCase {
    const char* name;
    // Brings about the failure. It gets the fixture for writing files, the element under test and
    // the folder that the element reads from.
    std::function<void(PictureElement&, lumImage&, const QString& dir)> setUp;
    int32_t number;
};

void PrintTo(const LoadErrorCase& row, std::ostream* os)
{
    *os << row.name;
}

class LoadErrors : public PictureElement, public ::testing::WithParamInterface<LoadErrorCase> {
public:
    // The lambdas in the table are not members of the fixture and hold only a PictureElement
    // reference; they cast it to this class to reach the writer through a public name.
    void write(const QString& name, const QByteArray& bytes) { PictureElement::write(name, bytes); }
};

TEST_P(LoadErrors, ReachTheHostWithTheirNumberAndNoPath)
{
    try {
        GetParam().setUp(*this, *image, dir.path());
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), GetParam().number);
        EXPECT_EQ(e.source(), "lumImage");
        EXPECT_FALSE(e.description().contains(dir.path()));
        // "nothing" is the missing file's name in one row and the missing folder's name in
        // another, so the text given to the host may contain neither.
        EXPECT_FALSE(e.description().contains(QLatin1String("nothing")));
        EXPECT_EQ(image->ErrFunction(), "FileName");
        EXPECT_NE(image->ErrLineNumber(), 0);
    }
}

// The numbers are Visual Basic's own: 53 file not found, 75 path or file access error, 76 path not
// found, 481 invalid picture. An empty name leaves just the folder as the path, which exists but
// cannot be read as a file, hence 75 and not 53.
INSTANTIATE_TEST_SUITE_P(
    lumImage, LoadErrors,
    ::testing::Values(
        LoadErrorCase{"FileNotFound", [](auto&, lumImage& i, const QString&) { i.setFileName("nothing.bmp"); }, 53},
        LoadErrorCase{"PathNotFound",
                      [](auto&, lumImage& i, const QString& d) {
                          i.setFilePath(d + "/nothing");
                          i.setFileName("a.bmp");
                      },
                      76},
        LoadErrorCase{"AFolder", [](auto&, lumImage& i, const QString&) { i.setFileName(""); }, 75},
        LoadErrorCase{"NotAPicture",
                      [](auto& t, lumImage& i, const QString&) {
                          static_cast<LoadErrors&>(t).write("noise.bmp", QByteArray(100, 'n'));
                          i.setFileName("noise.bmp");
                      },
                      481},
        LoadErrorCase{"NotAMetafile",
                      [](auto& t, lumImage& i, const QString&) {
                          static_cast<LoadErrors&>(t).write("noise.wmf", QByteArray(100, 'n'));
                          i.setFileName("noise.wmf");
                      },
                      481},
        // It starts like a metafile, but its records run out before its end: nothing could draw it.
        LoadErrorCase{"AnUnreadableMetafile",
                      [](auto& t, lumImage& i, const QString&) {
                          static_cast<LoadErrors&>(t).write(
                              "cut.wmf", wmftest::redLeftHalf().bytes(std::array{0, 0, 100, 50}, 96).chopped(8));
                          i.setFileName("cut.wmf");
                      },
                      481}),
    [](const auto& info) { return std::string(info.param.name); });

// --- small members ---

TEST_F(PictureElement, FilePathAndPrintBoxAsStored)
{
    image->setFilePath("pictures");
    // A separator is added to the stored path, even to an empty one, so that a file name can
    // follow directly.
    EXPECT_EQ(image->FilePath(), "pictures/");
    image->setFilePath("");
    EXPECT_EQ(image->FilePath(), "/");
    image->setPrinterTop(1000);
    EXPECT_EQ(image->PrinterTop(), 1005); // 66.67 pixels kept as 67
}

TEST_F(PictureElement, TheChildsMouseArrivesAsTheControlsOwn)
{
    face.show();
    image->setFileName(save("a.bmp", halves({20, 10}, kRed, kBlue)));
    image->Refresh();
    auto* child = image->findChild<lumpack::PictureView*>();
    ASSERT_NE(child, nullptr);
    // Values the event cannot deliver here, so a handler that is not called fails the checks
    // below.
    float gotX = -1, gotY = -1;
    short gotButton = 0;
    QObject::connect(image, &lumImage::MouseDown, [&](short& b, short&, float& x, float& y) {
        gotButton = b;
        gotX = x;
        gotY = y;
    });
    // The press goes to the child in its own pixels; the element reports it in twips, 6 x 15 = 90
    // and 4 x 15 = 60.
    QTest::mousePress(child, Qt::LeftButton, Qt::NoModifier, QPoint(6, 4));
    EXPECT_EQ(gotButton, 1);
    EXPECT_EQ(gotX, 90);
    EXPECT_EQ(gotY, 60);
}

// The host reaches the members by name, without regard to letter case; the print box's
// own accessors (screen pixels) answer, not the frame's.
TEST_F(PictureElement, MembersByName)
{
    objects::let(image, "Transparent", true);
    EXPECT_TRUE(image->TRANSPARENT());
    objects::let(image, "PrinterTop", 1000);
    // 1005 rather than 1000 shows which accessor answered: the print box's own one rounds to whole
    // pixels, 67 x 15.
    EXPECT_EQ(objects::get(image, "printertop").toInt(), 1005);
    objects::let(image, "FileName", save("a.bmp", halves({4, 2}, kRed, kBlue)));
    EXPECT_EQ(objects::get(image, "ImageType").toInt(), 1);
}

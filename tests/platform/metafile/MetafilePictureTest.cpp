#include "metafile/MetafilePicture.h"
#include "metafile/MetafilePlayer.h"

#include "FullFrames.h"
#include "WmfBuilder.h"

#include "runtime/RuntimeError.h"
#include "toolkit/PictureLoader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <tuple>

namespace {

struct PictureFiles : ::testing::Test {
    QTemporaryDir dir;
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(wmftest::WmfBuilder::write(path, bytes));
        return path;
    }
};

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kWhite = 0xFFFFFFFF;

} // namespace

TEST_F(PictureFiles, TheLoaderReadsMetafilesWithTheirSize)
{
    const toolkit::StdPicture picture =
        toolkit::LoadPicture(file("a.WMF", wmftest::redLeftHalf().bytes(std::array{0, 0, 1440, 720}, 1440)));
    EXPECT_EQ(picture.Type, toolkit::PictureType::Metafile);
    EXPECT_EQ(picture.Width, 2540);
    EXPECT_EQ(picture.Height, 1270);
    EXPECT_NE(metafile::metafileOf(picture), nullptr);
    ASSERT_EQ(picture.image.size(), QSize(96, 48));
    EXPECT_EQ(picture.image.pixel(10, 10), kRed);
    EXPECT_EQ(picture.image.pixel(90, 10), kWhite);
}

// A picture is taken by its measure, whatever size it is loaded at: at the limit it loads
// and its preview is whole (the red square is its last record); one fill more and it is
// refused as too complex.
TEST_F(PictureFiles, AMetafilePastTheMeasureLimitIsRefused)
{
    const int atLimit = wmftest::fullFramesAtLimit();
    const toolkit::StdPicture loaded = toolkit::LoadPicture(file("limit.wmf", wmftest::fullFramesThenRedSquareFile(atLimit)));
    EXPECT_EQ(loaded.image.size(), QSize(192, 192));
    EXPECT_EQ(loaded.image.pixel(5, 5), kRed);
    try {
        toolkit::LoadPicture(file("over.wmf", wmftest::fullFramesThenRedSquareFile(atLimit + 1)));
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::kInvalidPicture);
        EXPECT_EQ(e.description(), "Picture too complex to draw");
    }
}

// A file that starts like a metafile but does not hold together is still a metafile picture,
// one that draws nothing; a .wmf that is no metafile at all is no picture.
TEST_F(PictureFiles, UnreadableMetafilesDrawNothingAndOtherBytesAreNoPicture)
{
    const QByteArray good = wmftest::redLeftHalf().bytes(std::array{0, 0, 100, 50}, 96);
    const toolkit::StdPicture cut = toolkit::LoadPicture(file("cut.wmf", good.chopped(10)));
    EXPECT_EQ(cut.Type, toolkit::PictureType::Metafile);
    EXPECT_EQ(metafile::metafileOf(cut), nullptr);
    EXPECT_EQ(cut.Width, 2646);
    EXPECT_EQ(cut.image.pixel(10, 10), kWhite);

    try {
        toolkit::LoadPicture(file("noise.wmf", QByteArray(64, 'x')));
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::kInvalidPicture);
    }
}

// The 2 x 1 picture with red on the left: a quarter turn counter-clockwise puts red at the
// bottom, three quarters at the top.
TEST(MetafileRender, QuarterTurnsGoCounterClockwise)
{
    const std::optional<metafile::Metafile> m = metafile::read(wmftest::redLeftHalf().bytes());
    ASSERT_TRUE(m);
    const QImage upright = metafile::render(&*m, {40, 20}, 0, 0xFFFFFF);
    EXPECT_EQ(upright.pixel(5, 10), kRed);
    const QImage quarter = metafile::render(&*m, {20, 40}, 1, 0xFFFFFF);
    EXPECT_EQ(quarter.pixel(10, 35), kRed);
    EXPECT_EQ(quarter.pixel(10, 5), kWhite);
    const QImage threeQuarters = metafile::render(&*m, {20, 40}, 3, 0xFFFFFF);
    EXPECT_EQ(threeQuarters.pixel(10, 5), kRed);
    const QImage half = metafile::render(&*m, {40, 20}, 2, 0xFFFFFF);
    EXPECT_EQ(half.pixel(35, 10), kRed);
    EXPECT_EQ(half.pixel(5, 10), kWhite);
}

// A part of a turned picture holds the pixels the whole rendering has there, for every turn
// and wherever the part lies: corners, edges, the middle, odd and even corners. The picture
// is 2 by 1 upright with red on its left, so a part mapped back without swapping the sides,
// turned the wrong way or one pixel off shows.
using PartCase = std::tuple<int, QRect>;

class MetafileRenderPart : public ::testing::TestWithParam<PartCase> {};

TEST_P(MetafileRenderPart, HoldsTheWholeRenderingsPixels)
{
    const auto [turns, part] = GetParam();
    const std::optional<metafile::Metafile> m = metafile::read(wmftest::redLeftHalf().bytes());
    ASSERT_TRUE(m);
    const QSize size = turns % 2 != 0 ? QSize(151, 301) : QSize(301, 151);
    const QImage whole = metafile::render(&*m, size, turns, 0xFFFFFF);
    bool drawn = false;
    const QImage rendered = metafile::renderPart(&*m, size, turns, part, 0xFFFFFF, &drawn);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(rendered, whole.copy(part));
}

INSTANTIATE_TEST_SUITE_P(TurnsAndParts, MetafileRenderPart,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3),
                                            ::testing::Values(QRect(0, 0, 37, 23), QRect(41, 17, 103, 71),
                                                              QRect(100, 121, 51, 30), QRect(0, 150, 151, 1),
                                                              QRect(150, 0, 1, 151), QRect(0, 0, 151, 151))));

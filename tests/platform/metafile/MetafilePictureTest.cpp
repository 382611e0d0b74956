#include "metafile/MetafilePicture.h"
#include "metafile/MetafilePlayer.h"

#include "FullFrames.h"
#include "WmfBuilder.h"

#include "runtime/RuntimeError.h"
#include "toolkit/PictureLoader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <tuple>
#include <utility>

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
    ASSERT_NE(metafile::metafileOf(picture), nullptr);
    EXPECT_TRUE(picture.image.isNull()) << "loading draws nothing";
    EXPECT_EQ(picture.decodedBytes(), metafile::metafileOf(picture)->decodedBytes());
    const QImage drawn = metafile::render(metafile::metafileOf(picture), {96, 48}, 0, 0xFFFFFF);
    EXPECT_EQ(drawn.pixel(10, 10), kRed);
    EXPECT_EQ(drawn.pixel(90, 10), kWhite);
}

int errorNumber(const std::function<void()>& load, QString* description = nullptr)
{
    try {
        load();
    } catch (const vb::Error& e) {
        if (description)
            *description = e.description();
        return e.number();
    }
    return 0;
}

// A picture is taken by its measure, whatever size it is loaded at: at the limit it loads and
// draws whole (the red square is its last record); one fill more and it is refused as too
// complex.
TEST_F(PictureFiles, AMetafilePastTheMeasureLimitIsRefused)
{
    const int atLimit = wmftest::fullFramesAtLimit();
    const toolkit::StdPicture loaded = toolkit::LoadPicture(file("limit.wmf", wmftest::fullFramesThenRedSquareFile(atLimit)));
    bool whole = false;
    EXPECT_EQ(metafile::render(metafile::metafileOf(loaded), {192, 192}, 0, 0xFFFFFF, &whole).pixel(5, 5), kRed);
    EXPECT_TRUE(whole);
    QString why;
    EXPECT_EQ(errorNumber([&] { toolkit::LoadPicture(file("over.wmf", wmftest::fullFramesThenRedSquareFile(atLimit + 1))); },
                          &why),
              vb::kInvalidPicture);
    EXPECT_EQ(why, "Picture too complex to draw");
}

// A file that starts like a metafile but does not hold together is no picture, as a .wmf that
// is no metafile at all is not: nothing would draw it.
TEST_F(PictureFiles, UnreadableMetafilesAreNoPicture)
{
    const QByteArray good = wmftest::redLeftHalf().bytes(std::array{0, 0, 100, 50}, 96);
    for (const auto& [name, bytes] : {std::pair{"cut.wmf", good.chopped(10)}, std::pair{"noise.wmf", QByteArray(64, 'x')}}) {
        QString why;
        EXPECT_EQ(errorNumber([&] { toolkit::LoadPicture(file(name, bytes)); }, &why), vb::kInvalidPicture) << name;
        EXPECT_EQ(why, "Invalid picture") << name;
    }
}

// A metafile padded with a record nothing draws (an escape) up to the file cap loads and draws
// its last record; two bytes more and the file is refused by its size, unread.
TEST_F(PictureFiles, AMetafileIsReadUpToTheFileCapAndRefusedPastIt)
{
    const auto padded = [](qint64 total) {
        const qint64 rest = total - wmftest::redLeftHalf().bytes().size();
        wmftest::WmfBuilder b = wmftest::redLeftHalf();
        QByteArray escape(qsizetype(rest - 6), '\0');
        return b.rawRecord(0x0626, escape).bytes();
    };
    const QByteArray atCap = padded(metafile::kMaxFileBytes);
    ASSERT_EQ(atCap.size(), metafile::kMaxFileBytes);
    const toolkit::StdPicture loaded = toolkit::LoadPicture(file("cap.wmf", atCap));
    EXPECT_EQ(metafile::render(metafile::metafileOf(loaded), {100, 50}, 0, 0xFFFFFF).pixel(10, 10), kRed);

    QString why;
    EXPECT_EQ(errorNumber([&] { toolkit::LoadPicture(file("past.wmf", padded(metafile::kMaxFileBytes + 2))); }, &why),
              vb::kInvalidPicture);
    EXPECT_EQ(why, "Picture file too large to read");
}

// A metafile whose bitmaps would hold more than a picture may once decoded (a one-bit bitmap of
// 8192 x 4096 pixels takes 4 MB in the file and 128 MB decoded) is refused by that.
TEST_F(PictureFiles, AMetafileThatWouldHoldTooMuchIsRefused)
{
    wmftest::WmfBuilder b(1);
    b.windowOrg(0, 0).windowExt(100, 100).stretchDib(0, 0, 100, 100, wmftest::WmfBuilder::stripedOneBitDib(8192, 4096), 0x00CC0020);
    QString why;
    EXPECT_EQ(errorNumber([&] { toolkit::LoadPicture(file("bits.wmf", b.bytes())); }, &why), vb::kInvalidPicture);
    EXPECT_EQ(why, "Picture too large to hold in memory");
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

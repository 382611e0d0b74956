/*
 * Writes small picture files into a temporary folder, loads them through LoadPicture and checks
 * the type, size or error number that comes back. Metafiles go through a reader registered
 * globally, so the fixture removes it after each test to keep one test's reader out of the next.
 */
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "runtime/RuntimeError.h"
#include "toolkit/PictureLoader.h"

namespace {

using toolkit::PictureType;

// Gives 0 when loading succeeds. Only vb::Error is turned into a number; another exception escapes
// and fails the test.
int errorOf(const QString& path)
{
    try {
        toolkit::LoadPicture(path);
    } catch (const vb::Error& e) {
        return e.number();
    }
    return 0;
}

class PictureLoader : public ::testing::Test {
protected:
    void TearDown() override { toolkit::setMetafileLoader({}); }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Each test gets a fresh fixture, and with it a new folder that is deleted with its files at
    // the end.
    QTemporaryDir dir;
};

TEST_F(PictureLoader, BitmapTypeAndHimetricSize)
{
    QImage image(96, 48, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    ASSERT_TRUE(image.save(file("a.bmp")));
    ASSERT_TRUE(image.save(file("b.jpg")));

    for (const char* name : {"a.bmp", "b.jpg"}) {
        const toolkit::StdPicture picture = toolkit::LoadPicture(file(name));
        EXPECT_EQ(picture.Type, PictureType::Bitmap);
        EXPECT_EQ(picture.image.size(), QSize(96, 48));
        // 96 pixels at 96 dpi are one inch: 2540 hundredths of a millimetre, or 1440 twips. 3780
        // dots per metre is a rounded density, giving about 2539.7, hence the tolerance.
        EXPECT_NEAR(picture.Width, 2540, 3);
        EXPECT_NEAR(picture.widthTwips(), 1440, 2);
        EXPECT_NEAR(picture.heightTwips(), 720, 2);
    }
    // An empty path is not an error; it yields an empty picture.
    EXPECT_TRUE(toolkit::LoadPicture(QString()).isEmpty());
}

TEST_F(PictureLoader, FailuresCarryTheirErrorNumbers)
{
    QFile junk(file("junk.jpg"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    // Closing flushes the bytes to disk before the loader opens the file by its path.
    junk.close();
    QFile wmf(file("a.wmf"));
    ASSERT_TRUE(wmf.open(QIODevice::WriteOnly));
    wmf.write("not a metafile");
    wmf.close();

    // A missing file in an existing folder gives 53, while a missing folder gives 76.
    EXPECT_EQ(errorOf(file("missing.bmp")), 53);
    EXPECT_EQ(errorOf(file("no/such/folder/x.bmp")), 76);
    EXPECT_EQ(errorOf(file("junk.jpg")), 481);
    EXPECT_EQ(errorOf(file("a.wmf")), 481); // the metafile reader refuses it
}

// A raster whose pixels would take more than a picture may is refused by the size its header
// states, before its pixels are decoded; one just within loads.
TEST_F(PictureLoader, ARasterPastThePictureMemoryIsRefusedByItsHeader)
{
    // One bit per pixel keeps the file near 8 MiB, although at four bytes per pixel the same
    // picture would need 256 MiB.
    QImage over(8192, 8192, QImage::Format_Mono);
    over.fill(0);
    ASSERT_TRUE(over.save(file("over.bmp"), "BMP"));
    QImage within(4096, 8192, QImage::Format_Mono);
    within.fill(0);
    ASSERT_TRUE(within.save(file("within.bmp"), "BMP"));
    // Ties the test to the limit: 4096 x 8192 x 4 is exactly 128 MiB, so this picture sits on the
    // boundary and must still load.
    ASSERT_EQ(qint64(within.width()) * within.height() * 4, toolkit::kMaxPictureBytes);

    try {
        toolkit::LoadPicture(file("over.bmp"));
        // Without this, a load that threw nothing would pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 481);
        EXPECT_EQ(e.description(), "Picture too large to hold in memory");
    }
    EXPECT_EQ(toolkit::LoadPicture(file("within.bmp")).decodedBytes(), toolkit::kMaxPictureBytes);
}

TEST_F(PictureLoader, MetafilesGoToTheRegisteredReader)
{
    // The file is empty and its extension is in capitals, so the result can only come from the
    // reader, chosen whatever the case of the extension.
    QFile wmf(file("b.WMF"));
    ASSERT_TRUE(wmf.open(QIODevice::WriteOnly));
    wmf.close();
    QString asked;
    toolkit::setMetafileLoader([&](const QString& path) -> std::optional<toolkit::StdPicture> {
        asked = path;
        toolkit::StdPicture picture;
        picture.Type = PictureType::Metafile;
        picture.Width = 5080;
        return picture;
    });
    const toolkit::StdPicture picture = toolkit::LoadPicture(file("b.WMF"));
    EXPECT_EQ(asked, file("b.WMF"));
    EXPECT_EQ(picture.Type, PictureType::Metafile);
    // 5080 hundredths of a millimetre are two inches, and 2 x 1440 = 2880 twips.
    EXPECT_EQ(picture.widthTwips(), 2880.0);

    // A reader that returns no picture makes LoadPicture raise 481.
    toolkit::setMetafileLoader([](const QString&) { return std::optional<toolkit::StdPicture>(); });
    EXPECT_EQ(errorOf(file("b.WMF")), 481);
}

} // namespace

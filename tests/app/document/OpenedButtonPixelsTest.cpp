// A button of every kind of element opened through the open road: it shows and prints the
// same pixels as the stored references, whatever the road does to get there, and reads each
// picture file once for both.

#include "StorageFixture.h"

#include "FrontHidden.h"

#include "WmfBuilder.h"

#include "../printing/SheetJob.h"

#include "toolkit/ControlSurface.h"
#include "toolkit/OleColor.h"
#include "toolkit/PictureLoader.h"

#include <QImage>
#include <QPainter>

#include <map>

namespace {

using namespace storagetest;

QString referencePath(const QString& name)
{
    return qEnvironmentVariable("QUILLORY_TEST_DATA") + "/reference/" + name;
}

// A picture of shades and sharp detail, so that a shift or a resampling shows.
void writeDetailedPicture(const QString& path, const char* format)
{
    QImage image(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x / 8 + y / 8) % 2 ? qRgb(x * 2, 255 - y * 3, 40) : qRgb(255, 255, 255));
    }
    QPainter(&image).fillRect(10, 10, 30, 20, Qt::blue);
    ASSERT_TRUE(image.save(path, format, 90)) << path.toStdString();
}

ElementRecord picture(const QString& name, short left, short top, float angle, bool seeThrough, short z)
{
    return {qly::kPicture, {w16(left), w16(top), w16(1500), w16(1000), name, angle,
                            QVariant::fromValue<qint32>(0x00FFFFFF), seeThrough, w16(z)}};
}

ElementRecord shape(short left, short top, short kind, short fill, short gradient, short z)
{
    const auto c = [](qint32 value) { return QVariant::fromValue(value); };
    return {qly::kShape, {w16(left), w16(top), w16(1400), w16(1200), w16(kind), w16(1), c(0x0000FF), w16(gradient),
                          c(0x00FFFF), c(0xFF0000), w16(fill), w16(z)}};
}

class OpenedButtonPixels : public Storage {
protected:
    QString everyKindOfElement()
    {
        const QString images = dir.filePath("images/");
        QDir().mkpath(images);
        writeDetailedPicture(images + "plain.bmp", "BMP");
        writeDetailedPicture(images + "photo.jpg", "JPEG");
        EXPECT_TRUE(wmftest::WmfBuilder::write(images + "drawing.wmf", wmftest::redLeftHalf().bytes({{0, 0, 100, 50}})));
        const auto c = [](qint32 value) { return QVariant::fromValue(value); };
        ButtonFileContent content{"face.btn", 0x00E0FFE0, {}};
        content.records = {
            picture("plain.bmp", 90, 90, 0, false, 1),
            picture("plain.bmp", 1700, 90, 90, false, 2),
            picture("photo.jpg", 3300, 90, 270, false, 3),
            picture("plain.bmp", 90, 1300, 180, true, 4),
            picture("drawing.wmf", 1700, 1300, 0, false, 5),
            shape(3300, 1300, 3, 4, 3, 6),
            shape(90, 2500, 1, 1, 0, 7),
            shape(1700, 2500, 5, 3, 0, 8),
            shape(2500, 3000, 0, 4, 7, 9),
            {qly::kText, {w16(300), w16(3600), w16(3000), w16(700), false, w16(0), true, QString("DejaVu Sans"), 14.0,
                          false, false, w16(700), QString("Quillory"), w16(1), w16(0), w16(2), c(0x00FFFF), c(0),
                          w16(3), c(0xFFFFFF), c(0), w16(2), c(0xFF0000), c(0xFFFFFF), w16(5), c(0xFFFFFF),
                          c(0x0000FF), c(0x00FF00), c(0), w16(10)}},
            {qly::kArtText, {w16(600), w16(600), w16(3000), w16(3000), w16(16), QString("Round and round"),
                             c(0x008000), w16(20), QString("DejaVu Sans"), true, false, false, false, false, w16(1),
                             w16(11)}},
        };
        return buttonFile(content);
    }

    // A translucent shape (z 3) with a picture and a solid shape in front of it (z 1, 2), and a
    // photo, a gradient shape, an art text and a text below it (z 4 to 7), all reaching into
    // its box.
    QString translucentAmongElements()
    {
        const QString images = dir.filePath("images/");
        QDir().mkpath(images);
        writeDetailedPicture(images + "plain.bmp", "BMP");
        writeDetailedPicture(images + "photo.jpg", "JPEG");
        const auto c = [](qint32 value) { return QVariant::fromValue(value); };
        ButtonFileContent content{"among.btn", 0x00E0FFE0, {}};
        content.records = {
            shape(2400, 1800, 1, 0, 0, 1),
            picture("plain.bmp", 1000, 1000, 0, false, 2),
            shape(1700, 1300, 5, 3, 0, 3),
            picture("photo.jpg", 1500, 2000, 90, false, 4),
            shape(900, 900, 3, 1, 3, 5),
            {qly::kArtText, {w16(600), w16(600), w16(3000), w16(3000), w16(16), QString("Round and round"),
                             c(0x008000), w16(20), QString("DejaVu Sans"), true, false, false, false, false, w16(1),
                             w16(6)}},
            {qly::kText, {w16(1200), w16(2200), w16(3000), w16(700), false, w16(0), true, QString("DejaVu Sans"),
                          14.0, false, false, w16(700), QString("Quillory"), w16(1), w16(0), w16(2), c(0x00FFFF),
                          c(0), w16(3), c(0xFFFFFF), c(0), w16(2), c(0xFF0000), c(0xFFFFFF), w16(5), c(0xFFFFFF),
                          c(0x0000FF), c(0x00FF00), c(0), w16(7)}},
        };
        return buttonFile(content);
    }

    // The slot of a 2.25-inch sheet at 144 dpi that holds the button, the sheet printed
    // through the job's own context. Its cut box is 72..467 pixels across, 144..539 down.
    static QImage printedSlot(qly::frmButton* button)
    {
        apptest::SheetJob job;
        qly::SheetSlots sheet;
        sheet[0] = button;
        job.printSheet(qly::kSize225, sheet);
        const std::vector<QImage>& pages = job.end();
        if (pages.size() != 1)
            return {};
        return pages.front().copy(72, 144, 396, 396);
    }

    // The reference's pixels, or the actual ones kept beside the test's files for a look.
    void expectReference(const QImage& actual, const QString& name)
    {
        const QImage expected = QImage(referencePath(name)).convertToFormat(QImage::Format_RGB32);
        const QImage got = actual.convertToFormat(QImage::Format_RGB32);
        if (expected == got)
            return;
        const QString kept = QDir::temp().filePath("actual-" + name);
        got.save(kept);
        ADD_FAILURE() << name.toStdString() << " differs from its reference; the pixels shown are in "
                      << kept.toStdString();
    }
};

TEST_F(OpenedButtonPixels, ShowAndPrintAsTheReferences)
{
    qly::frmButton* reading = opened(everyKindOfElement());
    ASSERT_TRUE(ui.prompts.isEmpty()) << promptTexts().join("|").toStdString();
    ASSERT_EQ(reading->document().ZOrderList().size(), 11);
    expectReference(reading->canvas()->grab().toImage(), "opened-button-face.png");
    expectReference(printedSlot(reading), "opened-button-print.png");
}

// Three elements show one bitmap (upright, turned, see-through), one a JPEG and one a
// metafile: opening, repainting and printing the button decodes each file once (a metafile
// is played from its file on paper, as vectors, besides).
TEST_F(OpenedButtonPixels, EachPictureFileIsDecodedOnceToShowAndPrint)
{
    const QString button = everyKindOfElement();
    std::map<QString, int> decodes;
    toolkit::setPictureDecodeProbe([&](const QString& path) { ++decodes[QFileInfo(path).fileName()]; });
    qly::frmButton* reading = opened(button);
    reading->document().Refresh();
    printedSlot(reading);
    toolkit::setPictureDecodeProbe({});
    ASSERT_TRUE(ui.prompts.isEmpty()) << promptTexts().join("|").toStdString();
    EXPECT_EQ(decodes, (std::map<QString, int>{{"drawing.wmf", 1}, {"photo.jpg", 1}, {"plain.bmp", 1}}));
}

// Opened and refreshed with every element showing, the translucent shape holds the face and
// the elements below it, each pixel either what they show there or a line in its fore
// colour, and nothing of the picture and the shape in front of it.
TEST_F(OpenedButtonPixels, TranslucentShapeShowsTheElementsBelowItAndNoneInFront)
{
    qly::frmButton* reading = opened(translucentAmongElements());
    ASSERT_TRUE(ui.prompts.isEmpty()) << promptTexts().join("|").toStdString();
    reading->ProcessRefreshCommand();
    ASSERT_EQ(reading->document().ZOrderList().size(), 7);
    qly::Element& translucent = *reading->document().ZOrderList().at(2);
    ASSERT_EQ(translucent.get(QStringLiteral("ForeFillStyle")).toInt(), 3);
    auto& surface = *qobject_cast<toolkit::ControlSurface*>(translucent.control());
    const QRgb line = toolkit::toQRgb(translucent.get(QStringLiteral("ForeColor")).toUInt());
    QImage below;
    {
        const FrontHidden hidden(*reading->canvas(), surface);
        below = reading->canvas()->grab(surface.geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    const QImage picture = surface.Image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), below.size());
    int strange = 0, fromBelow = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb shown = picture.pixel(x, y);
            fromBelow += shown == below.pixel(x, y);
            strange += shown != below.pixel(x, y) && (shown & 0xFFFFFF) != (line & 0xFFFFFF);
        }
    }
    EXPECT_EQ(strange, 0);
    EXPECT_GT(fromBelow, picture.width() * picture.height() / 2);
}

// A translucent shape moved from over a blue square to under another translucent shape: the
// shapes repaint back to front, so the one in front copies the moved one as it is now shown,
// not the blue of the place it left.
TEST_F(OpenedButtonPixels, TranslucentShapesRepaintBackToFrontAfterAMove)
{
    ButtonFileContent content{"moved.btn", 0x00E0FFE0, {}};
    ElementRecord blueSquare = shape(0, 0, 1, 0, 0, 3);
    blueSquare.values[6] = QVariant::fromValue<qint32>(0xFF0000); // its fore colour
    content.records = {
        shape(1280, 1380, 1, 3, 0, 1),
        shape(0, 0, 1, 3, 0, 2),
        blueSquare,
    };
    qly::frmButton* reading = opened(buttonFile(content));
    ASSERT_TRUE(ui.prompts.isEmpty()) << promptTexts().join("|").toStdString();
    reading->ProcessRefreshCommand();
    const QList<QPointer<qly::Element>> stacking = reading->document().ZOrderList();
    ASSERT_EQ(stacking.size(), 3);
    qly::Element& front = *stacking.at(0);
    qly::Element& moved = *stacking.at(1);
    // As a drop of the dragged shape does.
    moved.Move(front.Left(), front.Top());
    reading->document().SelectiveRefresh();

    auto& surface = *qobject_cast<toolkit::ControlSurface*>(front.control());
    QImage below;
    {
        const FrontHidden hidden(*reading->canvas(), surface);
        below = reading->canvas()->grab(surface.geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    const QImage picture = surface.Image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), below.size());
    const QRgb line = toolkit::toQRgb(front.get(QStringLiteral("ForeColor")).toUInt());
    int strange = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb shown = picture.pixel(x, y);
            strange += shown != below.pixel(x, y) && (shown & 0xFFFFFF) != (line & 0xFFFFFF);
        }
    }
    EXPECT_EQ(strange, 0);
}

} // namespace

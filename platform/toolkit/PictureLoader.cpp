/*
 * Turns a picture file into a StdPicture, or raises an error that tells why it could not.
 * LoadPicture checks the path, reports it to the probe, then sends .wmf names to the registered
 * metafile reader and other names to Qt's QImageReader. The reader and the probe are process-wide,
 * and the last one set wins.
 */
#include "PictureLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>

#include "runtime/RuntimeError.h"

namespace toolkit {
namespace {

MetafileLoader& metafileLoader()
{
    static MetafileLoader loader;
    return loader;
}

PictureDecodeProbe& decodeProbe()
{
    static PictureDecodeProbe probe;
    return probe;
}

void decoding(const QString& path)
{
    if (const PictureDecodeProbe& probe = decodeProbe())
        probe(path);
}

// A file without a resolution gives 0 and counts as 96 dpi; 3780 dots per metre give 96.012.
double dotsPerInch(int dotsPerMeter)
{
    return dotsPerMeter > 0 ? dotsPerMeter * 0.0254 : 96.0;
}

const QString kTooLarge = QStringLiteral("Picture too large to hold in memory");

constexpr qint64 kRasterBytesPerPixel = 4;

// Widened to 64 bits before multiplying, so large sides do not overflow int. An unknown size, -1
// by -1, comes to 4 bytes and so passes the limit check.
qint64 rasterBytes(QSize size)
{
    return qint64(size.width()) * size.height() * kRasterBytesPerPixel;
}

StdPicture loadRaster(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    // The size from the file's header, before anything is decoded.
    if (rasterBytes(reader.size()) > kMaxPictureBytes)
        throw tooLargeError();
    // The limit is in megabytes, here 128. It also covers formats whose header gives no size; a
    // read that passes it yields a null image.
    reader.setAllocationLimit(int(kMaxPictureBytes / (1024 * 1024)));
    QImage image = reader.read();
    if (image.isNull()) {
        if (reader.error() == QImageReader::DeviceError)
            vb::raise(vb::kPathFileAccessError);
        vb::raise(vb::kInvalidPicture);
    }
    StdPicture picture;
    picture.Type = PictureType::Bitmap;
    picture.Width = himetricFromPixels(image.width(), dotsPerInch(image.dotsPerMeterX()));
    picture.Height = himetricFromPixels(image.height(), dotsPerInch(image.dotsPerMeterY()));
    picture.image = image.convertToFormat(QImage::Format_RGB32);
    return picture;
}

StdPicture loadMetafile(const QString& path)
{
    const MetafileLoader& loader = metafileLoader();
    if (!loader)
        vb::raise(vb::kInvalidPicture);
    std::optional<StdPicture> picture = loader(path);
    if (!picture || picture->Type == PictureType::None)
        vb::raise(vb::kInvalidPicture);
    return *picture;
}

} // namespace

vb::Error tooLargeError()
{
    return vb::Error(vb::kInvalidPicture, kTooLarge);
}

qint64 StdPicture::decodedBytes() const
{
    return image.sizeInBytes() + (content ? content->decodedBytes() : 0);
}

qint64 StdPicture::turnedBytes(int quarterTurns) const
{
    // Masking with 3 folds whole and negative turns: 4 becomes 0 and holds nothing, -1 becomes 3
    // and costs one full copy.
    return Type == PictureType::Bitmap && (quarterTurns & 3) != 0 ? image.sizeInBytes() : 0;
}

int32_t himetricFromPixels(int pixels, double dpi)
{
    return int32_t(std::nearbyint(pixels * 2540.0 / dpi));
}

void setMetafileLoader(MetafileLoader loader)
{
    metafileLoader() = std::move(loader);
}

void setPictureDecodeProbe(PictureDecodeProbe probe)
{
    decodeProbe() = std::move(probe);
}

bool isMetafileName(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("wmf"), Qt::CaseInsensitive) == 0;
}

StdPicture LoadPicture(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    // A missing file in an existing folder and a missing folder raise different errors.
    if (!info.exists())
        vb::raise(info.dir().exists() ? vb::kFileNotFound : vb::kPathNotFound);
    if (!info.isFile() || !info.isReadable())
        vb::raise(vb::kPathFileAccessError);
    decoding(path);
    if (isMetafileName(path))
        return loadMetafile(path);
    return loadRaster(path);
}

} // namespace toolkit

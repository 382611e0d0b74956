#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/RuntimeError.h"

namespace toolkit {

// What one decoded picture may hold in memory: a raster's pixels (four bytes each), a
// metafile's records and the bitmaps they carry. A picture past it is refused with
// tooLargeError() before its pixels are decoded.
constexpr qint64 kMaxPictureBytes = qint64(128) * 1024 * 1024;

// The refusal of a picture that would hold more than kMaxPictureBytes: error 481, with a
// description that says so.
vb::Error tooLargeError();

// What a picture holds (the loader's picture types).
enum class PictureType : int16_t { None = 0, Bitmap = 1, Metafile = 2, Icon = 3, EnhancedMetafile = 4 };

// Content that only its maker understands (a parsed metafile); the module that made it
// casts it back to its own type.
class PictureContent {
public:
    virtual ~PictureContent() = default;
    // What the content holds in memory.
    virtual qint64 decodedBytes() const = 0;
};

// A loaded picture: its type, its natural size in HIMETRIC (0.01 mm) and its pixels. For a
// metafile the pixels are whatever rendering its loader offers (possibly none) and the
// metafile itself is the content.
struct StdPicture {
    PictureType Type = PictureType::None;
    int32_t Width = 0;  // HIMETRIC
    int32_t Height = 0; // HIMETRIC
    QImage image;
    std::shared_ptr<const PictureContent> content;

    bool isEmpty() const { return Type == PictureType::None; }
    // The natural size in twips: HIMETRIC * 1440 / 2540.
    double widthTwips() const { return Width * 1440.0 / 2540.0; }
    double heightTwips() const { return Height * 1440.0 / 2540.0; }
    // What the picture holds in memory: its pixels and its content.
    qint64 decodedBytes() const;
    // What a copy of it turned by quarter turns holds: a raster is turned by copying it, a
    // metafile is drawn turned and keeps nothing.
    qint64 turnedBytes(int quarterTurns) const;
};

// HIMETRIC of a length in pixels at a resolution (pixels * 2540 / dpi, nearest).
int32_t himetricFromPixels(int pixels, double dpi);

// Reads a metafile (.wmf); answers nothing when the bytes are no metafile it can read.
using MetafileLoader = std::function<std::optional<StdPicture>(const QString& path)>;
// The metafile module registers its reader here; without one, .wmf files are refused as
// invalid pictures.
void setMetafileLoader(MetafileLoader loader);

// Told the path of every file whose content the loader decodes (a raster read or a metafile
// parsed), for whoever wants to know how often that happens; none by default.
using PictureDecodeProbe = std::function<void(const QString& path)>;
void setPictureDecodeProbe(PictureDecodeProbe probe);

// Whether the loader reads the file as a metafile: by its name, ending in .wmf in any case.
bool isMetafileName(const QString& path);

// Loads a picture file: .wmf through the registered metafile reader, any other file through
// Qt's image readers (.bmp, .jpg, ...) as a bitmap with its natural size from the file's
// resolution (96 dpi when it has none). An empty path gives the empty picture. Raises
// error 53 when the file does not exist, 75 when it cannot be read, 481 when its content is
// no picture, or (tooLargeError) one whose pixels would pass kMaxPictureBytes.
StdPicture LoadPicture(const QString& path);

} // namespace toolkit

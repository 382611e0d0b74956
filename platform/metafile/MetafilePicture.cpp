#include "MetafilePicture.h"

#include "MetafilePlayer.h"
#include "runtime/RuntimeError.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <map>

namespace metafile {

namespace {

// The rendering a metafile picture carries for code that only shows pixels; larger
// pictures are rendered smaller, keeping their proportions.
constexpr int kPreviewLimit = 2048;

QSize previewSize(QSizeF himetric)
{
    QSizeF pixels = himetric * (96.0 / 2540.0);
    if (pixels.width() > kPreviewLimit || pixels.height() > kPreviewLimit)
        pixels.scale(kPreviewLimit, kPreviewLimit, Qt::KeepAspectRatio);
    return {std::max(1, int(std::lround(pixels.width()))), std::max(1, int(std::lround(pixels.height())))};
}

// The size a placeable header states, for a file whose records cannot be read; none (0 by 0,
// never QSizeF's invalid -1 by -1) when the file has no such header.
QSizeF placeableSize(const QByteArray& bytes)
{
    Metafile probe;
    const auto word = [&](int at) { return int16_t(uchar(bytes[at]) | uchar(bytes[at + 1]) << 8); };
    if (bytes.size() < 22 || (uint32_t(uint16_t(word(0))) | uint32_t(uint16_t(word(2))) << 16) != kPlaceableKey)
        return {0, 0};
    const uint16_t perInch = uint16_t(word(14));
    if (perInch == 0)
        return {0, 0};
    probe.placeable = PlaceableHeader{word(6), word(8), word(10), word(12), perInch, 0};
    return probe.sizeHimetric();
}

const bool kRegistered = [] {
    toolkit::setMetafileLoader(&loadPicture);
    return true;
}();

const QString kTooComplex = QStringLiteral("Picture too complex to draw");

} // namespace

vb::Error tooComplexError()
{
    return vb::Error(vb::kInvalidPicture, kTooComplex);
}

bool isTooComplex(const vb::Error& error)
{
    return error.number() == vb::kInvalidPicture && error.description() == kTooComplex;
}

std::optional<toolkit::StdPicture> loadPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (!looksLikeMetafile(bytes))
        return std::nullopt;
    std::optional<Metafile> m = bytes.size() <= kMaxFileBytes ? read(bytes) : std::nullopt;
    const QSizeF himetric = m ? m->sizeHimetric() : placeableSize(bytes);

    toolkit::StdPicture picture;
    picture.Type = toolkit::PictureType::Metafile;
    picture.Width = int32_t(std::lround(std::min(himetric.width(), 1e9)));
    picture.Height = int32_t(std::lround(std::min(himetric.height(), 1e9)));
    if (m && m->cost > kMaxPictureMeasure)
        throw tooComplexError();
    auto content = std::make_shared<MetafileContent>(std::move(m));
    if (picture.Width > 0 && picture.Height > 0) {
        bool whole = true;
        picture.image =
            render(content->metafile() ? &*content->metafile() : nullptr, previewSize(himetric), 0, 0xFFFFFF, &whole);
        if (!whole)
            throw tooComplexError();
    }
    picture.content = std::move(content);
    return picture;
}

double costOfFile(const QString& path)
{
    // Remembered by file and state: an open or a save asks again for every picture element,
    // and many may name one large file.
    struct Known {
        qint64 size;
        QDateTime modified;
        double cost;
    };
    static std::map<QString, Known> known;
    const QFileInfo info(path);
    const QString key = info.absoluteFilePath();
    const auto found = known.find(key);
    if (found != known.end() && found->second.size == info.size() && found->second.modified == info.lastModified())
        return found->second.cost;
    const std::optional<Metafile> m = readFile(path);
    const double cost = m ? m->cost : 0;
    known[key] = {info.size(), info.lastModified(), cost};
    return cost;
}

const Metafile* metafileOf(const toolkit::StdPicture& picture)
{
    const auto* content = dynamic_cast<const MetafileContent*>(picture.content.get());
    return content && content->metafile() ? &*content->metafile() : nullptr;
}

QImage render(const Metafile* metafile, QSize size, int quarterTurns, gdi::Color background, bool* whole)
{
    return renderPart(metafile, size, quarterTurns, QRect(QPoint(0, 0), size), background, whole);
}

QImage renderPart(const Metafile* metafile, QSize size, int quarterTurns, const QRect& part, gdi::Color background,
                  bool* whole)
{
    const int turns = quarterTurns & 3;
    const QSize uprightSize = turns % 2 != 0 ? size.transposed() : size;
    // Qt turns clockwise for positive angles on a y-down image; our turns go the other way.
    const QTransform turn = QTransform().rotate(-90.0 * turns);
    // The part's pixels in the upright picture, which the turn then carries onto the part.
    const QTransform placed = QImage::trueMatrix(turn, uprightSize.width(), uprightSize.height());
    const QRect wanted = placed.inverted().mapRect(QRectF(part)).toAlignedRect();
    if (wanted.isEmpty())
        return {};
    // Played from a corner at even pixels: the player rounds halves to even, so only a shift
    // by an even number of pixels leaves every rounded point where the whole rendering has it.
    const QRect uprightPart = wanted.adjusted(-(wanted.x() & 1), -(wanted.y() & 1), 0, 0);
    QImage upright(uprightPart.size(), QImage::Format_RGB32);
    if (upright.isNull()) {
        if (whole)
            *whole = false;
        return upright;
    }
    upright.fill(gdi::toQRgb(background));
    if (metafile) {
        gdi::Dc dc(&upright);
        const bool played = play(dc, *metafile,
                                 {-uprightPart.x(), -uprightPart.y(), uprightSize.width() - uprightPart.x(),
                                  uprightSize.height() - uprightPart.y()});
        // A play that stopped shows nothing, as an unreadable picture does: never a part.
        if (!played)
            upright.fill(gdi::toQRgb(background));
        if (whole)
            *whole = played;
    }
    QImage turned = turns == 0 ? upright : upright.transformed(turn);
    if (uprightPart != wanted)
        turned = turned.copy(part.translated(-placed.mapRect(QRectF(uprightPart)).toAlignedRect().topLeft()));
    if (turned.isNull() && whole)
        *whole = false;
    return turned;
}

} // namespace metafile

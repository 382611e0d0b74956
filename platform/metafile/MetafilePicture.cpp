#include "MetafilePicture.h"

#include "MetafilePlayer.h"
#include "runtime/RuntimeError.h"

#include <QFile>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace metafile {

namespace {

const bool kRegistered = [] {
    toolkit::setMetafileLoader(&loadPicture);
    return true;
}();

const QString kTooComplex = QStringLiteral("Picture too complex to draw");
const QString kFileTooLarge = QStringLiteral("Picture file too large to read");

PlayProbe& playProbe()
{
    static PlayProbe probe;
    return probe;
}

void playing(const Metafile& metafile)
{
    if (const PlayProbe& probe = playProbe())
        probe(metafile);
}

// Enough of a file's start to tell a metafile: the placeable header and the file's header.
constexpr qint64 kHeadBytes = 40;

// The bytes of the metafile file, read once; none when it does not start like a metafile. A
// file past the cap is refused from its first bytes.
std::optional<QByteArray> metafileBytes(QFile& file)
{
    if (file.size() > kMaxFileBytes) {
        if (!looksLikeMetafile(file.read(kHeadBytes)))
            return std::nullopt;
        throw fileTooLargeError();
    }
    // A byte more than the file holds, so one that grew meanwhile shows.
    const QByteArray bytes = file.read(file.size() + 1);
    if (!looksLikeMetafile(bytes))
        return std::nullopt;
    if (bytes.size() > kMaxFileBytes)
        throw fileTooLargeError();
    return bytes;
}

} // namespace

vb::Error tooComplexError()
{
    return vb::Error(vb::kInvalidPicture, kTooComplex);
}

bool isTooComplex(const vb::Error& error)
{
    return error.number() == vb::kInvalidPicture && error.description() == kTooComplex;
}

vb::Error fileTooLargeError()
{
    return vb::Error(vb::kInvalidPicture, kFileTooLarge);
}

std::optional<toolkit::StdPicture> loadPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<QByteArray> bytes = metafileBytes(file);
    if (!bytes)
        return std::nullopt;
    ReadResult result = read(*bytes, toolkit::kMaxPictureBytes);
    if (result.failure == ReadFailure::TooLarge)
        throw toolkit::tooLargeError();
    if (!result.metafile)
        return std::nullopt;
    if (result.metafile->cost > kMaxPictureMeasure)
        throw tooComplexError();
    const QSizeF himetric = result.metafile->sizeHimetric();
    toolkit::StdPicture picture;
    picture.Type = toolkit::PictureType::Metafile;
    picture.Width = int32_t(std::lround(std::min(himetric.width(), 1e9)));
    picture.Height = int32_t(std::lround(std::min(himetric.height(), 1e9)));
    picture.content = std::make_shared<MetafileContent>(std::move(*result.metafile));
    return picture;
}

const Metafile* metafileOf(const toolkit::StdPicture& picture)
{
    const auto* content = dynamic_cast<const MetafileContent*>(picture.content.get());
    return content ? &content->metafile() : nullptr;
}

void setPlayProbe(PlayProbe probe)
{
    playProbe() = std::move(probe);
}

bool playPicture(gdi::Dc& dc, const Metafile& metafile, const gdi::Rect& target)
{
    playing(metafile);
    return play(dc, metafile, target);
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
        const bool played = playPicture(dc, *metafile,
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

#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

#include "Metafile.h"
#include "gdi/Dc.h"
#include "gdi/GdiTypes.h"
#include "runtime/RuntimeError.h"
#include "toolkit/PictureLoader.h"

// Metafiles as the toolkit's pictures: the picture loader hands .wmf files to loadPicture
// (registered when this library loads), and code that holds such a picture draws its
// metafile with render, renderPart or playPicture.
namespace metafile {

// The refusal of a picture that takes more drawing than may be done for it (a measure past
// kMaxPictureMeasure, or a play that reached the safety stop): error 481, with a description
// that says so.
vb::Error tooComplexError();
bool isTooComplex(const vb::Error& error);

// The refusal of a metafile file larger than kMaxFileBytes: error 481, with a description
// that says so.
vb::Error fileTooLargeError();

// The content of a metafile picture: the metafile read from its file.
class MetafileContent : public toolkit::PictureContent {
public:
    explicit MetafileContent(Metafile metafile) : metafile_(std::move(metafile)) {}
    const Metafile& metafile() const { return metafile_; }
    qint64 decodedBytes() const override { return metafile_.decodedBytes(); }

private:
    Metafile metafile_;
};

// The picture in a .wmf file, read once. A file that is no metafile, or whose records do not
// fit together, is no picture (error 481); one larger than kMaxFileBytes is refused with
// fileTooLargeError(), one that would hold more than toolkit::kMaxPictureBytes once read with
// toolkit::tooLargeError(), and one whose measure passes kMaxPictureMeasure with
// tooComplexError(). Nothing is drawn: the picture has no pixels of its own.
std::optional<toolkit::StdPicture> loadPicture(const QString& path);

// The metafile of a picture that loadPicture made, or null.
const Metafile* metafileOf(const toolkit::StdPicture& picture);

// Told of every play of a picture's metafile (render, renderPart and playPicture), for
// whoever wants to know how often that happens; none by default.
using PlayProbe = std::function<void(const Metafile& metafile)>;
void setPlayProbe(PlayProbe probe);

// play() of a picture's metafile, told to the play probe.
bool playPicture(gdi::Dc& dc, const Metafile& metafile, const gdi::Rect& target);

// The metafile drawn into an image of size on background, turned by quarter turns
// counter-clockwise (size is the turned picture's size); nothing drawn for no metafile, nor
// for one whose play reached the play budget's safety stop. whole, when given, tells whether
// the metafile was drawn.
QImage render(const Metafile* metafile, QSize size, int quarterTurns, gdi::Color background, bool* whole = nullptr);

// The part of what render gives (a rectangle inside the turned picture), in an image of the
// part's size: a picture far larger than what can show of it takes memory only for what shows.
// Shapes that the part's edges cut are cut as they are drawn, which may move their outline
// there by a pixel from render's. whole is false also when the image cannot be made.
QImage renderPart(const Metafile* metafile, QSize size, int quarterTurns, const QRect& part, gdi::Color background,
                  bool* whole = nullptr);

} // namespace metafile

#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>

#include "Metafile.h"
#include "gdi/GdiTypes.h"
#include "runtime/RuntimeError.h"
#include "toolkit/PictureLoader.h"

// Metafiles as the toolkit's pictures: the picture loader hands .wmf files to loadPicture
// (registered when this library loads), and code that holds such a picture draws it with
// drawPicture.
namespace metafile {

// The refusal of a picture that takes more drawing than may be done for it (a measure past
// kMaxPictureMeasure, or a play that reached the safety stop): error 481, with a description
// that says so.
vb::Error tooComplexError();
bool isTooComplex(const vb::Error& error);

// The content of a metafile picture: the metafile, or nothing when the file looked like a
// metafile but its records do not fit together (such a picture draws nothing).
class MetafileContent : public toolkit::PictureContent {
public:
    explicit MetafileContent(std::optional<Metafile> metafile) : metafile_(std::move(metafile)) {}
    const std::optional<Metafile>& metafile() const { return metafile_; }

private:
    std::optional<Metafile> metafile_;
};

// The picture in a .wmf file: a metafile picture whenever the file starts like a metafile
// (an unreadable one included, which shows nothing), nothing when it is no metafile at all.
// A metafile whose measure passes kMaxPictureMeasure is refused with tooComplexError().
std::optional<toolkit::StdPicture> loadPicture(const QString& path);

// The measure of the metafile in the file at path (Metafile::cost); 0 for a file that holds
// no readable metafile, which draws nothing.
double costOfFile(const QString& path);

// The metafile of a picture that loadPicture made, or null.
const Metafile* metafileOf(const toolkit::StdPicture& picture);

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

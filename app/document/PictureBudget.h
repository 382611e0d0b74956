#pragma once

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

#include "metafile/MetafilePlayer.h"
#include "toolkit/PictureLoader.h"

namespace qly {

class Element;

// What the metafile pictures of one button may cost together, in the measure of each
// picture's own file (metafile::measure): every picture element counts its picture once, as
// each draws its own. A button at it opens and prints in about the time its costliest single
// picture may take.
constexpr double kMaxButtonMetafileCost = metafile::kMaxPictureMeasure;

// What the pictures of one button may hold in memory together: the decoded pixels of rasters,
// the records and bitmaps of metafiles, and the turned copies of rasters shown turned. A file
// that several elements show is held once, and so is its copy at each turn. Two of the
// largest pictures, or one shown turned, fit.
constexpr qint64 kMaxButtonPictureBytes = 2 * toolkit::kMaxPictureBytes;

// Open, Save, Insert, Paste, Duplicate and Rotate all count alike, so what Save writes opens
// whole.
enum class PictureBudget { None, Drawing, Memory };

// What a picture element adds to its button's budgets.
struct PictureCost {
    // The file elements share its picture by (absolute); empty for a file of its own.
    QString file;
    int quarterTurns = 0;
    double drawing = 0;      // its metafile's measure; 0 for a raster
    qint64 pictureBytes = 0; // its decoded picture
    qint64 turnedBytes = 0;  // its turned copy
    // The picture counted, held while the cost is: whoever shows the file next takes it
    // without reading the file again.
    std::shared_ptr<const toolkit::StdPicture> picture;

    // The cost of the same picture shown turned by quarter turns.
    void turnTo(int quarterTurns);
};

// The cost of the picture file at path shown turned by quarter turns: from the picture someone
// holds for it, else from the file, read once for everyone who shows it next. Raises the
// picture loader's errors.
PictureCost pictureCostOf(const QString& path, int quarterTurns);

// The cost of a picture element as it stands; none for any other element, or a picture
// element without a file. Raises the picture loader's errors.
std::optional<PictureCost> pictureCost(const Element& element);

// The pictures of one button, counted as they are added.
class PictureTally {
public:
    // The budget adding cost would pass, the drawing first; None when it fits.
    PictureBudget exceededBy(const PictureCost& cost) const;
    void add(const PictureCost& cost);
    // The budget the pictures counted pass, the drawing first; None within them.
    PictureBudget exceeded() const;
    double drawing() const { return drawing_; }
    qint64 bytes() const { return bytes_; }

private:
    // What cost adds to the memory held: what is not held for another element yet.
    qint64 addedBytes(const PictureCost& cost) const;

    double drawing_ = 0;
    qint64 bytes_ = 0;
    QSet<QString> files_;
    QSet<std::pair<QString, int>> turned_;
};

// The tally of the picture elements among elements. Raises the picture loader's errors.
PictureTally pictureTally(const QList<QPointer<Element>>& elements);

} // namespace qly

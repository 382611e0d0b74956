/*
 * Turns each picture element into a cost and adds the costs to a tally with two limits. Drawing is
 * charged for every element, while memory is charged once per file and once per file and turn. To
 * test a new picture, call exceededBy before add.
 */
#include "PictureBudget.h"

#include "Element.h"

#include "metafile/MetafilePicture.h"
#include "toolkit/SharedPictures.h"

#include <QFileInfo>

namespace qly {

PictureCost pictureCostOf(const QString& path, int quarterTurns)
{
    std::shared_ptr<const toolkit::StdPicture> picture = toolkit::heldPicture(path);
    if (!picture)
        picture = toolkit::sharedPicture(path);
    PictureCost cost;
    cost.file = QFileInfo(path).absoluteFilePath();
    if (const metafile::Metafile* m = metafile::metafileOf(*picture))
        cost.drawing = m->cost;
    cost.pictureBytes = picture->decodedBytes();
    // Moved only after the metafile and the bytes have been read through it, and before turnTo,
    // which needs it to size the turned copy.
    cost.picture = std::move(picture);
    cost.turnTo(quarterTurns);
    return cost;
}

void PictureCost::turnTo(int turns)
{
    // Keeps the turn within 0 to 3: 5 becomes 1 and -1 becomes 3.
    quarterTurns = turns & 3;
    turnedBytes = picture ? picture->turnedBytes(quarterTurns) : 0;
}

std::optional<PictureCost> pictureCost(const Element& element)
{
    if (element.kind() != kPicture)
        return std::nullopt;
    const QString fileName = element.get(QStringLiteral("FileName")).toString();
    if (fileName.isEmpty())
        return std::nullopt;
    const int angle = element.get(QStringLiteral("RotationAngle")).toInt();
    return pictureCostOf(element.get(QStringLiteral("FilePath")).toString() + fileName, angle / 90);
}

qint64 PictureTally::addedBytes(const PictureCost& cost) const
{
    const bool shared = !cost.file.isEmpty();
    // A file already counted adds nothing for its picture; shown at a new turn, it adds only that
    // turned copy. A cost without a file is charged in full.
    qint64 added = shared && files_.contains(cost.file) ? 0 : cost.pictureBytes;
    if (cost.turnedBytes > 0 && !(shared && turned_.contains({cost.file, cost.quarterTurns})))
        added += cost.turnedBytes;
    return added;
}

PictureBudget PictureTally::exceededBy(const PictureCost& cost) const
{
    // A total exactly at the limit still fits.
    if (drawing_ + cost.drawing > kMaxButtonMetafileCost)
        return PictureBudget::Drawing;
    if (bytes_ + addedBytes(cost) > kMaxButtonPictureBytes)
        return PictureBudget::Memory;
    return PictureBudget::None;
}

PictureBudget PictureTally::exceeded() const
{
    if (drawing_ > kMaxButtonMetafileCost)
        return PictureBudget::Drawing;
    if (bytes_ > kMaxButtonPictureBytes)
        return PictureBudget::Memory;
    return PictureBudget::None;
}

void PictureTally::add(const PictureCost& cost)
{
    drawing_ += cost.drawing;
    // Must come before the inserts below, or the picture would find itself already counted and add
    // 0.
    bytes_ += addedBytes(cost);
    if (cost.file.isEmpty())
        return;
    files_.insert(cost.file);
    if (cost.turnedBytes > 0)
        turned_.insert({cost.file, cost.quarterTurns});
}

PictureTally pictureTally(const QList<QPointer<Element>>& elements)
{
    PictureTally tally;
    for (const QPointer<Element>& element : elements) {
        if (!element)
            continue;
        // Loader errors pass through to the caller, so no partial tally is returned.
        if (const std::optional<PictureCost> cost = pictureCost(*element))
            tally.add(*cost);
    }
    return tally;
}

} // namespace qly

/*
 * Adds up metafile measures from a list of elements down to single files; anything that is not a
 * metafile counts 0.
 */
#include "MetafileBudget.h"

#include "Element.h"

#include "metafile/MetafilePicture.h"
#include "toolkit/PictureLoader.h"

namespace qly {

double pictureCostOfFile(const QString& path)
{
    return toolkit::isMetafileName(path) ? metafile::costOfFile(path) : 0;
}

double pictureCost(const Element& element)
{
    if (element.kind() != kPicture)
        return 0;
    const QString fileName = element.get(QStringLiteral("FileName")).toString();
    // Without a name the path would be the bare folder.
    if (fileName.isEmpty())
        return 0;
    return pictureCostOfFile(element.get(QStringLiteral("FilePath")).toString() + fileName);
}

double metafileCost(const QList<QPointer<Element>>& elements)
{
    double cost = 0;
    for (const QPointer<Element>& element : elements) {
        // Destroyed elements are skipped; a file shown twice counts twice.
        if (element)
            cost += pictureCost(*element);
    }
    return cost;
}

} // namespace qly

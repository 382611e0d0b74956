#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include "metafile/MetafilePlayer.h"

namespace qly {

class Element;

// What the metafile pictures of one button may cost together, in the measure of each
// picture's own file (metafile::measure): every picture element counts its picture once, as
// each draws its own. A button at it opens and prints in about the time its costliest single
// picture may take. Open, Save, Insert, Paste and Duplicate all count alike, so what Save
// writes opens whole.
constexpr double kMaxButtonMetafileCost = metafile::kMaxPictureMeasure;

// The measure of a picture element's file, 0 for anything that is no metafile.
double pictureCost(const Element& element);
// The measure of the file at path when its name is a metafile's, else 0.
double pictureCostOfFile(const QString& path);
// The measures of the metafile pictures among elements, together.
double metafileCost(const QList<QPointer<Element>>& elements);

} // namespace qly

#pragma once

#include <QImage>
#include <QString>

#include <memory>

#include "PictureLoader.h"

namespace toolkit {

// The picture of a file as the picture loader gives it, decoded once for every holder while
// the file stays as it was (same file, size and change time): an element shows and prints
// the one copy it holds, elements showing the same file share it, and the program counts its
// budgets from it without reading the file again. Raises the loader's errors; a file that just
// failed to load fails again without being read while it stays as it was. An empty path gives
// the empty picture. The pixels are never changed in place.
std::shared_ptr<const StdPicture> sharedPicture(const QString& path);

// The picture someone holds for the file at path, whatever became of the file since; null when
// nobody holds one. Reads nothing.
std::shared_ptr<const StdPicture> heldPicture(const QString& path);

// The raster of picture turned by quarter turns counter-clockwise, one copy for every holder
// of the same picture at the same turn; the picture's own image when upright, and for
// anything that is no raster.
std::shared_ptr<const QImage> sharedTurnedImage(const std::shared_ptr<const StdPicture>& picture, int quarterTurns);

} // namespace toolkit

#pragma once

#include <QString>

#include <memory>

#include "toolkit/PictureLoader.h"

namespace lumpack {

// The picture of a file as the picture loader gives it, decoded once for every holder while
// the file stays as it was (same file, size and change time): an element shows and prints
// the one copy it holds, and elements showing the same file share it. Raises the loader's
// errors; an empty path gives the empty picture. The pixels are never changed in place.
std::shared_ptr<const toolkit::StdPicture> sharedPicture(const QString& path);

} // namespace lumpack

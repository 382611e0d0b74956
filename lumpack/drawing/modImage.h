#pragma once

#include <QString>

#include <memory>

#include "metafile/Metafile.h"

// The metafile module of the picture element's printing.
namespace lumpack::modImage {

// The Windows metafile in the file at path, with or without its placeable header, ready to
// play: the one the element showing the file holds, read again only when nobody holds it or
// the file changed since. Null for a file that is no metafile picture; raises the picture
// loader's errors (a file that cannot be read, is no picture, or passes a limit).
std::shared_ptr<const metafile::Metafile> LoadWMFAsEMF(const QString& path);

} // namespace lumpack::modImage

#pragma once

#include <QString>

#include <optional>

#include "metafile/Metafile.h"

// The metafile module of the picture element's printing.
namespace lumpack::modImage {

// The Windows metafile in the file at path, with or without its placeable header, ready to
// play; nothing when the file cannot be opened or holds no consistent metafile. Records
// nothing and raises nothing: a metafile that cannot be read prints nothing.
std::optional<metafile::Metafile> LoadWMFAsEMF(const QString& path);

} // namespace lumpack::modImage

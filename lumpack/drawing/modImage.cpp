#include "modImage.h"

namespace lumpack::modImage {

std::optional<metafile::Metafile> LoadWMFAsEMF(const QString& path)
{
    try {
        return metafile::readFile(path);
    } catch (const std::exception&) {
        return std::nullopt; // out of memory on a large file: no picture, as for any failure
    }
}

} // namespace lumpack::modImage

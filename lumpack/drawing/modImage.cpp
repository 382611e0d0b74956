/*
 * Narrows a shared picture to the metafile inside it.
 */
#include "modImage.h"

#include "metafile/MetafilePicture.h"
#include "toolkit/SharedPictures.h"

namespace lumpack::modImage {

std::shared_ptr<const metafile::Metafile> LoadWMFAsEMF(const QString& path)
{
    const std::shared_ptr<const toolkit::StdPicture> picture = toolkit::sharedPicture(path);
    const metafile::Metafile* metafile = metafile::metafileOf(*picture);
    // Shares ownership of the whole picture while pointing at its metafile, which therefore cannot
    // outlive its owner.
    return metafile ? std::shared_ptr<const metafile::Metafile>(picture, metafile) : nullptr;
}

} // namespace lumpack::modImage

#include "lumImage.h"

#include "LibraryIdentity.h"
#include "PicturePlacement.h"
#include "PictureView.h"
#include "drawing/modImage.h"
#include "metafile/MetafilePicture.h"
#include "printing/PegPrinter.h"
#include "runtime/RuntimeError.h"
#include "runtime/VbNumber.h"
#include "toolkit/Screen.h"
#include "toolkit/SharedPictures.h"

namespace lumpack {

namespace {

// Metafiles print as vectors at the page's resolution, without the margin correction (the
// page's device context starts at the printable area), drawn as the screen shows them: into a
// picture of the element's box filled with the key colour, turned, then onto the page where
// the key colour was left. Raster operations that combine with what is there combine with the
// same pixels on paper as on the face, whatever the turn, and what the picture leaves
// unpainted shows what lies beneath it. The picture is the one the element shows, accepted by its
// measure when it was loaded, so it prints whole; a file that changed since is read again and
// raises what its load raises, and a play that reached the safety stop (an element far larger
// than its button) fails the print with error 481 instead of printing part of the picture.
void printMetafile(printing::PegPrinter& printer, const QString& path, const PicturePrintBox& box, int quarterTurns)
{
    const std::shared_ptr<const metafile::Metafile> emf = modImage::LoadWMFAsEMF(path);
    if (!emf)
        vb::raise(vb::kInvalidPicture);
    CurrentPicture picture;
    picture.Type = toolkit::PictureType::Metafile;
    picture.metafile = &*emf;
    picture.quarterTurns = quarterTurns;
    // The box's far edges must fit (error 6 otherwise), as the box's own rectangle holds them.
    vb::add32(box.left, box.width);
    vb::add32(box.top, box.height);
    const QRect target = QRect(box.left, box.top, box.width, box.height).normalized();
    if (!picture.draw(printer.hdc(), target, frame::MaskKeyColor))
        throw metafile::tooComplexError();
}

// Any other picture prints as the child shows it (turned), see-through where it is.
void printRaster(printing::PegPrinter& printer, const CurrentPicture& picture, bool transparent,
                 toolkit::OLE_COLOR transparentColor, PicturePrintBox box)
{
    printing::ScaleModeGuard pixels(printer, 3);
    printer.setPicture(picture.image);
    printer.setPicTransparent(transparent);
    printer.setPicTransparentColor(transparentColor);
    box.left = vb::N(box.left + printer.LMargin() / double(printer.TwipsPerPixelX()));
    box.top = vb::N(box.top + printer.TMargin() / double(printer.TwipsPerPixelY()));
    printer.PrintPicture(box.left, box.top, box.width, box.height);
}

} // namespace

void lumImage::print(printing::PegPrinter& objPEGPrinter, printing::PrinterObject&, float& sngScaleFactorX,
                     float& sngScaleFactorY)
{
    // The type of the picture the element holds: the file is read again only if it changed.
    const toolkit::PictureType type = toolkit::sharedPicture(fullPath())->Type;

    PicturePlacementInput in;
    in.Width = Width();
    in.Height = Height();
    in.PixelLeft = PixelLeft();
    in.PixelTop = PixelTop();
    in.PrinterLeft = ElementControl::PrinterLeft();
    in.PrinterTop = ElementControl::PrinterTop();
    in.PrinterWidth = ElementControl::PrinterWidth();
    in.PrinterHeight = ElementControl::PrinterHeight();
    in.screenTwipsPerPixelX = toolkit::Screen::TwipsPerPixelX();
    in.screenTwipsPerPixelY = toolkit::Screen::TwipsPerPixelY();
    in.printerTwipsPerPixelX = objPEGPrinter.TwipsPerPixelX();
    in.printerTwipsPerPixelY = objPEGPrinter.TwipsPerPixelY();
    in.sngScaleFactorX = sngScaleFactorX;
    in.sngScaleFactorY = sngScaleFactorY;
    const PicturePrintBox box = placePictureInCell(in);

    if (type == toolkit::PictureType::Metafile || type == toolkit::PictureType::EnhancedMetafile)
        printMetafile(objPEGPrinter, fullPath(), box, pegFXImage1_->quarterTurns());
    else
        printRaster(objPEGPrinter, pegFXImage1_->currentPicture(), pegFXImage1_->transparent(),
                    pegFXImage1_->transparentColor(), box);
}

} // namespace lumpack

#pragma once

#include <optional>

#include "TextProperties.h"
#include "TextRegions.h"
#include "drawing/DrawingTypes.h"
#include "gdi/Region.h"

namespace printing {
class PegPrinter;
class PrinterObject;
} // namespace printing

namespace toolkit {
class PictureBuffer;
}

namespace lumpack {

// The styled text element on paper: back and text fills as pictures and filled boxes of the
// printing control, shaped by clip regions built from paths on the printer object, then the
// 3D effect and outline. Lengths are twips on the page; regions are in the page's pixels.
//
// The caller has set the printer object's font and quality, the page's ScaleMode to twips,
// and puts the entry clip back afterwards; fills here only narrow that clip.
class TextPrinter {
public:
    TextPrinter(const TextProperties& element, toolkit::PictureBuffer& picGradient, printing::PegPrinter& peg,
                printing::PrinterObject& printer, const RECT& rect, const lumTwipsPerPixelType& tpp);

    // The back and text fills, by BackFillStyle and ForeFillStyle.
    void printBackAndText();
    // The 3D effect of Fore3DStyle and the outline of styles 7 and 8, with no clip.
    void Printer_Print3DText();

private:
    void solidBlock(toolkit::OLE_COLOR colour);
    void gradientBlock(int32_t style, toolkit::OLE_COLOR colour1, toolkit::OLE_COLOR colour2);
    void backBlock();
    void foreGradientBlock();
    void picturePrint();
    std::optional<gdi::Region> textRegion();
    const std::optional<gdi::Region>& screenRegion();
    gdi::Region rectRegion();
    void narrow(const std::optional<gdi::Region>& region);
    void fillBox();
    void dropClip();
    void restoreClip();
    void textOverOpaqueBack();
    void printOpaqueBack();
    void printScreenedBack();
    void gradientBackWithTranslucentText();
    void outline();

    const TextProperties& e_;
    toolkit::PictureBuffer& picGradient_;
    printing::PegPrinter& peg_;
    printing::PrinterObject& printer_;
    const RECT& rect_;
    const lumTwipsPerPixelType& tpp_;
    std::optional<gdi::Region> entryClip_;
    // The text's regions on the printer object, scanned once for the fills and the marks.
    TextRegions regions_;
    // The screen of the translucent fills, once made.
    std::optional<std::optional<gdi::Region>> screen_;
};

} // namespace lumpack

#include "TextPrinter.h"

#include <algorithm>

#include "ErrorRecord.h"
#include "LumpackLibrary.h"
#include "TextEffects.h"
#include "drawing/modFX.h"
#include "drawing/modGradient.h"
#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"
#include "runtime/VbNumber.h"
#include "toolkit/PictureBuffer.h"

namespace lumpack {

namespace {

// A missing region (a text without glyphs) holds no pixels.
gdi::Region orEmpty(const std::optional<gdi::Region>& r)
{
    return r ? *r : gdi::Region();
}

gdi::Region combined(const std::optional<gdi::Region>& a, const std::optional<gdi::Region>& b, gdi::CombineMode mode)
{
    return gdi::Region::combine(orEmpty(a), orEmpty(b), mode);
}


} // namespace

TextPrinter::TextPrinter(const TextProperties& element, toolkit::PictureBuffer& picGradient, printing::PegPrinter& peg,
                         printing::PrinterObject& printer, const RECT& rect, const lumTwipsPerPixelType& tpp)
    : e_(element), picGradient_(picGradient), peg_(peg), printer_(printer), rect_(rect), tpp_(tpp),
      regions_(element, rect, tpp, textfx::kLongestMove)
{
}

// --- blocks ---

void TextPrinter::solidBlock(toolkit::OLE_COLOR colour)
{
    picGradient_.Cls();
    picGradient_.setBackColor(colour);
    picGradient_.setLeft(rect_.Left);
    picGradient_.setTop(rect_.Top);
    picGradient_.setHeight(vb::sub32(rect_.Bottom, rect_.Top));
    picGradient_.setWidth(vb::sub32(rect_.Right, rect_.Left));
}

// One gradient line per printer pixel, and never a stride of zero however fine the printer.
void TextPrinter::gradientBlock(int32_t style, toolkit::OLE_COLOR colour1, toolkit::OLE_COLOR colour2)
{
    modGradient::ApplyGradient(picGradient_, rect_, style, int32_t(colour1), int32_t(colour2),
                               std::max(1.0f, printer_.TwipsPerPixelX()), false);
}

void TextPrinter::backBlock()
{
    if (e_.BackFillStyle == lumFillGradient || e_.BackFillStyle == lumFillGradientTranslucent)
        gradientBlock(e_.BackGradientStyle, e_.BackGradientColor1, e_.BackGradientColor2);
    else
        solidBlock(e_.BackColor);
}

void TextPrinter::foreGradientBlock()
{
    gradientBlock(e_.ForeGradientStyle, e_.ForeGradientColor1, e_.ForeGradientColor2);
}

// picGradient's picture at its own size on the rectangle's corner, under the page's clip.
void TextPrinter::picturePrint()
{
    peg_.setPicture(picGradient_.Image());
    peg_.PrintPicture(peg_.LMargin() + rect_.Left, peg_.TMargin() + rect_.Top, picGradient_.Width(),
                      picGradient_.Height());
}

std::optional<gdi::Region> TextPrinter::textRegion()
{
    gdi::Dc& dc = printer_.hdc();
    dc.setBkMode(gdi::BkMode::Transparent);
    return regions_.text(dc);
}

// Made once: a translucent back and translucent text share the screen.
const std::optional<gdi::Region>& TextPrinter::screenRegion()
{
    if (!screen_) {
        gdi::Dc& dc = printer_.hdc();
        modFX::ApplyTranslucencyToPath(dc, rect_, tpp_, 3);
        screen_ = dc.pathToRegion();
    }
    return *screen_;
}

gdi::Region TextPrinter::rectRegion()
{
    const double tx = printer_.TwipsPerPixelX();
    const double ty = printer_.TwipsPerPixelY();
    return gdi::Region::rect(vb::N(vb::divide(rect_.Left, tx)), vb::N(vb::divide(rect_.Top, ty)),
                             vb::N(vb::divide(rect_.Right, tx)), vb::N(vb::divide(rect_.Bottom, ty)));
}

// Narrowing by a missing region leaves nothing to paint: a text without glyphs fills no box.
void TextPrinter::narrow(const std::optional<gdi::Region>& region)
{
    peg_.hdc().extSelectClipRegion(orEmpty(region), gdi::CombineMode::And);
}

void TextPrinter::fillBox()
{
    const int32_t right = vb::mul32(2, rect_.Right);
    const int32_t bottom = vb::mul32(2, rect_.Bottom);
    peg_.DrawLine(rect_.Left, rect_.Top, right, bottom, e_.ForeColor, true, true);
}

void TextPrinter::dropClip()
{
    peg_.hdc().selectClipRegion(std::nullopt);
}

void TextPrinter::restoreClip()
{
    peg_.hdc().selectClipRegion(entryClip_);
}

// --- back and text ---

void TextPrinter::printBackAndText()
{
    entryClip_ = peg_.hdc().clipRegion();
    switch (e_.BackFillStyle) {
    case lumFillSolid:
    case lumFillGradient:
        printOpaqueBack();
        break;
    case lumFillTransparent:
        textOverOpaqueBack();
        break;
    case lumFilltranslucent:
    case lumFillGradientTranslucent:
        printScreenedBack();
        break;
    default:
        break;
    }
}

void TextPrinter::printOpaqueBack()
{
    if (e_.BackFillStyle == lumFillGradient && e_.ForeFillStyle == lumFilltranslucent) {
        gradientBackWithTranslucentText();
        return;
    }
    backBlock();
    if (e_.ForeFillStyle == lumFillTransparent) {
        // The back with the letters cut out.
        narrow(combined(textRegion(), rectRegion(), gdi::CombineMode::Xor));
        picturePrint();
        dropClip();
        return;
    }
    picturePrint();
    textOverOpaqueBack();
}

// The text fills that need no back: solid, gradient and screened letters.
void TextPrinter::textOverOpaqueBack()
{
    switch (e_.ForeFillStyle) {
    case lumFillSolid:
        narrow(textRegion());
        fillBox();
        dropClip();
        break;
    case lumFillGradient:
        foreGradientBlock();
        narrow(textRegion());
        picturePrint();
        dropClip();
        break;
    case lumFilltranslucent:
        narrow(screenRegion());
        narrow(textRegion());
        fillBox();
        dropClip();
        break;
    default:
        break;
    }
}

// The translucent backs print as the screen shows them: the back through the screen (less
// the letters under transparent text), then the text as over an opaque back.
void TextPrinter::printScreenedBack()
{
    backBlock();
    std::optional<gdi::Region> through = screenRegion();
    if (e_.ForeFillStyle == lumFillTransparent)
        through = combined(through, combined(textRegion(), rectRegion(), gdi::CombineMode::Xor), gdi::CombineMode::And);
    narrow(through);
    picturePrint();
    restoreClip();
    if (e_.ForeFillStyle != lumFillTransparent)
        textOverOpaqueBack();
}

// The gradient prints with the letters cut out, then the screen's lines of the letters in
// ForeColor: between the lines the paper shows.
void TextPrinter::gradientBackWithTranslucentText()
{
    narrow(combined(textRegion(), rectRegion(), gdi::CombineMode::Xor));
    backBlock();
    picturePrint();
    restoreClip();
    narrow(combined(textRegion(), screenRegion(), gdi::CombineMode::And));
    fillBox();
    restoreClip();
}

// --- 3D effect ---

void TextPrinter::Printer_Print3DText()
{
    frame::guarded(errorRecord(), "Printer_Print3DText", "lumText", [&](frame::Step& step) {
        int32_t line = 1;
        for (const textfx::EffectCall& call : textfx::effectCalls(e_)) {
            step(line++);
            textfx::PrinterDrawEffect(call.effect, peg_, printer_, e_, false, rect_, call.colour, tpp_, regions_);
        }
        step(line);
        if (textfx::hasOutline(e_.Fore3DStyle))
            outline();
    });
}

// The letters' outline on the page itself, in the element's printing font; the page's own
// font and background mode are put back afterwards.
void TextPrinter::outline()
{
    gdi::Dc& page = peg_.hdc();
    gdi::FontGuard font(page, printer_.hdc().font());
    gdi::BkModeGuard background(page, gdi::BkMode::Transparent);
    modFX::PrintText(page, false, e_.Text, rect_, e_.Alignment, tpp_);
    modFX::PathToDC(page, true, e_.ForeOutlineColor);
}

} // namespace lumpack

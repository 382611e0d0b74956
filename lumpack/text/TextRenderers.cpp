/*
 * Paints styled text on screen by picking, from a back fill and a fore fill, one renderer built
 * out of a few shared steps. Renderers for an opaque back draw straight onto Picture1. Those for
 * see-through pairs put colours on the surface and black marks into Picture1, which the caller
 * then takes as the mask. Gradients pass through picGradient, which holds one picture at a time,
 * so each must be copied out before the next is painted. Clips stay set on a context until
 * cleared, so each step that selects one removes it before the next step draws.
 */
#include "TextRenderers.h"

#include "ErrorRecord.h"
#include "LumpackLibrary.h"
#include "TextEffects.h"
#include "drawing/modFX.h"
#include "drawing/modGradient.h"
#include "toolkit/ControlSurface.h"
#include "toolkit/PictureBuffer.h"
#include "toolkit/Screen.h"

namespace lumpack {

namespace {

constexpr gdi::Color kBlack = 0;

} // namespace

// The element, rectangle and scale are kept by reference, here and in regions_, so they must
// outlive this object. The scans in regions_ live only as long as the object does, so nothing
// carries over to a later paint with other text or another font.
TextRenderers::TextRenderers(const TextSurfaces& surfaces, const TextProperties& element, const RECT& rect,
                             const lumTwipsPerPixelType& tpp)
    : s_(surfaces), e_(element), rect_(rect), tpp_(tpp), regions_(element, rect, tpp, textfx::kLongestMove)
{
}

void TextRenderers::render(int32_t backFillStyle, int32_t foreFillStyle)
{
    struct Entry {
        const char* name;
        Renderer run;
    };
    using R = TextRenderers;
    // Rows follow the back fill and columns the fore fill, so the order must match the numeric
    // fill styles. Back 3 with fore 1 gives Screen_BackTranslucent_ForeGradient. The strings are
    // the procedure names handed to the guard.
    static const Entry table[5][4] = {
        {{"ScreenBackSolid_ForeSolid", &R::ScreenBackSolid_ForeSolid},
         {"Screen_BackSolid_ForeGradient", &R::Screen_BackSolid_ForeGradient},
         {"Screen_BackSolid_ForeTransparent", &R::Screen_BackSolid_ForeTransparent},
         {"Screen_BackSolid_ForeTranslucent", &R::Screen_BackSolid_ForeTranslucent}},
        {{"Screen_BackGradient_ForeSolid", &R::Screen_BackGradient_ForeSolid},
         {"Screen_BackGradient_ForeGradient", &R::Screen_BackGradient_ForeGradient},
         {"Screen_BackGradient_ForeTransparent", &R::Screen_BackGradient_ForeTransparent},
         {"Screen_BackGradient_ForeTranslucent", &R::Screen_BackGradient_ForeTranslucent}},
        {{"Screen_BackTransparent_ForeSolid", &R::Screen_BackTransparent_ForeSolid},
         {"Screen_BackTransparent_ForeGradient", &R::Screen_BackTransparent_ForeGradient},
         {nullptr, nullptr},
         {"Screen_BackTransparent_ForeTranslucent", &R::Screen_BackTransparent_ForeTranslucent}},
        {{"Screen_BackTranslucent_ForeSolid", &R::Screen_BackTranslucent_ForeSolid},
         {"Screen_BackTranslucent_ForeGradient", &R::Screen_BackTranslucent_ForeGradient},
         {"Screen_BackTranslucent_ForeTransparent", &R::Screen_BackTranslucent_ForeTransparent},
         {"Screen_BackTranslucent_ForeTransclucent", &R::Screen_BackTranslucent_ForeTransclucent}},
        {{"Screen_BackGradientTranslucent_ForeSolid", &R::Screen_BackGradientTranslucent_ForeSolid},
         {"Screen_BackGradientTranslucent_ForeGradient", &R::Screen_BackGradientTranslucent_ForeGradient},
         {"Screen_BackGradientTranslucent_ForeTransparent", &R::Screen_BackGradientTranslucent_ForeTransparent},
         {"Screen_BackGradientTranslucent_ForeTranslucent", &R::Screen_BackGradientTranslucent_ForeTranslucent}},
    };
    // The limits are the table's own 5 rows and 4 columns and must change with it. A style outside
    // them leaves the surfaces as the caller prepared them.
    if (backFillStyle < 0 || backFillStyle > 4 || foreFillStyle < 0 || foreFillStyle > 3)
        return;
    const Entry& entry = table[backFillStyle][foreFillStyle];
    // Back 2 with fore 2, transparent on transparent, has a null entry, and calling through a null
    // member pointer would be undefined.
    if (!entry.run)
        return;
    frame::guarded(errorRecord(), entry.name, "lumText", [&](frame::Step&) { (this->*entry.run)(); });
}

// --- shorthands ---

gdi::Dc& TextRenderers::mask()
{
    // canvas() returns this same context. The caller has already settled whether Picture1 is shown
    // or serves as the mask, so a renderer has to use the role that fits its pair.
    return s_.picture1.hDC();
}

gdi::Dc& TextRenderers::surface()
{
    return s_.surface.hDC();
}

void TextRenderers::text(gdi::Dc& dc, toolkit::OLE_COLOR colour)
{
    // The text is laid out afresh as a path at each call, without the scans in regions_. outline()
    // differs only in the flag given to PathToDC.
    modFX::PrintText(dc, false, e_.Text, rect_, e_.Alignment, tpp_);
    modFX::PathToDC(dc, false, colour);
}

void TextRenderers::outline(gdi::Dc& dc, toolkit::OLE_COLOR colour)
{
    modFX::PrintText(dc, false, e_.Text, rect_, e_.Alignment, tpp_);
    modFX::PathToDC(dc, true, colour);
}

// The text drawn as text, in the device context's own text colour.
void TextRenderers::plainText(gdi::Dc& dc)
{
    modFX::PrintText(dc, true, e_.Text, rect_, e_.Alignment, tpp_);
}

std::optional<gdi::Region> TextRenderers::textRegion(gdi::Dc& dc)
{
    // Going through regions_ lets the letters and the moved copies drawn by effect() share one
    // scan while the context's state stays the same.
    return regions_.text(dc);
}

// The one-pixel checkerboard over the text rectangle, built on picGradient's context.
std::optional<gdi::Region> TextRenderers::screenRegion()
{
    // The path is built here, but its region is selected into Picture1's context, so both contexts
    // must agree on pixel coordinates.
    gdi::Dc& scratch = s_.picGradient.hDC();
    modFX::ApplyTranslucencyToPath(scratch, rect_, tpp_, 1);
    return scratch.pathToRegion();
}

// The effect of Fore3DStyle, in its colours or all in black (for the mask).
void TextRenderers::effect(gdi::Dc& dc, bool black)
{
    // With black set, the same calls run with only the colour replaced, so the mask is marked with
    // the shapes that the surface gets in colour.
    for (const textfx::EffectCall& call : textfx::effectCalls(e_))
        textfx::ScreenDrawEffect(call.effect, dc, e_, false, rect_, black ? kBlack : call.colour, tpp_, regions_);
}

void TextRenderers::paintGradient(int32_t style, toolkit::OLE_COLOR colour1, toolkit::OLE_COLOR colour2)
{
    // This replaces whatever picGradient held, so an earlier gradient still needed must already be
    // on its target.
    modGradient::ApplyGradient(s_.picGradient, rect_, style, int32_t(colour1), int32_t(colour2),
                               toolkit::Screen::TwipsPerPixelX(), false);
}

void TextRenderers::paintForeGradient()
{
    paintGradient(e_.ForeGradientStyle, e_.ForeGradientColor1, e_.ForeGradientColor2);
}

void TextRenderers::paintGradientPicture(bool canvasTarget)
{
    // The whole picture is painted at the origin. What confines it to the letters is a clip on the
    // target or, for the surface, the mask.
    const QImage& picture = s_.picGradient.Image();
    if (canvasTarget)
        s_.picture1.PaintPicture(picture, 0, 0);
    else
        s_.surface.PaintPicture(picture, 0, 0);
}

void TextRenderers::backGradientOnto(bool canvasTarget)
{
    // In a pair with two gradients this must run before paintForeGradient(), which reuses the same
    // buffer.
    paintGradient(e_.BackGradientStyle, e_.BackGradientColor1, e_.BackGradientColor2);
    paintGradientPicture(canvasTarget);
}

// picGradient's picture through a region; a text without glyphs gives none and paints nothing.
void TextRenderers::gradientThroughRegion(bool canvasTarget, const std::optional<gdi::Region>& region)
{
    // Passing an empty optional on to selectClipRegion would mean no clip, and the gradient would
    // cover the whole target.
    if (!region)
        return;
    gdi::Dc& dc = canvasTarget ? canvas() : surface();
    dc.selectClipRegion(region);
    paintGradientPicture(canvasTarget);
    // The effect and outline that follow reach beyond the letters and would be cut off if this
    // clip stayed.
    dc.selectClipRegion(std::nullopt);
}

void TextRenderers::screenedText(gdi::Dc& dc)
{
    // Only the checkerboard's pixels take ForeColor, and the back already on the context shows
    // between them. The clip goes before the effect, which is drawn unscreened.
    dc.selectClipRegion(screenRegion());
    text(dc, e_.ForeColor);
    dc.selectClipRegion(std::nullopt);
}

void TextRenderers::canvasEffect()
{
    // The effect follows the letters here, while solidTextBlock() draws it before them. Keep each
    // order, since a later mark covers an earlier one where they overlap.
    effect(canvas(), false);
    if (textfx::hasOutline(e_.Fore3DStyle))
        outline(canvas(), e_.ForeOutlineColor);
}

// The rectangle less the letters turns black in the mask. Without glyphs no clip is
// selected, and the whole mask turns black.
void TextRenderers::cutOutMask()
{
    mask().setBkMode(gdi::BkMode::Transparent);
    std::optional<gdi::Region> cut = textRegion(mask());
    const std::optional<gdi::Region> box = modFX::CreateRegionFromShape(mask(), rect_, lumShapeRectangle, tpp_);
    // A pixel in both the box and a letter drops out (1 xor 1 = 0) and keeps the key colour, while
    // one in the box alone stays (1 xor 0 = 1) and turns black.
    if (cut && box)
        cut = gdi::Region::combine(*cut, *box, gdi::CombineMode::Xor);
    mask().selectClipRegion(cut);
    const QSize size = s_.picture1.Image().size();
    // The fill spans the whole picture, and the clip alone keeps it out of the letters.
    mask().fillRegion(gdi::Region::rect(0, 0, size.width(), size.height()), kBlack);
    // The outline drawn into the mask afterwards would otherwise lose the part that falls inside
    // the holes.
    mask().selectClipRegion(std::nullopt);
}

// The effect on the surface; the outline of styles 7 and 8 also goes into the mask, where
// the letters are holes.
void TextRenderers::surfaceEffectWithOutline()
{
    effect(surface(), false);
    if (textfx::hasOutline(e_.Fore3DStyle)) {
        outline(mask(), kBlack);
        outline(surface(), e_.ForeOutlineColor);
    }
}

// --- over a solid or gradient back ---

void TextRenderers::ScreenBackSolid_ForeSolid()
{
    text(canvas(), e_.ForeColor);
    canvasEffect();
}

void TextRenderers::Screen_BackSolid_ForeGradient()
{
    paintForeGradient();
    gradientThroughRegion(true, textRegion(canvas()));
    canvasEffect();
}

void TextRenderers::Screen_BackSolid_ForeTranslucent()
{
    screenedText(canvas());
    canvasEffect();
}

void TextRenderers::Screen_BackGradient_ForeSolid()
{
    // The back has to be on the canvas before picGradient is recoloured for the letters.
    backGradientOnto(true);
    // A picture all in ForeColor, shown through the letters like a text gradient.
    s_.picGradient.setBackColor(e_.ForeColor);
    gradientThroughRegion(true, textRegion(canvas()));
    canvasEffect();
}

void TextRenderers::Screen_BackGradient_ForeGradient()
{
    backGradientOnto(true);
    paintForeGradient();
    gradientThroughRegion(true, textRegion(canvas()));
    canvasEffect();
}

void TextRenderers::Screen_BackGradient_ForeTranslucent()
{
    backGradientOnto(true);
    screenedText(canvas());
    canvasEffect();
}

void TextRenderers::Screen_BackSolid_ForeTransparent()
{
    s_.surface.setBackColor(e_.BackColor);
    s_.surface.Cls();
    cutOutMask();
    surfaceEffectWithOutline();
}

void TextRenderers::Screen_BackGradient_ForeTransparent()
{
    s_.surface.Cls();
    backGradientOnto(false);
    cutOutMask();
    surfaceEffectWithOutline();
}

// --- over a transparent back: the surface is all ForeColor ---

void TextRenderers::Screen_BackTransparent_ForeSolid()
{
    solidTextBlock();
}

void TextRenderers::Screen_BackTransparent_ForeGradient()
{
    paintForeGradient();
    if (e_.Fore3DStyle == lum3DNone) {
        // The mask alone limits the gradient to the letters.
        paintGradientPicture(false);
        text(mask(), kBlack);
        return;
    }
    if (!textfx::isKnownStyle(e_.Fore3DStyle))
        return;
    // An unknown style has returned by now with the mask unmarked, so neither letters nor effect
    // show.
    effect(mask(), true);
    text(mask(), kBlack);
    effect(surface(), false);
    // On the surface the gradient comes after the effect and through the letters only. Unclipped,
    // it would paint over the effect's colours.
    gradientThroughRegion(false, textRegion(surface()));
    if (textfx::hasOutline(e_.Fore3DStyle))
        outline(surface(), e_.ForeOutlineColor);
}

void TextRenderers::Screen_BackTransparent_ForeTranslucent()
{
    // The surface is one flat colour here, so the translucency comes from the mask alone, which
    // opens on the screen's pixels within the letters.
    mask().selectClipRegion(screenRegion());
    text(mask(), kBlack);
    mask().selectClipRegion(std::nullopt);
    seeThroughBlock();
}

// Solid letters, opaque in the mask; an unknown style draws no letters at all.
void TextRenderers::solidTextBlock()
{
    if (e_.Fore3DStyle == lum3DNone) {
        text(mask(), kBlack);
        text(surface(), e_.ForeColor);
        return;
    }
    // Over a translucent back the screen is already in the mask at this point, so the back still
    // shows without letters.
    if (!textfx::isKnownStyle(e_.Fore3DStyle))
        return;
    effect(mask(), true);
    text(mask(), kBlack);
    effect(surface(), false);
    text(surface(), e_.ForeColor);
    // The outline goes onto the surface alone and shows only where the effect, the letters or the
    // back have marked the mask.
    if (textfx::hasOutline(e_.Fore3DStyle))
        outline(surface(), e_.ForeOutlineColor);
}

// Gradient letters: the surface carries the gradient already, the mask takes the letters.
void TextRenderers::gradientTextBlock()
{
    if (e_.Fore3DStyle == lum3DNone) {
        // No colour is passed, so the mask context's own text colour decides what is written,
        // unlike text(), which is given black.
        plainText(mask());
        return;
    }
    if (!textfx::isKnownStyle(e_.Fore3DStyle))
        return;
    effect(mask(), true);
    plainText(mask());
    // The gradient letters are on the surface before this block runs, so the effect lands on top
    // of them where they meet.
    effect(surface(), false);
    if (textfx::hasOutline(e_.Fore3DStyle))
        outline(surface(), e_.ForeOutlineColor);
}

// Letters that are screened or holes: the mask takes only the effect and the outline.
void TextRenderers::seeThroughBlock()
{
    effect(mask(), true);
    surfaceEffectWithOutline();
}

// --- over the translucent backs ---

void TextRenderers::translucentBack()
{
    s_.surface.setBackColor(e_.BackColor);
}

void TextRenderers::gradientTranslucentBack()
{
    backGradientOnto(false);
}

// The back shows on the screen's pixels of the rectangle; with cutOutLetters not inside
// the letters.
void TextRenderers::screenedBackIntoMask(bool cutOutLetters)
{
    std::optional<gdi::Region> clip;
    if (cutOutLetters) {
        mask().setBkMode(gdi::BkMode::Transparent);
        const std::optional<gdi::Region> letters = textRegion(mask());
        std::optional<gdi::Region> box = modFX::CreateRegionFromShape(mask(), rect_, lumShapeRectangle, tpp_);
        // For a pixel on the screen, inside a letter gives 1 xor 1 = 0 and stays closed, beside it
        // 1 xor 0 = 1 and opens. Without glyphs the box stays whole and the screen covers all of
        // it.
        if (box && letters)
            box = gdi::Region::combine(*box, *letters, gdi::CombineMode::Xor);
        clip = screenRegion();
        if (clip && box)
            clip = gdi::Region::combine(*clip, *box, gdi::CombineMode::And);
    } else {
        clip = screenRegion();
    }
    mask().selectClipRegion(clip);
    modFX::DrawShapeToDC(mask(), rect_, lumShapeRectangle, tpp_, kBlack);
    mask().selectClipRegion(std::nullopt);
}

void TextRenderers::solidOverScreen()
{
    // The screen goes in first, and the solid letters then fill the gaps it left, which makes them
    // opaque over a translucent back.
    screenedBackIntoMask(false);
    solidTextBlock();
}

void TextRenderers::gradientOverScreen()
{
    screenedBackIntoMask(false);
    // picGradient must hold the fore gradient before it is painted through the letters, and
    // gradientTextBlock() expects to find it on the surface.
    paintForeGradient();
    gradientThroughRegion(false, textRegion(surface()));
    gradientTextBlock();
}

void TextRenderers::transparentOverScreen()
{
    screenedBackIntoMask(true);
    seeThroughBlock();
}

void TextRenderers::translucentOverScreen()
{
    screenedBackIntoMask(false);
    // The mask takes no letters: they are seen through the back's own screen.
    text(surface(), e_.ForeColor);
    seeThroughBlock();
}

void TextRenderers::Screen_BackTranslucent_ForeSolid()
{
    translucentBack();
    solidOverScreen();
}

void TextRenderers::Screen_BackTranslucent_ForeGradient()
{
    translucentBack();
    gradientOverScreen();
}

void TextRenderers::Screen_BackTranslucent_ForeTransparent()
{
    translucentBack();
    transparentOverScreen();
}

void TextRenderers::Screen_BackTranslucent_ForeTransclucent()
{
    translucentBack();
    translucentOverScreen();
}

void TextRenderers::Screen_BackGradientTranslucent_ForeSolid()
{
    gradientTranslucentBack();
    solidOverScreen();
}

void TextRenderers::Screen_BackGradientTranslucent_ForeGradient()
{
    // The back's gradient has to reach the surface first, because gradientOverScreen() repaints
    // picGradient with the fore gradient.
    gradientTranslucentBack();
    gradientOverScreen();
}

void TextRenderers::Screen_BackGradientTranslucent_ForeTransparent()
{
    gradientTranslucentBack();
    transparentOverScreen();
}

void TextRenderers::Screen_BackGradientTranslucent_ForeTranslucent()
{
    gradientTranslucentBack();
    translucentOverScreen();
}

} // namespace lumpack

#pragma once

#include <cstdint>
#include <optional>

#include "drawing/DrawingTypes.h"
#include "TextProperties.h"
#include "TextRegions.h"
#include "gdi/Dc.h"

namespace toolkit {
class ControlSurface;
class PictureBuffer;
} // namespace toolkit

namespace lumpack {

// The three drawing objects of a styled text element: its own surface (the colours of the
// see-through cases), Picture1 (the shown canvas, or the hidden mask on the key colour) and
// picGradient (where gradients are painted, and scratch space for the screen's path).
struct TextSurfaces {
    toolkit::ControlSurface& surface;
    toolkit::PictureBuffer& picture1;
    toolkit::PictureBuffer& picGradient;
};

// The nineteen screen renderers of styled text, one per pair of back and fore fill. Each
// expects the surfaces as the element's paint leaves them for its pair and runs under its
// own procedure name. Marks that are to show go into the mask in black and in their colours
// onto the surface; only the mask decides what is visible.
class TextRenderers {
public:
    TextRenderers(const TextSurfaces& surfaces, const TextProperties& element, const RECT& rect,
                  const lumTwipsPerPixelType& tpp);

    // Runs the renderer of the pair; nothing for a pair without one.
    void render(int32_t backFillStyle, int32_t foreFillStyle);

private:
    using Renderer = void (TextRenderers::*)();

    // Over a solid or gradient back.
    void ScreenBackSolid_ForeSolid();
    void Screen_BackSolid_ForeGradient();
    void Screen_BackSolid_ForeTransparent();
    void Screen_BackSolid_ForeTranslucent();
    void Screen_BackGradient_ForeSolid();
    void Screen_BackGradient_ForeGradient();
    void Screen_BackGradient_ForeTransparent();
    void Screen_BackGradient_ForeTranslucent();
    // Over a transparent back.
    void Screen_BackTransparent_ForeSolid();
    void Screen_BackTransparent_ForeGradient();
    void Screen_BackTransparent_ForeTranslucent();
    // Over the translucent backs; the two with the same fore fill differ only in the back.
    void Screen_BackTranslucent_ForeSolid();
    void Screen_BackTranslucent_ForeGradient();
    void Screen_BackTranslucent_ForeTransparent();
    void Screen_BackTranslucent_ForeTransclucent();
    void Screen_BackGradientTranslucent_ForeSolid();
    void Screen_BackGradientTranslucent_ForeGradient();
    void Screen_BackGradientTranslucent_ForeTransparent();
    void Screen_BackGradientTranslucent_ForeTranslucent();

    // Shorthands of the renderers.
    gdi::Dc& mask();
    gdi::Dc& canvas() { return mask(); }
    gdi::Dc& surface();
    void text(gdi::Dc& dc, toolkit::OLE_COLOR colour);
    void outline(gdi::Dc& dc, toolkit::OLE_COLOR colour);
    void plainText(gdi::Dc& dc);
    std::optional<gdi::Region> textRegion(gdi::Dc& dc);
    std::optional<gdi::Region> screenRegion();
    void effect(gdi::Dc& dc, bool black);
    void paintGradient(int32_t style, toolkit::OLE_COLOR colour1, toolkit::OLE_COLOR colour2);
    void paintForeGradient();
    void paintGradientPicture(bool canvasTarget);
    void backGradientOnto(bool canvasTarget);
    void gradientThroughRegion(bool canvasTarget, const std::optional<gdi::Region>& region);
    void screenedText(gdi::Dc& dc);
    void canvasEffect();
    void cutOutMask();
    void surfaceEffectWithOutline();
    void solidTextBlock();
    void gradientTextBlock();
    void seeThroughBlock();
    void translucentBack();
    void gradientTranslucentBack();
    void screenedBackIntoMask(bool cutOutLetters);
    void solidOverScreen();
    void gradientOverScreen();
    void transparentOverScreen();
    void translucentOverScreen();

    TextSurfaces s_;
    const TextProperties& e_;
    const RECT& rect_;
    const lumTwipsPerPixelType& tpp_;
    // The mask and the surface share the font and size: one scan of the text serves both.
    TextRegions regions_;
};

} // namespace lumpack

#include "lumShape.h"

#include <QImage>

#include "LumpackLibrary.h"
#include "drawing/modFX.h"
#include "drawing/modGradient.h"
#include "printing/PegPrinter.h"
#include "runtime/VbNumber.h"
#include "toolkit/PictureBuffer.h"
#include "toolkit/Screen.h"
#include "toolkit/WhatLiesBehind.h"

namespace lumpack {

namespace {

constexpr const char* kSource = "lumShape";
// The translucent lines run 30 twips apart along the top and left edges.
constexpr int32_t kDiagonalPitch = 30;

lumTwipsPerPixelType screenTpp()
{
    return {toolkit::Screen::TwipsPerPixelX(), toolkit::Screen::TwipsPerPixelY()};
}

// Removes the clip a paint selected, also when the paint fails.
class ClipReleased {
public:
    explicit ClipReleased(gdi::Dc& dc) : dc_(dc) {}
    ~ClipReleased() { dc_.selectClipRegion(std::nullopt); }
    ClipReleased(const ClipReleased&) = delete;
    ClipReleased& operator=(const ClipReleased&) = delete;

private:
    gdi::Dc& dc_;
};


// Narrows the clip to the shape inside the clip already there (the cell's cut circle), so no
// fill leaves either. A shape code that has no region prints nothing, as it shows nothing.
template <typename Fill>
void printClipped(gdi::Dc& dc, const RECT& rect, int32_t shape, const lumTwipsPerPixelType& tpp, Fill&& fill)
{
    const std::optional<gdi::Region> region = modFX::CreateRegionFromShape(dc, rect, shape, tpp);
    if (!region)
        return;
    dc.extSelectClipRegion(*region, gdi::CombineMode::And);
    fill();
}

} // namespace

lumShape::lumShape(QWidget* parent)
    : frame::ElementControl(lumpack::errorRecord(), parent), picture1_(new toolkit::PictureBuffer(this)),
      picGradient_(new toolkit::PictureBuffer(this))
{
    setBackStyle(0);
    setMaskColor(MaskKeyColor);
    setBackColor(0x00FFFFFF);
    picture1_->setBackColor(MaskKeyColor);
    picGradient_->setScaleMode(1);
    initialize();
    emit Initialize();
}

lumShape::~lumShape() = default;

void lumShape::initialize()
{
    frame::guarded(errorRecord(), "Initialize", kSource, [&](frame::Step&) {
        picture1_->setLeft(0);
        picture1_->setTop(0);
        picture1_->setHeight(ScaleHeight());
        picture1_->setWidth(ScaleWidth());
    });
}

void lumShape::onResize()
{
    frame::guarded(errorRecord(), "Resize", kSource, [&](frame::Step&) {
        picture1_->setHeight(ScaleHeight());
        picture1_->setWidth(ScaleWidth());
    });
}

RECT lumShape::bufferRect() const
{
    return RECT{vb::N(picture1_->Left()), vb::N(picture1_->Top()), vb::N(picture1_->Width() - 1),
                vb::N(picture1_->Height() - 1)};
}

// The mask mark is black whatever the fill colour: visibility never depends on the colour.
void lumShape::markShape(const RECT& rect, const lumTwipsPerPixelType& tpp)
{
    modFX::DrawShapeToDC(picture1_->hDC(), rect, shape_, tpp, 0);
}

void lumShape::paintGradientPicture(const RECT& rect)
{
    modGradient::ApplyGradient(*picGradient_, rect, foreGradientStyle_, int32_t(foreGradientColor1_),
                               int32_t(foreGradientColor2_), toolkit::Screen::TwipsPerPixelX(), false);
    PaintPicture(picGradient_->Image(), 0, 0, ScaleWidth(), ScaleHeight());
}

void lumShape::paint()
{
    frame::guarded(errorRecord(), "Paint", kSource, [&](frame::Step& step) {
        setBorderStyle(0);
        step(2);
        picture1_->Cls();
        Cls();
        step(3);
        const RECT rect = bufferRect();
        const lumTwipsPerPixelType tpp = screenTpp();
        step(4);
        switch (foreFillStyle_) {
        case lumFillSolid:
            Cls();
            setBackColor(foreColor_);
            markShape(rect, tpp);
            break;
        case lumFillGradient:
            markShape(rect, tpp);
            paintGradientPicture(rect);
            break;
        case lumFilltranslucent:
            paintTranslucent(rect, tpp);
            break;
        case lumFillGradientTranslucent:
            if (foreGradientStyle_ == lumGradientEllipseFromCenter)
                setBackColor(foreGradientColor2_);
            else if (foreGradientStyle_ == lumGradientEllipseToCenter)
                setBackColor(foreGradientColor1_);
            Cls();
            paintGradientPicture(rect);
            markShape(rect, tpp);
            break;
        default:
            break;
        }
        step(5);
        setMaskPicture(picture1_->Image());
    });
}

// What lies behind the control, crossed by diagonal lines inside the shape.
void lumShape::paintTranslucent(const RECT& rect, const lumTwipsPerPixelType& tpp)
{
    // Setting the back colour clears the surface to it: no clearing before.
    setBackColor(foreColor_);
    copyWhatLiesBehind();
    ClipReleased released(hDC());
    hDC().selectClipRegion(modFX::CreateRegionFromShape(hDC(), rect, shape_, tpp));
    markShape(rect, tpp);
    drawDiagonals();
}

// Copies what lies behind the control in its container onto the surface: the container's face
// and the elements below this one that reach into its box, drawn as they show. Elements in
// front are left out, and so is the rest of the face, which a face of thousands of elements
// could not afford for each translucent one.
void lumShape::copyWhatLiesBehind()
{
    const QRect place = toolkit::placeBehind(TwipLeft(), TwipTop(), Width(), Height());
    if (!parentWidget() || place.width() <= 0 || place.height() <= 0)
        return;
    QImage behind = toolkit::whatLiesBehind(*this, place);
    gdi::Dc source(&behind);
    hDC().bitBlt(0, 0, place.width(), place.height(), source, 0, 0);
}

// The lines x - y = a multiple of 30 twips across the control, one pixel wide.
void lumShape::drawDiagonals()
{
    gdi::Dc& dc = hDC();
    gdi::PenGuard pen(dc, gdi::Pen{gdi::PenStyle::Solid, 1, toolkit::translateColor(foreColor_)});
    const double tppX = toolkit::Screen::TwipsPerPixelX(), tppY = toolkit::Screen::TwipsPerPixelY();
    const auto line = [&](double x1, double y1, double x2, double y2) {
        dc.moveTo(vb::N(x1 / tppX), vb::N(y1 / tppY));
        dc.lineTo(vb::N(x2 / tppX), vb::N(y2 / tppY));
    };
    const double w = Width(), h = Height();
    for (int32_t k = 0; k <= vb::N(w); k += kDiagonalPitch)
        line(k, 0, k + h, h);
    for (int32_t k = 0; k <= vb::N(h); k += kDiagonalPitch)
        line(0, k, w, w + k);
}

// The shape straight onto the page, cut to the host's clip (the cell's circle). Fill style 4
// prints its gradient as the screen shows it.
void lumShape::print(printing::PegPrinter& objPEGPrinter, printing::PrinterObject&, float& sngScaleFactorX,
                     float& sngScaleFactorY)
{
    frame::guarded(errorRecord(), "subPrint", kSource, [&](frame::Step& step) {
        gdi::Dc& dc = objPEGPrinter.hdc();
        gdi::ClipGuard entryClip(dc);
        step(2);
        const frame::PrintBox box = printBox(sngScaleFactorX, sngScaleFactorY);
        const RECT rect{box.Left, box.Top, box.Right, box.Bottom};
        step(3);
        printing::ScaleModeGuard scaleMode(objPEGPrinter, 1);
        step(4);
        const lumTwipsPerPixelType tpp{objPEGPrinter.TwipsPerPixelX(), objPEGPrinter.TwipsPerPixelY()};
        step(5);
        gdi::FillModeGuard fillMode(dc, gdi::PolyFillMode::Winding);
        step(6);
        switch (foreFillStyle_) {
        case lumFillSolid:
            modFX::DrawShapeToDC(dc, rect, shape_, tpp, toolkit::translateColor(foreColor_));
            break;
        case lumFillGradient:
        case lumFillGradientTranslucent:
            printClipped(dc, rect, shape_, tpp, [&] {
                objPEGPrinter.setPicture(picGradient_->Image());
                objPEGPrinter.PrintPicture(box.Left + double(objPEGPrinter.LMargin()),
                                           box.Top + double(objPEGPrinter.TMargin()), vb::sub32(box.Right, box.Left),
                                           vb::sub32(box.Bottom, box.Top));
            });
            break;
        case lumFilltranslucent:
            printClipped(dc, rect, shape_, tpp, [&] {
                modFX::ApplyTranslucencyToDC(dc, rect, tpp, toolkit::translateColor(foreColor_));
            });
            break;
        default:
            break;
        }
    });
}

} // namespace lumpack

/*
 * Draws a line of text bent between two guide curves or set along half a circle, on the screen and
 * on paper. On a repaint, the shape selects paintEnvelope or paintCircle, the text goes in black
 * into the hidden buffer, and the buffer's image then becomes the mask picture. Printing makes the
 * same choice but draws straight on the printer's context in FillColor. Both routes use the
 * buffer's font object, whose size the envelope drawing overwrites, so a FontSizeKeeper has to
 * exist before either one starts.
 */
#include "lumCurvix.h"

#include <atomic>

#include "CurvixLibrary.h"
#include "modFX.h"
#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"
#include "runtime/VbNumber.h"
#include "toolkit/PictureBuffer.h"
#include "toolkit/Screen.h"
#include "toolkit/StdFont.h"

namespace curvix {

namespace {

constexpr const char* kSource = "lumCurvix";
// The mask key and the buffer's back colour must both be this value. If they differed, the empty
// part of the buffer would no longer match the key and would show up in FillColor around the
// letters.
constexpr toolkit::OLE_COLOR kWhite = 0x00FFFFFF;
constexpr gdi::Color kBlack = 0;
// The glyph outline of envelope text is taken at this size; the warp scales it to the
// envelope, so the size only sets how finely the letters are drawn.
constexpr double kOutlinePoints = 500;

int16_t toInteger(qint32 value)
{
    // Both ends of the 16-bit range are accepted: 32767 passes and 32768 raises the overflow error
    // instead of wrapping to -32768.
    if (value < INT16_MIN || value > INT16_MAX)
        vb::raise(vb::kOverflow);
    return int16_t(value);
}

// Puts the font's size back exactly as it was when the drawing ends, also on failure, so a
// size such as 26.25 points survives painting and printing unrounded.
class FontSizeKeeper {
public:
    explicit FontSizeKeeper(toolkit::StdFont& font) : font_(font), size_(font.Size()) {}
    ~FontSizeKeeper() { font_.setSize(size_); }
    FontSizeKeeper(const FontSizeKeeper&) = delete;
    FontSizeKeeper& operator=(const FontSizeKeeper&) = delete;

private:
    toolkit::StdFont& font_;
    double size_;
};

// The printing control's scale mode and fore colour are put back when printing ends.
class PrinterStateKeeper {
public:
    explicit PrinterStateKeeper(printing::PegPrinter& printer)
        : printer_(printer), scaleMode_(printer.ScaleMode()), foreColor_(printer.ForeColor())
    {
    }
    ~PrinterStateKeeper()
    {
        // This destructor may run while another error is unwinding, and an exception leaving it
        // then would end the program, so a refused scale mode is swallowed.
        try {
            printer_.setScaleMode(scaleMode_);
        } catch (const vb::Error&) {
            // The mode was read from the printer itself, so it is one the printer takes.
        }
        printer_.setForeColor(foreColor_);
    }
    PrinterStateKeeper(const PrinterStateKeeper&) = delete;
    PrinterStateKeeper& operator=(const PrinterStateKeeper&) = delete;

private:
    printing::PegPrinter& printer_;
    short scaleMode_;
    toolkit::OLE_COLOR foreColor_;
};

bool isCircleShape(qint32 shape) { return shape == vbShapeCircleTopHalf || shape == vbShapeCircleBottomHalf; }
// Wave shapes match neither drawing branch: paint hands over the buffer as it stands, and print
// draws nothing on the page.
bool isWaveShape(qint32 shape) { return shape == vbShapeWaveAdvancing || shape == vbShapeWaveReceding; }

qint32 nextWindowHandle()
{
    // The counter is shared by all instances and atomic, so controls created on different threads
    // still get different numbers: 65536, then 65540, then 65544.
    static std::atomic<qint32> next{0x10000};
    return next.fetch_add(4);
}

} // namespace

lumCurvix::lumCurvix(QWidget* parent)
    : frame::ElementControl(curvix::errorRecord(), parent), picture1_(new toolkit::PictureBuffer(this)),
      windowHandle_(nextWindowHandle())
{
    frame::guarded(errorRecord(), "Initialize", kSource, [&](frame::Step& step) {
        step(1);
        // The surface is see-through wherever the buffer is white; what shows is FillColor.
        setBackStyle(0);
        setMaskColor(kWhite);
        picture1_->setVisible(false);
        picture1_->setBackColor(kWhite);
        picture1_->Font().setName(QStringLiteral("Arial"));
        picture1_->Font().setSize(26.25);
        step(2);
        shape_ = vbShapeRegular;
        outlineOnly_ = false;
        // FillColor is stored as the back colour, so this makes the text start out black.
        setBackColor(0);
        step(3);
        // The base constructor has already taken over the surface's size, so Width() and Height()
        // are usable here.
        placeBuffer();
    });
}

toolkit::StdFont* lumCurvix::fontObject() const
{
    return &picture1_->Font();
}

void lumCurvix::setFontObject(toolkit::StdFont* fFont)
{
    frame::guarded(errorRecord(), "Font", kSource, [&](frame::Step& step) {
        step(1);
        // The check comes before the first assignment, so a null argument leaves the element's
        // font unchanged. After it the values are copied one by one into the buffer's font; the
        // caller's object itself is not kept.
        if (!fFont)
            vb::raise(vb::kObjectRequired);
        toolkit::StdFont& font = picture1_->Font();
        font.setSize(fFont->Size());
        font.setName(fFont->Name());
        font.setBold(fFont->Bold());
        font.setItalic(fFont->Italic());
        font.setStrikethrough(fFont->Strikethrough());
        font.setUnderline(fFont->Underline());
    });
}

qint32 lumCurvix::FillStyle() const
{
    return picture1_->FillStyle();
}

void lumCurvix::setFillStyle(qint32 style)
{
    // An out-of-range style raises before the buffer is touched. The letters do not depend on this
    // value, because drawPath fills them with a solid brush of its own.
    picture1_->setFillStyle(toInteger(style));
}

void lumCurvix::letBorderStyle(qint32 intStyle)
{
    // The value lasts only until the next paint, which sets the border back to none.
    setBorderStyle(toInteger(intStyle));
}

void lumCurvix::placeBuffer()
{
    picture1_->setLeft(0);
    picture1_->setTop(0);
    picture1_->setWidth(Width());
    picture1_->setHeight(Height());
}

void lumCurvix::onShow()
{
    frame::guarded(errorRecord(), "Show", kSource, [&](frame::Step& step) {
        step(1);
        // The buffer is fitted first, so that the repaint requested below draws at the control's
        // current size.
        placeBuffer();
        step(2);
        update();
    });
}

void lumCurvix::onResize()
{
    frame::guarded(errorRecord(), "Resize", kSource, [&](frame::Step& step) {
        step(1);
        // Only the size follows the control here; the position stays at the 0, 0 that placeBuffer
        // set.
        picture1_->setWidth(Width());
        step(2);
        picture1_->setHeight(Height());
    });
}

std::optional<Guides> lumCurvix::PopulatePointArrays(const printing::PegPrinter* objPEGPrinter,
                                                     float sngScaleFactorX, float sngScaleFactorY)
{
    return frame::guarded(errorRecord(), "PopulatePointArrays", kSource, [&](frame::Step& step) {
        step(1);
        // A null printer selects the screen, where the box comes from the buffer's size and the
        // scale factors are ignored; paintEnvelope therefore passes 0 for both. With a printer,
        // the box comes from the control's own size, the page's resolution and the factors.
        const GuideBox box =
            objPEGPrinter ? printerGuideBox(Width(), Height(), objPEGPrinter->TwipsPerPixelX(),
                                            objPEGPrinter->TwipsPerPixelY(), sngScaleFactorX, sngScaleFactorY)
                          : screenGuideBox(picture1_->Width(), picture1_->Height(),
                                           toolkit::Screen::TwipsPerPixelX(), toolkit::Screen::TwipsPerPixelY());
        step(2);
        return buildGuides(shape_, box);
    });
}

void lumCurvix::paint()
{
    frame::guarded(errorRecord(), "Paint", kSource, [&](frame::Step& step) {
        step(1);
        // The container always runs: a border set meanwhile lasts until this repaint.
        setBorderStyle(lumBorderNone);
        step(2);
        // This must precede the drawing branches: paintEnvelope sets the font to 500 points, and
        // fontObject() hands out the same font, so without the keeper callers would read 500
        // afterwards.
        FontSizeKeeper keepSize(picture1_->Font());
        step(3);
        if (isCircleShape(shape_)) {
            step(5);
            paintCircle();
        } else if (!isWaveShape(shape_)) {
            step(4);
            // An unknown shape keeps showing the element's previous image.
            if (!paintEnvelope())
                return;
        }
        step(6);
        // Reached only after the drawing has finished. An error thrown on the way skips it, so a
        // half-drawn buffer does not become the mask.
        setMaskPicture(picture1_->Image());
    });
}

bool lumCurvix::paintEnvelope()
{
    picture1_->Font().setSize(kOutlinePoints);
    picture1_->Cls();
    const std::optional<Guides> guides = PopulatePointArrays(nullptr, 0, 0);
    if (!guides)
        return false;
    // The offsets are 0 because the guides are already in the buffer's own coordinates; on paper
    // printEnvelope passes the element's origin instead.
    ScreenTextEffect(picture1_->hDC(),
                     {guides->top, guides->bottom, text_, outlineOnly_, outlineWidth_, 0, 0, kBlack});
    return true;
}

void lumCurvix::paintCircle()
{
    const CircleOnScreen circle = circleOnScreen(picture1_->Width(), picture1_->Height(),
                                                 toolkit::Screen::TwipsPerPixelX(), toolkit::Screen::TwipsPerPixelY());
    const toolkit::StdFont& font = picture1_->Font();
    // The point size serves directly as the letters' height in pixels.
    const int32_t letterHeight = vb::N(font.Size());
    picture1_->Cls();
    gdi::Dc& dc = picture1_->hDC();
    // CircleTextEffect subtracts the letter height from the radius in place, so it gets a local
    // copy: a radius of 100 with letters 26 high comes back as 74.
    float radius = circle.radius;
    {
        PathBracket bracket(dc);
        CircleTextEffect(dc,
                         {text_, circle.centreX, circle.centreY, letterHeight, font.Bold(), font.Italic(), font.Name(),
                          shape_},
                         radius);
        // The path has to be ended explicitly. PathBracket's destructor discards a path that is
        // still open, and drawPath below would then have nothing to stroke or fill.
        bracket.close();
    }
    drawPath(dc, outlineOnly_, outlineWidth_, kBlack);
}

ArtPlacementInput lumCurvix::placement(float sngScaleFactorX, float sngScaleFactorY) const
{
    // The values are matched by position, so their order must follow the fields of
    // ArtPlacementInput. The printer box is this class's own float fields, not the ones
    // ElementControl::printBox reads.
    return {Width(),       Height(),      TwipLeft(),     TwipTop(),       printerLeft_,
            printerTop_,   printerWidth_, printerHeight_, sngScaleFactorX, sngScaleFactorY};
}

void lumCurvix::print(printing::PegPrinter& objPEGPrinter, printing::PrinterObject&, float& sngScaleFactorX,
                      float& sngScaleFactorY)
{
    frame::guarded(errorRecord(), "subPrint", kSource, [&](frame::Step& step) {
        step(2);
        // Both keepers are created before any branch changes the printer or the font, and they
        // undo their changes on every way out, including the early return in printEnvelope.
        PrinterStateKeeper keepPrinter(objPEGPrinter);
        FontSizeKeeper keepSize(picture1_->Font());
        step(3);
        if (isCircleShape(shape_)) {
            step(5);
            printCircle(objPEGPrinter, sngScaleFactorX, sngScaleFactorY);
        } else if (!isWaveShape(shape_)) {
            step(4);
            printEnvelope(objPEGPrinter, sngScaleFactorX, sngScaleFactorY);
        }
    });
}

void lumCurvix::printEnvelope(printing::PegPrinter& printer, float sngScaleFactorX, float sngScaleFactorY)
{
    toolkit::StdFont& font = picture1_->Font();
    font.setSize(kOutlinePoints);
    picture1_->Cls();
    // The guides are fetched before the printer is changed, so a shape without guides leaves
    // without touching its font or scale mode.
    const std::optional<Guides> guides = PopulatePointArrays(&printer, sngScaleFactorX, sngScaleFactorY);
    if (!guides)
        return;
    printer.setFontObject(&font);
    printer.setScaleMode(3);
    const PixelOrigin origin =
        envelopeOrigin(placement(sngScaleFactorX, sngScaleFactorY), printer.TwipsPerPixelX(), printer.TwipsPerPixelY());
    gdi::Dc& page = printer.hdc();
    // The outline is taken in the element's own face and style, on a context of its own at
    // the page's resolution, whatever font another element left on the printer.
    gdi::Dc outlineDc(QSize(1, 1), page.dpiX(), page.dpiY());
    outlineDc.selectFont(font.toGdiFont(page.dpiY()));
    PrinterTextEffect(outlineDc, page,
                      {guides->top, guides->bottom, text_, outlineOnly_, outlineWidth_, origin.x0, origin.y0,
                       toolkit::translateColor(FillColor())});
}

void lumCurvix::printCircle(printing::PegPrinter& printer, float sngScaleFactorX, float sngScaleFactorY)
{
    const toolkit::StdFont& font = picture1_->Font();
    // The letter height for the page is worked out here together with the radius and centre. The
    // font size is not used directly as it is on the screen, where it counts as pixels.
    const CircleOnPage circle =
        circleOnPage(placement(sngScaleFactorX, sngScaleFactorY), font.Size(), toolkit::Screen::TwipsPerPixelX(),
                     toolkit::Screen::TwipsPerPixelY(), printer.TwipsPerPixelX(), printer.TwipsPerPixelY());
    gdi::Dc& page = printer.hdc();
    float radius = circle.radius;
    {
        // In GDI, text recorded into a path with an opaque background also adds the box behind
        // each character. Transparent mode keeps the path to the letter shapes, so filling it does
        // not produce solid blocks.
        gdi::BkModeGuard transparent(page, gdi::BkMode::Transparent);
        PathBracket bracket(page);
        CircleTextEffect(page,
                         {text_, circle.centreX, circle.centreY, circle.letterHeight, font.Bold(), font.Italic(),
                          font.Name(), shape_},
                         radius);
        bracket.close();
    }
    // The finished path outlives the bracket, whose destructor only drops one that is still open,
    // so it can be drawn after the background mode has been put back.
    drawPath(page, outlineOnly_, outlineWidth_, toolkit::translateColor(FillColor()));
}

} // namespace curvix

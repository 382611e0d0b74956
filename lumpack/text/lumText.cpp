#include "lumText.h"

#include "ErrorRecord.h"
#include "LumpackLibrary.h"
#include "TextPrinter.h"
#include "TextRenderers.h"
#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"
#include "runtime/VbNumber.h"
#include "toolkit/PictureBuffer.h"
#include "toolkit/Screen.h"
#include "toolkit/StdFont.h"

namespace lumpack {

namespace {

constexpr const char* kSource = "lumText";
// The system window colour, which the buffers start with.
constexpr toolkit::OLE_COLOR kWindowColor = 0x80000005;

template <typename Body>
decltype(auto) procedure(const char* name, Body&& body)
{
    return frame::guarded(errorRecord(), name, kSource, std::forward<Body>(body));
}


} // namespace

lumText::lumText(QWidget* parent)
    : frame::ElementControl(lumpack::errorRecord(), parent), picture1_(new toolkit::PictureBuffer(this)),
      picGradient_(new toolkit::PictureBuffer(this))
{
    procedure("Initialize", [&](frame::Step& step) {
        step(1);
        // Nothing shows until the first Refresh: the surface is see-through on the key colour.
        setBackColor(0x00FFFFFF);
        setBackStyle(0);
        setMaskColor(MaskKeyColor);
        picture1_->setBackColor(kWindowColor);
        picture1_->Font().setName(QStringLiteral("Arial"));
        picture1_->Font().setSize(21.75);
        picGradient_->setBackColor(kWindowColor);
        picGradient_->setWidth(1095);
        picGradient_->setHeight(615);
        placeBuffer();
        step(2);
        p_ = TextProperties{};
        step(3);
        assignFont(picture1_->Font());
    });
    emit Initialize();
}

toolkit::StdFont* lumText::fontObject() const
{
    return &picture1_->Font();
}

void lumText::setFontObject(toolkit::StdFont* fFont)
{
    if (!fFont)
        vb::raise(vb::kObjectRequired);
    picture1_->assignFont(*fFont);
    assignFont(*fFont);
}

void lumText::setForeFillStyle(qint32 intStyle)
{
    procedure("ForeFillStyle", [&](frame::Step&) { p_.ForeFillStyle = intStyle; });
}

void lumText::setBackFillStyle(qint32 intStyle)
{
    procedure("BackFillStyle", [&](frame::Step&) { p_.BackFillStyle = intStyle; });
}

qint32 lumText::hdc()
{
    return picture1_->Visible() ? picture1_->hDC().handle() : hDC().handle();
}

void lumText::placeBuffer()
{
    picture1_->setLeft(0);
    picture1_->setTop(0);
    picture1_->setHeight(Height());
    picture1_->setWidth(Width());
}

void lumText::onResize()
{
    procedure("Resize", [&](frame::Step& step) {
        step(1);
        placeBuffer();
    });
}

void lumText::paint()
{
    procedure("Refresh", [&](frame::Step& step) {
        step(1);
        // Text paths built on either surface have the same glyphs.
        assignFont(picture1_->Font());
        step(2);
        // The element shows its box only, and its three surfaces make regions for each
        // other there: none needs more of a text that runs on far beyond the box.
        const QRect box(QPoint(0, 0), hDC().size());
        const gdi::VisibleAreaGuard onSurface(hDC(), box);
        const gdi::VisibleAreaGuard onPicture1(picture1_->hDC(), box);
        const gdi::VisibleAreaGuard onGradient(picGradient_->hDC(), box);
        UserControl_Paint();
    });
}

void lumText::UserControl_Paint()
{
    procedure("Paint", [&](frame::Step& step) {
        step(1);
        // The host always runs the control, so the border goes.
        setBorderStyle(0);
        step(2);
        picture1_->Cls();
        step(3);
        RECT rect;
        rect.Left = vb::N(picture1_->Left());
        rect.Right = vb::N(picture1_->Width() - 1);
        rect.Top = vb::N(picture1_->Top());
        rect.Bottom = vb::N(picture1_->Height() - 1);
        const lumTwipsPerPixelType tpp{toolkit::Screen::TwipsPerPixelX(), toolkit::Screen::TwipsPerPixelY()};
        step(4);
        if (p_.BackFillStyle == lumFillSolid || p_.BackFillStyle == lumFillGradient)
            paintOpaqueBack(rect, tpp);
        else if (p_.BackFillStyle >= lumFillTransparent && p_.BackFillStyle <= lumFillGradientTranslucent)
            paintSeeThroughBack(rect, tpp);
        step(5);
        update();
        picture1_->update();
    });
}

// Backs 0 and 1: the canvas shows, except under transparent text, whose letters are holes
// cut into the mask.
void lumText::paintOpaqueBack(const RECT& rect, const lumTwipsPerPixelType& tpp)
{
    const bool solid = p_.BackFillStyle == lumFillSolid;
    if (solid) {
        picture1_->setVisible(true);
        picture1_->Cls();
        picture1_->setBackColor(p_.BackColor);
        picGradient_->setLeft(picture1_->Left());
        picGradient_->setWidth(picture1_->Width());
        picGradient_->setTop(picture1_->Top());
        picGradient_->setHeight(picture1_->Height());
    } else {
        picture1_->Cls();
        picture1_->setVisible(true);
    }
    if (p_.ForeFillStyle != lumFillTransparent) {
        // A fore fill outside the list has no renderer and leaves the canvas as it now is.
        render(rect, tpp);
        return;
    }
    if (solid) {
        setBackStyle(0);
        setBackColor(p_.BackColor);
    }
    picture1_->setVisible(false);
    picture1_->setBackColor(MaskKeyColor);
    setBackStyle(0);
    setMaskColor(MaskKeyColor);
    render(rect, tpp);
    setMaskPicture(picture1_->Image());
}

// Backs 2 to 4: only what the mask marks shows.
void lumText::paintSeeThroughBack(const RECT& rect, const lumTwipsPerPixelType& tpp)
{
    picture1_->setVisible(false);
    picture1_->setBackColor(MaskKeyColor);
    switch (p_.BackFillStyle) {
    case lumFillTransparent:
        // Every visible pixel that no renderer paints shows the text colour.
        setBackColor(p_.ForeColor);
        Cls();
        picture1_->Cls();
        break;
    case lumFilltranslucent:
        setBackColor(p_.BackColor);
        setBackStyle(0);
        Cls();
        break;
    default:
        setBackStyle(0);
        Cls();
        setMaskPicture(QImage());
        break;
    }
    render(rect, tpp);
    setMaskPicture(picture1_->Image());
}

void lumText::render(const RECT& rect, const lumTwipsPerPixelType& tpp)
{
    TextRenderers({*this, *picture1_, *picGradient_}, p_, rect, tpp).render(p_.BackFillStyle, p_.ForeFillStyle);
}

void lumText::print(printing::PegPrinter& objPEGPrinter, printing::PrinterObject& objPrinter, float& sngScaleFactorX,
                    float& sngScaleFactorY)
{
    procedure("subPrint", [&](frame::Step& step) {
        step(1);
        const frame::PrintBox box = printBox(sngScaleFactorX, sngScaleFactorY);
        const RECT rect{box.Left, box.Top, box.Right, box.Bottom};
        step(2);
        // The page's clip and scale mode are put back however the print ends.
        const gdi::ClipGuard keepClip(objPEGPrinter.hdc());
        step(3);
        usePrintingFont(objPrinter.Font(), sngScaleFactorX);
        step(4);
        objPrinter.setPrintQuality(objPEGPrinter.PrintQuality());
        step(5);
        // The text's regions are made on the printer object and clip the page: they need
        // no more of the text than the page shows. Set only now: a change of quality gives
        // the printer object a new context.
        const gdi::VisibleAreaGuard pageArea(objPrinter.hdc(), objPEGPrinter.hdc().visibleArea());
        const lumTwipsPerPixelType tpp{objPEGPrinter.TwipsPerPixelX(), objPEGPrinter.TwipsPerPixelY()};
        step(6);
        const printing::ScaleModeGuard keepScale(objPEGPrinter);
        objPEGPrinter.setScaleMode(1);
        step(7);
        TextPrinter printer(p_, *picGradient_, objPEGPrinter, objPrinter, rect, tpp);
        printer.printBackAndText();
        step(8);
        printer.Printer_Print3DText();
    });
}

// The printer object takes Picture1's font member by member, at the print's scale.
void lumText::usePrintingFont(toolkit::StdFont& font, float sngScaleFactorX) const
{
    const toolkit::StdFont& own = picture1_->Font();
    font.setBold(own.Bold());
    font.setCharset(own.Charset());
    font.setItalic(own.Italic());
    font.setName(own.Name());
    font.setSize(own.Size() * double(sngScaleFactorX));
    font.setStrikethrough(own.Strikethrough());
    font.setUnderline(own.Underline());
    font.setWeight(own.Weight());
}

} // namespace lumpack

#include "lumImage.h"

#include "LumpackLibrary.h"
#include "PictureView.h"
#include "runtime/VbNumber.h"
#include "toolkit/PictureBuffer.h"
#include "toolkit/Screen.h"
#include "toolkit/SharedPictures.h"

namespace lumpack {

namespace {

constexpr toolkit::OLE_COLOR kMaskKeyColor = 0x00F0F0F0;
constexpr toolkit::OLE_COLOR kDesignBackColor = 0x00FF0000;
constexpr int kStretch = 2;
constexpr int kOwnSize = 1;

double himetricToTwips(int32_t himetric) { return himetric * 1440.0 / 2540.0; }

bool sideways(int code) { return code == 1 || code == 3; }

} // namespace

lumImage::lumImage(QWidget* parent)
    : frame::ElementControl(errorRecord(), parent), picTemp_(new toolkit::PictureBuffer(this)),
      pegFXImage1_(new PictureView(this))
{
    frame::guarded(errorRecord(), "Initialize", "lumImage", [&](frame::Step& step) {
        setBackColor(kDesignBackColor);
        picTemp_->hide();
        step(2);
        pegFXImage1_->setGeometryTwips(0, 0, Width(), Height());
        pegFXImage1_->setSizeMode(kStretch);
        forwardChildInput();
    });
    emit Initialize();
}

lumImage::~lumImage() = default;

// In opaque mode the child covers the control and takes the mouse: its events are the
// control's, measured from the control's corner. Its key events stay with it.
void lumImage::forwardChildInput()
{
    const auto offset = [this](short b, short s, float x, float y, auto signal) {
        float cx = x + pegFXImage1_->Left(), cy = y + pegFXImage1_->Top();
        (this->*signal)(b, s, cx, cy);
    };
    connect(pegFXImage1_, &PictureView::mouseDown, this,
            [=](short b, short s, float x, float y) { offset(b, s, x, y, &lumImage::MouseDown); });
    connect(pegFXImage1_, &PictureView::mouseMove, this,
            [=](short b, short s, float x, float y) { offset(b, s, x, y, &lumImage::MouseMove); });
    connect(pegFXImage1_, &PictureView::mouseUp, this,
            [=](short b, short s, float x, float y) { offset(b, s, x, y, &lumImage::MouseUp); });
    connect(pegFXImage1_, &PictureView::clicked, this, &lumImage::Click);
    connect(pegFXImage1_, &PictureView::doubleClicked, this, &lumImage::DblClick);
}

// A resize by the host hands the new box to the child; our own resizes do not.
void lumImage::onResize()
{
    if (ownResize_)
        return;
    pegFXImage1_->setGeometryTwips(pegFXImage1_->Left(), pegFXImage1_->Top(), Width(), Height());
}

// Our own resizes run synchronously, also while the element is hidden, so a flag held
// around them is enough to keep them from the child.
void lumImage::resizeOwnBox(float width, float height)
{
    ownResize_ = true;
    try {
        setWidth(width);
        setHeight(height);
    } catch (...) {
        ownResize_ = false;
        throw;
    }
    ownResize_ = false;
}

void lumImage::setFilePath(const QString& strPath)
{
    frame::guarded(errorRecord(), "FilePath", "lumImage", [&](frame::Step&) {
        filePath_ = strPath;
        if (!filePath_.endsWith(QLatin1Char('/')))
            filePath_ += QLatin1Char('/');
    });
}

void lumImage::setFileName(const QString& strFileName)
{
    frame::guarded(errorRecord(), "FileName", "lumImage", [&](frame::Step& step) {
        fileName_ = strFileName;
        step(2);
        // A metafile shows see-through (below); said before the view takes it, so the view
        // never draws what the element draws itself.
        if (toolkit::isMetafileName(fullPath()))
            pegFXImage1_->setTransparent(true);
        pegFXImage1_->setFileName(fullPath());
        cachedType_.reset();
        step(4);
        if (!DrawToControlSize()) {
            const CurrentPicture picture = pegFXImage1_->currentPicture();
            resizeOwnBox(float(himetricToTwips(picture.Width)), float(himetricToTwips(picture.Height)));
        }
        step(5);
        if (ImageType() == 2) {
            pegFXImage1_->setTransparent(true);
            pegFXImage1_->setTransparentColor(kMaskKeyColor);
        } else if (!transparentFlag_) {
            pegFXImage1_->setTransparent(false);
        }
    });
}

short lumImage::RotationAngle() const
{
    switch (pegFXImage1_->quarterTurns()) {
    case 1: return 90;
    case 2: return 180;
    case 3: return 270;
    default: return 0;
    }
}

void lumImage::setRotationAngle(short intRotationAngle)
{
    int code = 0;
    switch (intRotationAngle) {
    case 0: code = 0; break;
    case 90: code = 1; break;
    case 180: code = 2; break;
    case 270: code = 3; break;
    default: return;
    }
    previousRotation_ = pegFXImage1_->quarterTurns();
    pegFXImage1_->setQuarterTurns(code);
    if (sideways(code) != sideways(previousRotation_)) {
        const int32_t w = vb::N(Width());
        setWidth(Height());
        setHeight(float(w));
    }
}

bool lumImage::TRANSPARENT() const { return pegFXImage1_->transparent(); }

void lumImage::setTRANSPARENT(bool blnTransparent)
{
    pegFXImage1_->setTransparent(blnTransparent);
    transparentFlag_ = blnTransparent;
}

uint lumImage::TransparentColor() const { return pegFXImage1_->transparentColor(); }
void lumImage::setTransparentColor(uint clrColor) { pegFXImage1_->setTransparentColor(clrColor); }

bool lumImage::DrawToControlSize() const { return pegFXImage1_->sizeMode() == kStretch; }

void lumImage::setDrawToControlSize(bool blnDrawToControlSize)
{
    pegFXImage1_->setSizeMode(blnDrawToControlSize ? kStretch : kOwnSize);
}

qint32 lumImage::ImageType()
{
    const QString path = fullPath();
    if (!cachedType_ || cachedType_->first != path)
        cachedType_ = {path, toolkit::sharedPicture(path)->Type};
    switch (cachedType_->second) {
    case toolkit::PictureType::None: return 0;
    case toolkit::PictureType::Metafile:
    case toolkit::PictureType::EnhancedMetafile: return 2;
    default: return 1;
    }
}

qint32 lumImage::hdc()
{
    if (pegFXImage1_->isHidden())
        return hDC().handle();
    pegFXImage1_->renderIfStale();
    return pegFXImage1_->hDC().handle();
}

// --- the print box in screen pixels ---
namespace {
int32_t toPixels(qint32 twips, float tpp) { return vb::N(twips / double(tpp)); }
qint32 toTwips(int32_t pixels, float tpp) { return vb::N(double(tpp) * pixels); }
} // namespace

qint32 lumImage::PrinterTop() const { return toTwips(ElementControl::PrinterTop(), toolkit::Screen::TwipsPerPixelY()); }
qint32 lumImage::PrinterHeight() const
{
    return toTwips(ElementControl::PrinterHeight(), toolkit::Screen::TwipsPerPixelY());
}
qint32 lumImage::PrinterLeft() const { return toTwips(ElementControl::PrinterLeft(), toolkit::Screen::TwipsPerPixelX()); }
qint32 lumImage::PrinterWidth() const
{
    return toTwips(ElementControl::PrinterWidth(), toolkit::Screen::TwipsPerPixelX());
}
void lumImage::setPrinterTop(qint32 v) { ElementControl::setPrinterTop(toPixels(v, toolkit::Screen::TwipsPerPixelY())); }
void lumImage::setPrinterHeight(qint32 v)
{
    ElementControl::setPrinterHeight(toPixels(v, toolkit::Screen::TwipsPerPixelY()));
}
void lumImage::setPrinterLeft(qint32 v) { ElementControl::setPrinterLeft(toPixels(v, toolkit::Screen::TwipsPerPixelX())); }
void lumImage::setPrinterWidth(qint32 v)
{
    ElementControl::setPrinterWidth(toPixels(v, toolkit::Screen::TwipsPerPixelX()));
}

// TwipLeft is the position in twips when the face is measured in twips, else 0; the
// position in screen pixels follows the same rule.
int32_t lumImage::PixelLeft() const { return TwipLeft() == 0 ? 0 : vb::N(Left() / toolkit::Screen::TwipsPerPixelX()); }
int32_t lumImage::PixelTop() const { return TwipTop() == 0 ? 0 : vb::N(Top() / toolkit::Screen::TwipsPerPixelY()); }

void lumImage::paint()
{
    frame::guarded(errorRecord(), "Refresh", "lumImage", [&](frame::Step& step) {
        setBorderStyle(0);
        Cls();
        step(3);
        const bool seeThrough = pegFXImage1_->transparent();
        const toolkit::OLE_COLOR key = pegFXImage1_->transparentColor();
        if (seeThrough) {
            setBackStyle(0);
            setMaskColor(key);
            pegFXImage1_->setBackColor(key);
            pegFXImage1_->hide();
        } else {
            pegFXImage1_->show();
            setBackStyle(1);
        }
        step(4);
        // The view measures in whole pixels; the box keeps the twips it was given while they
        // show as the view's size, so a refresh never moves a stored size to the pixel grid.
        using toolkit::Screen;
        if (Screen::twipsToPixelsX(Width()) != Screen::twipsToPixelsX(pegFXImage1_->Width())
            || Screen::twipsToPixelsY(Height()) != Screen::twipsToPixelsY(pegFXImage1_->Height()))
            resizeOwnBox(pegFXImage1_->Width(), pegFXImage1_->Height());
        step(6);
        pegFXImage1_->setFileName(fullPath());
        if (!pegFXImage1_->transparent()) {
            pegFXImage1_->renderIfStale();
            return;
        }
        step(9);
        const CurrentPicture picture = pegFXImage1_->currentPicture();
        const gdi::Color keyColor = toolkit::translateColor(key);
        picTemp_->setBackColor(key);
        picTemp_->setWidth(Width());
        picTemp_->setHeight(Height());
        const QRect box(0, 0, picTemp_->Image().width(), picTemp_->Image().height());
        step(10);
        picture.draw(picTemp_->hDC(), box, keyColor);
        step(11);
        setMaskPicture(picTemp_->Image());
        step(12);
        // The mask's picture is the drawing: the picture is drawn once and copied as it would
        // draw here (a metafile only its own marks).
        hDC().drawImage(box, picTemp_->Image(), box,
                        picture.isMetafile() ? std::optional<gdi::Color>(keyColor) : std::nullopt);
        update();
    });
}

} // namespace lumpack

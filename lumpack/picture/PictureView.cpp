#include "PictureView.h"

#include "SharedPictures.h"

#include <QTransform>

#include <cmath>

#include "metafile/MetafilePicture.h"
#include "metafile/MetafilePlayer.h"
#include "runtime/RuntimeError.h"
#include "toolkit/Screen.h"

namespace lumpack {

namespace {

QImage turned(const QImage& image, int quarterTurns)
{
    if (image.isNull() || quarterTurns == 0)
        return image;
    // Qt turns clockwise for positive angles on a y-down image; ours go the other way.
    return image.transformed(QTransform().rotate(-90.0 * quarterTurns));
}

int twipsToPixels(double himetric, bool horizontal)
{
    const double twips = himetric * 1440.0 / 2540.0;
    return horizontal ? toolkit::Screen::twipsToPixelsX(twips) : toolkit::Screen::twipsToPixelsY(twips);
}

// The pixels of target that drawing on dc can change: those on its image, in its visible area
// and inside its clip.
QRect showingPart(const gdi::Dc& dc, const QRect& target)
{
    QRect shows = target & (dc.image() ? dc.image()->rect() : QRect());
    if (dc.visibleArea())
        shows &= *dc.visibleArea();
    if (const std::optional<gdi::Region> clip = dc.clipRegion()) {
        const gdi::Rect box = clip->box();
        shows &= QRect(QPoint(box.Left, box.Top), QPoint(box.Right - 1, box.Bottom - 1));
    }
    return shows;
}

} // namespace

bool CurrentPicture::draw(gdi::Dc& dc, const QRect& target, gdi::Color background) const
{
    if (isEmpty() || target.isEmpty())
        return true;
    if (!isMetafile()) {
        dc.drawImage(target, image, image.rect());
        return true;
    }
    // Rendered at the target's own size, so vectors are drawn at the device's resolution.
    // A target past the measure's frame (an element far larger than its button, printed at the
    // page's resolution) is rendered only where it can show, so memory follows what shows; a
    // smaller one is rendered whole, its shapes never cut at the edge of what shows. A
    // rendering that cannot be made fails as the safety stop does.
    const QRect shows = showingPart(dc, target);
    if (shows.isEmpty())
        return true;
    const bool large = qint64(target.width()) * target.height() > qint64(metafile::kMeasureSide) * metafile::kMeasureSide;
    const QRect part = large ? shows : target;
    bool whole = true;
    const QImage rendered = metafile::renderPart(metafile, target.size(), quarterTurns, part.translated(-target.topLeft()),
                                                 background, &whole);
    if (whole)
        dc.drawImage(part, rendered, rendered.rect(), background);
    return whole;
}

PictureView::PictureView(QWidget* parent)
    : toolkit::ControlSurface(parent), picture_(std::make_shared<const toolkit::StdPicture>())
{
    setBackColor(0x00FFFFFF);
}

PictureView::~PictureView() = default;

void PictureView::setFileName(const QString& path)
{
    std::shared_ptr<const toolkit::StdPicture> loaded;
    try {
        loaded = sharedPicture(path);
    } catch (const vb::Error&) {
        loaded = std::make_shared<const toolkit::StdPicture>();
    }
    if (loaded != picture_) {
        picture_ = std::move(loaded);
        turned_ = turned(picture_->image, quarterTurns_);
    }
    // At its own size the view takes the size of each picture it loads, which its owner's
    // refresh then gives the element; a later resize by the owner still holds until the next load.
    const CurrentPicture shown = currentPicture();
    if (sizeMode_ == 1 && !shown.isEmpty())
        setSizeTwips(toolkit::Screen::pixelsToTwipsX(twipsToPixels(shown.Width, true)),
                     toolkit::Screen::pixelsToTwipsY(twipsToPixels(shown.Height, false)));
    render();
}

CurrentPicture PictureView::currentPicture() const
{
    CurrentPicture current;
    current.Type = picture_->Type == toolkit::PictureType::EnhancedMetafile ? toolkit::PictureType::None : picture_->Type;
    if (current.isEmpty())
        return current;
    const bool sideways = quarterTurns_ % 2 != 0;
    current.Width = sideways ? picture_->Height : picture_->Width;
    current.Height = sideways ? picture_->Width : picture_->Height;
    current.quarterTurns = quarterTurns_;
    if (current.isMetafile())
        current.metafile = metafile::metafileOf(*picture_);
    else
        current.image = turned_;
    return current;
}

void PictureView::setQuarterTurns(int code)
{
    quarterTurns_ = code & 3;
    turned_ = turned(picture_->image, quarterTurns_);
    render();
}

void PictureView::setSizeMode(int mode)
{
    sizeMode_ = mode;
    render();
}

void PictureView::setGeometryTwips(float left, float top, float width, float height)
{
    move(toolkit::Screen::twipsToPixelsX(left), toolkit::Screen::twipsToPixelsY(top));
    setSizeTwips(width, height);
    render();
}

float PictureView::Left() const { return toolkit::Screen::pixelsToTwipsX(x()); }
float PictureView::Top() const { return toolkit::Screen::pixelsToTwipsY(y()); }

void PictureView::onResize() { render(); }

// The shown picture: the back colour, and over it the picture stretched to the box or at its
// own size from the top-left corner.
void PictureView::render()
{
    Cls();
    const CurrentPicture current = currentPicture();
    if (current.isEmpty())
        return;
    const QRect box = sizeMode_ == 2 ? rect()
                                     : QRect(0, 0, twipsToPixels(current.Width, true), twipsToPixels(current.Height, false));
    current.draw(hDC(), box, toolkit::translateColor(BackColor()));
    update();
}

} // namespace lumpack

#include "PictureView.h"

#include <cmath>

#include "metafile/MetafilePicture.h"
#include "metafile/MetafilePlayer.h"
#include "runtime/RuntimeError.h"
#include "toolkit/Screen.h"
#include "toolkit/SharedPictures.h"

namespace lumpack {

namespace {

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
        loaded = toolkit::sharedPicture(path);
    } catch (const vb::Error&) {
        loaded = std::make_shared<const toolkit::StdPicture>();
    }
    if (loaded == picture_)
        return;
    picture_ = std::move(loaded);
    turned_.reset();
    // At its own size the view takes the size of each picture it loads, which its owner's
    // refresh then gives the element; a later resize by the owner still holds until the next load.
    const CurrentPicture shown = currentPicture();
    if (sizeMode_ == 1 && !shown.isEmpty())
        setSizeTwips(toolkit::Screen::pixelsToTwipsX(twipsToPixels(shown.Width, true)),
                     toolkit::Screen::pixelsToTwipsY(twipsToPixels(shown.Height, false)));
    changed();
}

const QImage& PictureView::turnedImage() const
{
    if (!turned_)
        turned_ = toolkit::sharedTurnedImage(picture_, quarterTurns_);
    return *turned_;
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
        current.image = turnedImage();
    return current;
}

void PictureView::setQuarterTurns(int code)
{
    if ((code & 3) == quarterTurns_)
        return;
    quarterTurns_ = code & 3;
    turned_.reset();
    changed();
}

void PictureView::setTransparent(bool on)
{
    transparent_ = on;
    changed();
}

void PictureView::setBackColor(toolkit::OLE_COLOR color)
{
    ControlSurface::setBackColor(color);
    stale_ = true;
}

void PictureView::setSizeMode(int mode)
{
    sizeMode_ = mode;
    changed();
}

void PictureView::setGeometryTwips(float left, float top, float width, float height)
{
    move(toolkit::Screen::twipsToPixelsX(left), toolkit::Screen::twipsToPixelsY(top));
    setSizeTwips(width, height);
    changed();
}

float PictureView::Left() const { return toolkit::Screen::pixelsToTwipsX(x()); }
float PictureView::Top() const { return toolkit::Screen::pixelsToTwipsY(y()); }

void PictureView::onResize() { changed(); }

void PictureView::changed()
{
    stale_ = true;
    if (isVisibleTo(window()))
        renderIfStale();
}

void PictureView::renderIfStale()
{
    if (stale_ && !transparent_)
        render();
}

// The shown picture: the back colour, and over it the picture stretched to the box or at its
// own size from the top-left corner.
void PictureView::render()
{
    stale_ = false;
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

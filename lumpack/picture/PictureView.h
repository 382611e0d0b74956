#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

#include "gdi/Dc.h"
#include "metafile/Metafile.h"
#include "toolkit/ControlSurface.h"
#include "toolkit/PictureLoader.h"

namespace lumpack {

// A picture as the imaging child hands it out: turned as it shows it, its size in HIMETRIC
// (sideways pictures have width and height swapped).
struct CurrentPicture {
    toolkit::PictureType Type = toolkit::PictureType::None;
    int32_t Width = 0;
    int32_t Height = 0;
    QImage image;                                 // rasters, turned
    const metafile::Metafile* metafile = nullptr; // metafiles
    int quarterTurns = 0;

    bool isEmpty() const { return Type == toolkit::PictureType::None; }
    bool isMetafile() const { return Type == toolkit::PictureType::Metafile; }
    // The whole picture stretched into target (pixels of dc), through dc's clip. A metafile
    // draws only its own marks: what it leaves unpainted keeps the colour it had.
    // False when a metafile reached the play budget's safety stop, or its rendering could not be
    // made: nothing is drawn then.
    bool draw(gdi::Dc& dc, const QRect& target, gdi::Color background) const;
};

// The imaging child of the picture element: loads a picture file, turns it by quarter turns
// (1 = a quarter turn counter-clockwise), shows it stretched to its box (size mode 2) or at
// its own size (size mode 1), keeps a see-through colour for its owner, and raises its
// user's mouse input. It renders when something changes while it shows on its window, and
// otherwise when its owner asks (renderIfStale), never while painting: a view that is hidden,
// or whose element is, draws nothing while its file, size and turn are set, and a see-through
// view never draws, as its owner draws the picture.
class PictureView : public toolkit::ControlSurface {
    Q_OBJECT

public:
    explicit PictureView(QWidget* parent = nullptr);
    ~PictureView() override;

    // Loads the file; one that cannot be loaded leaves no picture (the picture loader is
    // where its error is reported). The file as it was when last loaded is not read again.
    void setFileName(const QString& path);
    // The picture as shown; a raster's turned copy is made here when first needed.
    CurrentPicture currentPicture() const;
    // Draws the shown picture when something changed since it was last drawn.
    void renderIfStale();
    // Clears the view to the colour; it draws again when next it shows or is asked to.
    void setBackColor(toolkit::OLE_COLOR color);

    int quarterTurns() const { return quarterTurns_; }
    void setQuarterTurns(int code);
    bool transparent() const { return transparent_; }
    void setTransparent(bool on);
    toolkit::OLE_COLOR transparentColor() const { return transparentColor_; }
    void setTransparentColor(toolkit::OLE_COLOR color) { transparentColor_ = color; }
    int sizeMode() const { return sizeMode_; }
    void setSizeMode(int mode);

    // Place and size in twips of the owner.
    void setGeometryTwips(float left, float top, float width, float height);
    float Left() const;
    float Top() const;

signals:
    void mouseDown(short Button, short Shift, float x, float y);
    void mouseMove(short Button, short Shift, float x, float y);
    void mouseUp(short Button, short Shift, float x, float y);
    void clicked();
    void doubleClicked();

protected:
    void onResize() override;
    void onMouseDown(short Button, short Shift, float x, float y) override { emit mouseDown(Button, Shift, x, y); }
    void onMouseMove(short Button, short Shift, float x, float y) override { emit mouseMove(Button, Shift, x, y); }
    void onMouseUp(short Button, short Shift, float x, float y) override { emit mouseUp(Button, Shift, x, y); }
    void onClick() override { emit clicked(); }
    void onDblClick() override { emit doubleClicked(); }

private:
    // Something the view shows changed: drawn now when the view shows on its window.
    void changed();
    void render();
    const QImage& turnedImage() const;

    std::shared_ptr<const toolkit::StdPicture> picture_; // as decoded, shared (never null)
    // The raster turned by quarterTurns_, shared with every view of the same picture and turn;
    // null until first needed.
    mutable std::shared_ptr<const QImage> turned_;
    bool stale_ = true;
    int quarterTurns_ = 0;
    bool transparent_ = false;
    toolkit::OLE_COLOR transparentColor_ = 0x00FFFFFF;
    int sizeMode_ = 2;
};

} // namespace lumpack

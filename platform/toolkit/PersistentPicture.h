#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <optional>

#include "EllipseRings.h"
#include "OleColor.h"
#include "gdi/Dc.h"

namespace toolkit {

class StdFont;

// The picture behind a control surface or a picture buffer: an RGB32 image that keeps
// whatever is drawn on it, through its device context or through the drawing members, and
// is shown from there. Setting the back colour clears to it; clearing puts the background
// picture (if any) back over the back colour.
class PersistentPicture {
public:
    PersistentPicture(QSize size, OLE_COLOR backColor);
    PersistentPicture(const PersistentPicture&) = delete;
    PersistentPicture& operator=(const PersistentPicture&) = delete;
    ~PersistentPicture();

    gdi::Dc& dc() { return *dc_; }
    const QImage& image() const { return image_; }
    QSize size() const { return image_.size(); }

    OLE_COLOR backColor() const { return backColor_; }
    void setBackColor(OLE_COLOR color);
    void clear();
    const QImage& background() const { return background_; }
    void setBackground(const QImage& picture);

    // Follows a new size; what was drawn stays where it still fits, the rest is back colour.
    void resize(QSize size);
    // Selects the font into the device context at the screen's resolution.
    void selectFont(const StdFont& font);

    // The graphics members, in pixels of this picture, through the clip selected into the
    // device context. A line leaves out its end point; a box outline covers both corners.
    void line(QPointF from, QPointF to, OLE_COLOR color, int width);
    void box(QPointF corner1, QPointF corner2, OLE_COLOR color, int width,
             std::optional<OLE_COLOR> fill = std::nullopt);
    void ellipse(const EllipseOutline& outline, OLE_COLOR color, int width,
                 std::optional<OLE_COLOR> fill = std::nullopt);
    // Draws picture (its source part) stretched into target, through the clip; a null
    // source means the whole picture.
    void paintPicture(const QImage& picture, const QRectF& target, const QRectF& source = {});

private:
    QImage image_;
    std::unique_ptr<gdi::Dc> dc_;
    OLE_COLOR backColor_;
    QImage background_;
};

} // namespace toolkit

#pragma once

#include <QEvent>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include <exception>
#include <optional>

#include "ControlInput.h"
#include "OleColor.h"
#include "PersistentPicture.h"

class QPainter;

namespace toolkit {

class StdFont;

// The surface an element control is built on: a widget that shows a persistent picture.
// Rendering happens only when the control's own code asks for it (drawing on `hDC` or
// through the members below); paintEvent only shows the picture and cannot fail.
//
// See-through back style (BackStyle 0): the surface shows exactly the pixels where the
// MaskPicture differs from the MaskColor, plus the area of any shown child PictureBuffer,
// and the container everywhere else. Input reaches the control only there. The area is
// taken when MaskPicture is set; drawing afterwards does not change it. An empty (or
// all-key) mask picture leaves nothing visible and nothing to click.
//
// Lengths in twips unless a member says pixels; the surface's own scale is twips.
class ControlSurface : public QWidget, public InputHooks {
    Q_OBJECT

public:
    explicit ControlSurface(QWidget* parent = nullptr);
    ~ControlSurface() override;

    // --- persistent picture ---
    gdi::Dc& hDC() { return picture_.dc(); }
    const QImage& Image() const { return picture_.image(); }
    void Cls();
    OLE_COLOR BackColor() const { return picture_.backColor(); }
    void setBackColor(OLE_COLOR color); // clears the picture to the colour
    // 0 none, 1 fixed single (a one-pixel frame drawn over the picture's edge when shown).
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    StdFont& Font() { return *font_; }
    const StdFont& Font() const { return *font_; }
    // "Set Font = font": takes the font's values; the surface keeps its own object.
    void assignFont(const StdFont& font);

    // --- size in twips (the widget follows, the picture at once, even while hidden) ---
    float Width() const;
    float Height() const;
    void setWidth(float twips);
    void setHeight(float twips);
    void setSizeTwips(float width, float height);
    float ScaleWidth() const;
    float ScaleHeight() const;

    // Draws picture at (x, y) in twips, at its own size or stretched to width x height, from
    // its source part when given (twips of the picture at the screen's scale), through the
    // clip of hDC.
    void PaintPicture(const QImage& picture, float x, float y, std::optional<float> width = std::nullopt,
                      std::optional<float> height = std::nullopt, std::optional<float> sourceX = std::nullopt,
                      std::optional<float> sourceY = std::nullopt, std::optional<float> sourceWidth = std::nullopt,
                      std::optional<float> sourceHeight = std::nullopt);

    // --- see-through back style ---
    int BackStyle() const { return backStyle_; } // 0 see-through, 1 opaque (default)
    void setBackStyle(int style);
    OLE_COLOR MaskColor() const { return maskColor_; }
    void setMaskColor(OLE_COLOR color);
    const QImage& MaskPicture() const { return maskPicture_; }
    void setMaskPicture(const QImage& picture);
    // The pixels the surface shows and takes input on (the whole surface when opaque).
    QRegion visibleArea() const;
    // Draws the surface's own picture through painter (surface pixels), its frame included,
    // without its children. The paint event draws this and nothing else.
    void drawPicture(QPainter& painter) const;

    // --- input forwarded by a shown child buffer, as the control's own (surface pixels) ---
    void forwardMouseEvent(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                           Qt::KeyboardModifiers modifiers, QPointF surfacePixels);
    void forwardKeyEvent(const QKeyEvent& event);
    // A child buffer was shown, hidden, moved or resized: the visible area follows.
    void childBufferChanged();

protected:
    // Runs after the picture has taken a new size (from setWidth/setHeight or a resize).
    virtual void onResize();
    // Runs when the surface is shown.
    virtual void onShow();
    // A hook or a translation threw inside an event handler; nothing may leave the handler.
    // The default writes a warning; the element frame records and reports it.
    virtual void onEventFailure(std::exception_ptr failure);

    void paintEvent(QPaintEvent* event) final;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // A right press reaches the host as a press of button 2, which shows the host's own menu;
    // the surface never hands the press on to its containers as a request for theirs.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    template <typename F>
    void guarded(F&& action);
    void followWidgetSize();
    void applyMask();

    PersistentPicture picture_;
    StdFont* font_;
    InputTranslator input_;
    int borderStyle_ = 0;
    int backStyle_ = 1;
    OLE_COLOR maskColor_ = 0x00F0F0F0;
    QImage maskPicture_;
    QRegion maskArea_;
    std::optional<OLE_COLOR> maskAreaKey_; // the mask colour maskArea_ was worked out with
    // The mask last handed to the widget (none while the back is opaque), so that an unchanged
    // one is not set again.
    std::optional<QRegion> shownMask_;
};

} // namespace toolkit

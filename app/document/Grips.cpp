/*
 * Draws the selection: eight grips around the selected element and a dotted rectangle that inverts
 * what it covers. Places are worked out both in twips, which the widgets remember, and in pixels
 * from the element's rounded edges, which decide where they appear. On the document side, Move
 * leads to ShowGrips, which places and raises the grips, refreshes their pointers and then shows
 * the focus rectangle. Those commands do nothing while no form is set, except that the aspect lock
 * is still stored.
 */
#include "Grips.h"

#include "Element.h"
#include "clsButton.h"
#include "frmButton.h"

#include "runtime/VbNumber.h"
#include "toolkit/DragController.h"
#include "toolkit/Screen.h"

#include <QPainter>

#include <cmath>

namespace qly {

namespace {

using toolkit::Screen;

// The pointers the grips are given at first: 8 and 6 the diagonals, 7 up-down, 9 left-right.
constexpr std::array<int, kGripCount> kDesignPointers{8, 7, 6, 9, 8, 7, 6, 9};

// A widget's pixel box from a box in twips: both edges on their nearest pixel, so boxes
// that touch in twips touch on the screen.
QRect pixelBox(float left, float top, float width, float height)
{
    // The size is the distance between two rounded edges, not a rounded width. At 15 twips a
    // pixel, left 20 and width 20 give edges 1 and 3, so 2 pixels, where the width alone would
    // round to 1. The sums are made in double so that adding two floats loses no precision before
    // rounding.
    const int x = Screen::twipsToPixelsX(left);
    const int y = Screen::twipsToPixelsY(top);
    return QRect(x, y, Screen::twipsToPixelsX(double(left) + width) - x, Screen::twipsToPixelsY(double(top) + height) - y);
}

} // namespace

std::array<TwipPoint, kGripCount> gripPlaces(const TwipBox& e)
{
    // Half the grip is taken off so that its middle, not its left edge, meets the middle of the
    // side: left 1000 and width 600 give 1255, and the grip spans 1255 to 1345 around 1300.
    const float halfWidth = e.Left + e.Width / 2 - kGripSize / 2;
    const float halfHeight = e.Top + e.Height / 2 - kGripSize / 2;
    const float left = e.Left - kGripSize;
    const float top = e.Top - kGripSize;
    const float right = e.Left + e.Width;
    const float bottom = e.Top + e.Height;
    return {{{left, top}, {halfWidth, top}, {right, top}, {right, halfHeight}, {right, bottom}, {halfWidth, bottom},
             {left, bottom}, {left, halfHeight}}};
}

std::array<QPoint, kGripCount> gripPixelPlaces(const QRect& e, int g)
{
    const int left = e.x() - g;
    const int top = e.y() - g;
    // The first pixel past the element; QRect::right() would be one less and make the grip overlap
    // it.
    const int right = e.x() + e.width();
    const int bottom = e.y() + e.height();
    // floor keeps the rounding in one direction when the element is smaller than the grip: width 3
    // and grip 6 give -1.5, hence -2, where integer division would give -1.
    const int middleX = e.x() + int(std::floor((e.width() - g) / 2.0));
    const int middleY = e.y() + int(std::floor((e.height() - g) / 2.0));
    return {{{left, top}, {middleX, top}, {right, top}, {right, middleY}, {right, bottom}, {middleX, bottom},
             {left, bottom}, {left, middleY}}};
}

TwipBox focusRectangleBox(const TwipBox& e)
{
    // The added width makes up for the shifted left edge: left 300 and width 600 become 285 and
    // 615, which still end at 900.
    return {e.Left - 15, e.Top - 15, e.Width + 15, e.Height + 15};
}

int gripPointer(int index, bool lockAspectRatio)
{
    // Numbered clockwise from the top-left corner, the odd grips are the sides: 1 top, 3 right, 5
    // bottom, 7 left.
    const bool edge = index % 2 == 1;
    return edge && lockAspectRatio ? 0 : kDesignPointers.at(std::size_t(index));
}

// ---- Grip ----

Grip::Grip(int index, QWidget* container) : QWidget(container), index_(index), pointer_(kDesignPointers.at(index))
{
    // paintEvent fills the whole widget, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(toolkit::cursorShapeForPointer(pointer_));
    setGeometry(pixelBox(0, 0, kGripSize, kGripSize));
    hide();
}

void Grip::Move(float left, float top)
{
    place_ = {left, top};
    setGeometry(pixelBox(left, top, kGripSize, kGripSize));
}

void Grip::Move(float left, float top, QPoint pixel)
{
    // The twip place is kept as given, even where the pixel differs from its rounding; Left and
    // Top report the twips.
    place_ = {left, top};
    move(pixel);
}

void Grip::Drag(int action)
{
    toolkit::DragController::instance().Drag(this, action);
}

void Grip::setMousePointer(int pointer)
{
    pointer_ = pointer;
    // Without a cursor of its own the grip shows its parent's.
    if (pointer == 0)
        unsetCursor();
    else
        setCursor(toolkit::cursorShapeForPointer(pointer));
}

void Grip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

GripArray::GripArray(QWidget* container)
{
    // The container is the Qt parent and deletes the grips; the QPointers here then turn null,
    // which operator() checks.
    for (int i = LBound(); i <= UBound(); ++i)
        grips_.at(std::size_t(i)) = new Grip(i, container);
}

Grip& GripArray::operator()(int index) const
{
    vb::checkSubscript(index, LBound(), UBound());
    Grip* grip = grips_.at(std::size_t(index));
    if (!grip)
        vb::raise(vb::kObjectRequired);
    return *grip;
}

// ---- FocusRectangle ----

FocusRectangle::FocusRectangle(QWidget* container) : QWidget(container)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void FocusRectangle::setLeft(float twips)
{
    // Each setter places the widget again from all four twip values, which discards an earlier
    // alignTo. Set the whole box first and align last.
    box_.Left = twips;
    place();
}

void FocusRectangle::setTop(float twips)
{
    box_.Top = twips;
    place();
}

void FocusRectangle::setWidth(float twips)
{
    box_.Width = twips;
    place();
}

void FocusRectangle::setHeight(float twips)
{
    box_.Height = twips;
    place();
}

void FocusRectangle::alignTo(const QRect& elementPixels)
{
    QRect box = geometry();
    // QRect's right and bottom are inclusive, hence the -1: an element at x 10 with width 40 ends
    // on pixel 49. The left and top edges stay where place() put them.
    box.setRight(elementPixels.x() + elementPixels.width() - 1);
    box.setBottom(elementPixels.y() + elementPixels.height() - 1);
    setGeometry(box);
}

void FocusRectangle::place()
{
    setGeometry(pixelBox(box_.Left, box_.Top, box_.Width, box_.Height));
}

void FocusRectangle::paintEvent(QPaintEvent*)
{
    if (width() < 1 || height() < 1)
        return;
    QPainter painter(this);
    // This operation ignores the pen's colour and inverts the pixels under each dot.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // The pen runs along the middle of the outer pixels, so on a scaled screen, where the
    // widget may start between two device pixels, its top and left lines stay inside it.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

// ---- the document's grip commands ----

void clsButton::Move(float sngLeft, float sngTop)
{
    guarded(QStringLiteral("Move"), [&](int32_t& line) {
        if (!SelectedControl_ || !Form_)
            return;
        SelectedControl_->Move(sngLeft, sngTop);
        line = 3;
        // Reached only when the element's move raised nothing, so a failed move does not mark the
        // document changed here.
        IsDirty_ = true;
        line = 4;
        ShowGrips();
    });
}

void clsButton::ShowGrips()
{
    guarded(QStringLiteral("ShowGrips"), [&](int32_t& line) {
        if (!SelectedControl_ || !Form_)
            return;
        line = 2;
        // Read back from the element, so the grips follow the place it really has, not the one
        // asked for.
        const TwipBox box{SelectedControl_->Left(), SelectedControl_->Top(), SelectedControl_->Width(),
                          SelectedControl_->Height()};
        const auto places = gripPlaces(box);
        const auto pixels = gripPixelPlaces(Screen::pixelBox(box.Left, box.Top, box.Width, box.Height),
                                            Screen::twipsToPixelsX(kGripSize));
        // Both arrays use the same clockwise order, so one index picks the twip place and the
        // pixel of the same grip.
        for (std::size_t i = 0; i < kGripCount; ++i)
            Form_->picResize(int(i)).Move(places.at(i).Left, places.at(i).Top, pixels.at(i));
        line = 3;
        for (int i = GripArray::LBound(); i <= GripArray::UBound(); ++i) {
            Form_->picResize(i).setVisible(true);
            Form_->picResize(i).raise();
        }
        line = 4;
        // Repeated at each showing because a lock set while there was no form could not reach the
        // grips then.
        SetResizingMousePointers();
        line = 5;
        // Raised after the grips, the rectangle lies above them, but it lets mouse events through,
        // so they can still be grabbed.
        ShowFocusRectangle();
    });
}

void clsButton::HideGrips()
{
    guarded(QStringLiteral("HideGrips"), [&](int32_t&) {
        if (!Form_)
            return;
        // The focus rectangle stays as it is; HideFocusRectangle hides it separately.
        for (int i = GripArray::LBound(); i <= GripArray::UBound(); ++i)
            Form_->picResize(i).setVisible(false);
    });
}

void clsButton::ShowFocusRectangle()
{
    guarded(QStringLiteral("ShowFocusRectangle"), [&](int32_t& line) {
        if (!SelectedControl_ || !Form_)
            return;
        line = 2;
        const TwipBox box = focusRectangleBox({SelectedControl_->Left(), SelectedControl_->Top(),
                                               SelectedControl_->Width(), SelectedControl_->Height()});
        FocusRectangle& rectangle = Form_->shpFocusRect;
        rectangle.setLeft(box.Left);
        rectangle.setTop(box.Top);
        rectangle.setWidth(box.Width);
        rectangle.setHeight(box.Height);
        // Must follow the four setters. Twip rounding alone could leave the right or bottom edge a
        // pixel off the element's.
        rectangle.alignTo(Screen::pixelBox(SelectedControl_->Left(), SelectedControl_->Top(),
                                           SelectedControl_->Width(), SelectedControl_->Height()));
        line = 3;
        rectangle.setVisible(true);
        rectangle.raise();
    });
}

void clsButton::HideFocusRectangle()
{
    guarded(QStringLiteral("HideFocusRectangle"), [&](int32_t&) {
        if (Form_)
            Form_->shpFocusRect.setVisible(false);
    });
}

void clsButton::setLockAspectRatio(bool blnLock)
{
    guarded(QStringLiteral("LockAspectRatio:Let"), [&](int32_t& line) {
        // Stored first, since SetResizingMousePointers reads the field.
        LockAspectRatio_ = blnLock;
        line = 2;
        SetResizingMousePointers();
    });
}

void clsButton::SetResizingMousePointers()
{
    guarded(QStringLiteral("SetResizingMousePointers"), [&](int32_t&) {
        if (!Form_)
            return;
        // Only the sides depend on the lock; the corners keep the pointers their constructor gave
        // them.
        for (int i : {1, 3, 5, 7})
            Form_->picResize(i).setMousePointer(gripPointer(i, LockAspectRatio_));
    });
}

} // namespace qly

#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

namespace qly {

// A place or box on the document window in twips; the widgets are placed from it.
struct TwipPoint {
    float Left = 0;
    float Top = 0;
    bool operator==(const TwipPoint&) const = default;
};

struct TwipBox {
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
    bool operator==(const TwipBox&) const = default;
};

inline constexpr float kGripSize = 90;
inline constexpr int kGripCount = 8;

// Where the eight grips go around an element's box, numbered clockwise from the top-left
// corner; each touches the box from outside, the middle ones centred on their edge (an odd
// length gives a half-twip place).
std::array<TwipPoint, kGripCount> gripPlaces(const TwipBox& element);

// The focus rectangle: 15 twips left of and above the box, its right and bottom edges on
// the box's own.
TwipBox focusRectangleBox(const TwipBox& element);

// The grips' pixels around an element's pixels (its widget's own rounded edges), in the
// order of gripPlaces, so the grips touch the element on screen wherever it stands.
std::array<QPoint, kGripCount> gripPixelPlaces(const QRect& element, int gripPixels);

// The mouse-pointer code of a grip: the corners keep their diagonal pointers; the edge
// grips show the default pointer while the aspect ratio is locked, since they cannot be
// dragged then.
int gripPointer(int index, bool lockAspectRatio);

// One grip: a black, borderless 90 x 90 twip box whose place is held in twips.
class Grip : public QWidget {
    Q_OBJECT

public:
    Grip(int index, QWidget* container);

    int Index() const { return index_; }
    float Left() const { return place_.Left; }
    float Top() const { return place_.Top; }
    float Width() const { return kGripSize; }
    float Height() const { return kGripSize; }
    // Moves the grip; its size stays. The widget goes to the nearest pixel, or to pixel
    // when given (a place derived from the element's own edges).
    void Move(float left, float top);
    void Move(float left, float top, QPoint pixel);
    // 1 begins dragging the grip, 2 ends it.
    void Drag(int action);
    int MousePointer() const { return pointer_; }
    void setMousePointer(int pointer);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int index_;
    TwipPoint place_;
    int pointer_;
};

// The window's grips, members 0 to 7. The widgets belong to their container.
class GripArray {
public:
    explicit GripArray(QWidget* container);
    static constexpr int LBound() { return 0; }
    static constexpr int UBound() { return kGripCount - 1; }
    Grip& operator()(int index) const;

private:
    std::array<QPointer<Grip>, kGripCount> grips_;
};

// The dotted rectangle around the selection, drawn inverting what lies below; it takes no
// mouse input.
class FocusRectangle : public QWidget {
    Q_OBJECT

public:
    explicit FocusRectangle(QWidget* container);

    const TwipBox& box() const { return box_; }
    void setLeft(float twips);
    void setTop(float twips);
    void setWidth(float twips);
    void setHeight(float twips);
    // Ends the right and bottom edges on the element's own pixels.
    void alignTo(const QRect& elementPixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    TwipBox box_;
};

} // namespace qly

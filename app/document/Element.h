#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace qly {

// The four kinds of element; the code also orders the clipboard, undo and file sections.
enum ElementKind : int32_t { kPicture = 1, kShape = 2, kText = 3, kArtText = 4 };

// The ProgID of the control class of a kind.
QString progIdOf(ElementKind kind);
// The class name of a kind ("lumImage", "lumShape", "lumText", "lumCurvix").
QString classNameOf(ElementKind kind);

// One element control as its document window holds it: the control created by ProgID, its
// kind and index in its array, and typed access to the members the program uses, which
// are all reached by name through the object layer (the control keeps its own box in
// twips).
//
// An Element lives as a child of its control, so it ends with the control; hold it in a
// QPointer wherever the control may be unloaded meanwhile.
class Element : public QObject {
    Q_OBJECT

public:
    // Creates the control of the kind on container (error 429 when it cannot be created).
    static Element* create(ElementKind kind, int16_t index, QWidget* container);
    // The element an object stands for: the object itself when it is an Element, else the
    // Element of an element control (made, with index -1, for a control that has none
    // yet); null for anything else.
    static Element* of(QObject* object);

    ElementKind kind() const { return kind_; }
    QString className() const { return classNameOf(kind_); }
    int16_t Index() const { return index_; }
    QWidget* control() const { return control_; }

    float Left() const;
    float Top() const;
    float Width() const;
    float Height() const;
    void setLeft(float twips);
    void setTop(float twips);
    void setWidth(float twips);
    void setHeight(float twips);
    void Move(float left, float top, std::optional<float> width = std::nullopt,
              std::optional<float> height = std::nullopt);
    bool Visible() const;
    void setVisible(bool visible);
    // 0: to the top of the window's stacking order; 1: to the bottom.
    void ZOrder(int position = 0);
    // 1 begins dragging the element by hand, 2 ends it.
    void Drag(int action);

    // The control's own members, by name without regard to letter case.
    QVariant get(const QString& member) const;
    void let(const QString& member, const QVariant& value);
    QVariant call(const QString& member, QVariantList args = {});

    int16_t ZIndex() const;
    void setZIndex(int16_t value);
    void Refresh();
    int32_t ErrLineNumber() const;
    QString ErrFunction() const;
    void ErrClear();

private:
    Element(ElementKind kind, int16_t index, QWidget* control);
    float number(const char* member) const;

    ElementKind kind_;
    int16_t index_;
    QWidget* control_;
};

// How messages name a picture element: by the file the user knows, without a folder: the
// file chosen for it or its file in the button's images folder, and for a working copy of the
// program's own the picture it was copied from.
QString pictureName(const Element& picture);
// Remembers that the working copy at path shows the picture known as name.
void rememberPictureName(const QString& workingCopy, const QString& name);

} // namespace qly

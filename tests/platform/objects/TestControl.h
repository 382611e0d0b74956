#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// A tiny control served by the test libraries: a few members of each kind the element
// controls have (a 16-bit property, a Boolean spelt in capitals, a read-only one, an object
// reference, methods with by-reference parameters) and the mouse and key events.
class tstElement : public QWidget {
    Q_OBJECT
    Q_PROPERTY(short ZIndex READ ZIndex WRITE setZIndex)
    Q_PROPERTY(bool TRANSPARENT READ isTransparent WRITE setTransparent)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QObject* Font READ Font WRITE setFont)
    Q_PROPERTY(qint32 hdc READ hdc)
    Q_PROPERTY(tstStyle Style READ Style WRITE setStyle)
    Q_PROPERTY(QString Broken READ Broken WRITE setBroken)

public:
    enum tstStyle { tstFlat = 0, tstRaised = 1, tstInset = 2 };
    Q_ENUM(tstStyle)

    explicit tstElement(QWidget* parent = nullptr) : QWidget(parent) {}

    short ZIndex() const { return zIndex_; }
    void setZIndex(short value) { zIndex_ = value; }
    bool isTransparent() const { return transparent_; }
    void setTransparent(bool value) { transparent_ = value; }
    QString Caption() const { return caption_; }
    void setCaption(const QString& value) { caption_ = value; }
    QObject* Font() const { return font_; }
    void setFont(QObject* value) { font_ = value; }
    qint32 hdc() const { return 42; }
    tstStyle Style() const { return style_; }
    void setStyle(tstStyle value) { style_ = value; }
    // Accessors that fail as a picture that cannot be loaded does.
    QString Broken() const;
    void setBroken(const QString& value);

    // Doubles the scale factors it is given and remembers the printer it printed on.
    Q_INVOKABLE void subPrint(QObject* objPEGPrinter, QObject* objPrinter, float& sngScaleFactorX,
                              float& sngScaleFactorY);
    // Only widgets may be handed in, so the object reference's class is checked.
    Q_INVOKABLE QString ParentName(QWidget* widget) const { return widget ? widget->objectName() : QString(); }
    Q_INVOKABLE int Move(float Left, float Top, float Width = -1, float Height = -1);
    // A count kept per library, to tell the two test libraries' state apart.
    Q_INVOKABLE int Bump();
    Q_INVOKABLE QObject* LastPrinter() const { return lastPrinter_; }

    // Raise the events as the control's own handlers would, returning what the handlers
    // left in the by-reference arguments.
    Q_INVOKABLE short RaiseKeyPress(short keyAscii);
    Q_INVOKABLE float RaiseMouseDown(short button, short shift, float x, float y);
    Q_INVOKABLE void RaiseKeys(short keyCode);

signals:
    void MouseDown(short& Button, short& Shift, float& x, float& y);
    void KeyDown(short& KeyCode, short& Shift);
    void KeyPress(short& KeyAscii);
    void KeyUp(short& KeyCode, short& Shift);
    void DblClick();

private:
    short zIndex_ = 0;
    tstStyle style_ = tstFlat;
    bool transparent_ = false;
    QString caption_;
    QPointer<QObject> font_;
    QPointer<QObject> lastPrinter_;
};

// A second class of the same library, so a library serves more than one.
class tstPlain : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE setValue)

public:
    explicit tstPlain(QWidget* parent = nullptr) : QWidget(parent) {}
    int Value() const { return value_; }
    void setValue(int value) { value_ = value; }

private:
    int value_ = 0;
};

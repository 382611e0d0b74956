/*
 * Wraps one control widget so that the rest of the program can treat the four kinds alike. Typed
 * accessors turn into by-name reads, writes and calls on the control through the object layer, so
 * the control holds the values and nothing is cached here. Elements come either from creating a
 * new control or from looking up the wrapper of an existing object. A table shared by the whole
 * process maps working copies of pictures to the names shown in messages.
 */
#include "Element.h"

#include "objects/Dispatch.h"
#include "objects/ObjectFactory.h"
#include "toolkit/DragController.h"

#include <QFileInfo>
#include <QHash>

namespace qly {

// A value outside the enum falls past the switch and gives an empty string.
QString progIdOf(ElementKind kind)
{
    switch (kind) {
    case kPicture: return QStringLiteral("Lumetra.lumImage");
    case kShape: return QStringLiteral("Lumetra.lumShape");
    case kText: return QStringLiteral("Lumetra.lumText");
    case kArtText: return QStringLiteral("Curvix.lumCurvix");
    }
    return {};
}

// These names must equal the control's C++ class name without its namespace, apart from letter
// case, because Element::of recognises a bare control by them.
QString classNameOf(ElementKind kind)
{
    switch (kind) {
    case kPicture: return QStringLiteral("lumImage");
    case kShape: return QStringLiteral("lumShape");
    case kText: return QStringLiteral("lumText");
    case kArtText: return QStringLiteral("lumCurvix");
    }
    return {};
}

// Passing the control as QObject parent ties the lifetimes together: deleting the control deletes
// this wrapper too.
Element::Element(ElementKind kind, int16_t index, QWidget* control)
    : QObject(control), kind_(kind), index_(index), control_(control)
{
}

Element* Element::create(ElementKind kind, int16_t index, QWidget* container)
{
    // The new control starts hidden, so the caller has to make it visible.
    QWidget* control = objects::createObject(progIdOf(kind), container);
    control->hide();
    return new Element(kind, index, control);
}

Element* Element::of(QObject* object)
{
    if (!object)
        return nullptr;
    if (auto* element = qobject_cast<Element*>(object))
        return element;
    // Only direct children count; a deeper search could return the wrapper of a control nested
    // inside this one.
    if (auto* wrapper = object->findChild<Element*>(QString(), Qt::FindDirectChildrenOnly))
        return wrapper;
    auto* control = qobject_cast<QWidget*>(object);
    if (!control)
        return nullptr;
    // Keeps the part after the last "::", so "a::lumText" is compared as "lumText".
    const QString className = QString::fromLatin1(control->metaObject()->className()).section(QStringLiteral("::"), -1);
    for (ElementKind kind : {kPicture, kShape, kText, kArtText}) {
        // The new wrapper becomes a child of the control, so the next lookup finds it above
        // instead of making a second one.
        if (className.compare(classNameOf(kind), Qt::CaseInsensitive) == 0)
            return new Element(kind, -1, control);
    }
    return nullptr;
}

float Element::number(const char* member) const
{
    // A value that does not convert to a number reads as 0.
    return get(QLatin1String(member)).toFloat();
}

float Element::Left() const
{
    return number("Left");
}

float Element::Top() const
{
    return number("Top");
}

float Element::Width() const
{
    return number("Width");
}

float Element::Height() const
{
    return number("Height");
}

void Element::setLeft(float twips)
{
    let(QStringLiteral("Left"), twips);
}

void Element::setTop(float twips)
{
    let(QStringLiteral("Top"), twips);
}

void Element::setWidth(float twips)
{
    let(QStringLiteral("Width"), twips);
}

void Element::setHeight(float twips)
{
    let(QStringLiteral("Height"), twips);
}

// Sets each value separately, position first; an omitted width or height keeps its present value.
void Element::Move(float left, float top, std::optional<float> width, std::optional<float> height)
{
    setLeft(left);
    setTop(top);
    if (width)
        setWidth(*width);
    if (height)
        setHeight(*height);
}

bool Element::Visible() const
{
    return get(QStringLiteral("Visible")).toBool();
}

void Element::setVisible(bool visible)
{
    let(QStringLiteral("Visible"), visible);
}

void Element::ZOrder(int position)
{
    // Every position other than 1 raises the control.
    if (position == 1)
        control_->lower();
    else
        control_->raise();
}

void Element::Drag(int action)
{
    toolkit::DragController::instance().Drag(control_, action);
}

QVariant Element::get(const QString& member) const
{
    return objects::get(control_, member);
}

void Element::let(const QString& member, const QVariant& value)
{
    objects::let(control_, member, value);
}

QVariant Element::call(const QString& member, QVariantList args)
{
    return objects::call(control_, member, args);
}

int16_t Element::ZIndex() const
{
    return static_cast<int16_t>(get(QStringLiteral("ZIndex")).toInt());
}

void Element::setZIndex(int16_t value)
{
    // Stored as a short, so the control receives a 16-bit variant rather than an int.
    let(QStringLiteral("ZIndex"), QVariant::fromValue<short>(value));
}

void Element::Refresh()
{
    call(QStringLiteral("Refresh"));
}

int32_t Element::ErrLineNumber() const
{
    return get(QStringLiteral("ErrLineNumber")).toInt();
}

QString Element::ErrFunction() const
{
    return get(QStringLiteral("ErrFunction")).toString();
}

void Element::ErrClear()
{
    call(QStringLiteral("ErrClear"));
}

namespace {

// The names working copies are known by, by the copy's absolute path. A working copy's name
// is free when it is made, so each copy made replaces whatever was said of its path before.
QHash<QString, QString>& knownNames()
{
    static QHash<QString, QString> names;
    return names;
}

} // namespace

QString pictureName(const Element& picture)
{
    const QString fileName = picture.get(QStringLiteral("FileName")).toString();
    // Folder and name are joined without a separator, so FilePath has to end in one: "pics/" and
    // "a.png" give "pics/a.png". The absolute form matches the key used when the name was
    // remembered.
    const QString path = QFileInfo(picture.get(QStringLiteral("FilePath")).toString() + fileName).absoluteFilePath();
    // A path not in the table falls back to the file name stripped of its folder.
    return knownNames().value(path, QFileInfo(fileName).fileName());
}

void rememberPictureName(const QString& workingCopy, const QString& name)
{
    knownNames().insert(QFileInfo(workingCopy).absoluteFilePath(), name);
}

} // namespace qly

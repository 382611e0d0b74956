#include "Element.h"

#include "objects/Dispatch.h"
#include "objects/ObjectFactory.h"
#include "toolkit/ControlSurface.h"
#include "toolkit/Screen.h"

namespace qly {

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

Element::Element(ElementKind kind, int16_t index, QWidget* control)
    : QObject(control), kind_(kind), index_(index), control_(control)
{
}

Element* Element::create(ElementKind kind, int16_t index, QWidget* container)
{
    QWidget* control = objects::createObject(progIdOf(kind), container);
    control->hide();
    auto* element = new Element(kind, index, control);
    element->width_ = static_cast<float>(toolkit::Screen::pixelsToTwipsX(control->width()));
    element->height_ = static_cast<float>(toolkit::Screen::pixelsToTwipsY(control->height()));
    return element;
}

void Element::placeControl()
{
    control_->move(toolkit::Screen::twipsToPixelsX(left_), toolkit::Screen::twipsToPixelsY(top_));
    if (auto* surface = qobject_cast<toolkit::ControlSurface*>(control_))
        surface->setSizeTwips(width_, height_);
    else
        control_->resize(toolkit::Screen::twipsToPixelsX(width_), toolkit::Screen::twipsToPixelsY(height_));
}

void Element::setLeft(float twips)
{
    Move(twips, top_);
}

void Element::setTop(float twips)
{
    Move(left_, twips);
}

void Element::setWidth(float twips)
{
    Move(left_, top_, twips);
}

void Element::setHeight(float twips)
{
    Move(left_, top_, width_, twips);
}

void Element::Move(float left, float top, std::optional<float> width, std::optional<float> height)
{
    left_ = left;
    top_ = top;
    width_ = width.value_or(width_);
    height_ = height.value_or(height_);
    placeControl();
}

bool Element::Visible() const
{
    return !control_->isHidden();
}

void Element::setVisible(bool visible)
{
    control_->setVisible(visible);
}

void Element::ZOrder(int position)
{
    if (position == 1)
        control_->lower();
    else
        control_->raise();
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

} // namespace qly

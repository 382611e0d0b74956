#include "TwipLayout.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qly {

namespace {

// A command button's text is drawn centred in the style's contents box, which the style
// keeps inside the button's frame; the button needs its text's width plus that frame.
int pushButtonNeed(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    if (button.isDefault() || button.autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    return button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).width() + button.width() -
           contents.width();
}

// The width a caption control needs to show its text whole; 0 for a control that shows no
// one-line caption (a picture, a wrapping text, a framed box that displays a value, an icon
// button).
int captionNeed(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const bool caption =
            !label->text().isEmpty() && !label->wordWrap() && label->frameShape() == QFrame::NoFrame;
        return caption ? label->sizeHint().width() : 0;
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return button->text().isEmpty() ? 0 : pushButtonNeed(*button);
    if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control))
        return static_cast<const QAbstractButton&>(control).text().isEmpty() ? 0 : control.sizeHint().width();
    return 0;
}

// Whether the control may take wanted (in its parent): inside the parent's contents on the
// right and at the bottom, and over no neighbour it did not already touch.
bool freeRoom(const QWidget& control, const QRect& wanted)
{
    const QWidget& parent = *control.parentWidget();
    const QRect inside = parent.contentsRect();
    if (wanted.right() > std::max(control.geometry().right(), inside.right()) ||
        wanted.bottom() > std::max(control.geometry().bottom(), inside.bottom()))
        return false;
    for (const QObject* child : parent.children()) {
        const auto* neighbour = qobject_cast<const QWidget*>(child);
        if (neighbour && neighbour != &control && !neighbour->isHidden() && !neighbour->isWindow() &&
            wanted.intersects(neighbour->geometry()) && !control.geometry().intersects(neighbour->geometry()))
            return false;
    }
    return true;
}

void fitCaption(QWidget& control)
{
    const QWidget* parent = control.parentWidget();
    if (!parent || control.isWindow() || (parent->layout() && parent->layout()->indexOf(&control) >= 0))
        return;
    const int need = captionNeed(control);
    if (need <= control.width())
        return;
    QRect wanted = control.geometry();
    wanted.setWidth(need);
    if (freeRoom(control, wanted))
        control.setGeometry(wanted);
}

void fitIntoFrame(QWidget& control)
{
    auto* frame = qobject_cast<QGroupBox*>(control.parentWidget());
    if (!frame || frame->isFlat() || frame->layout() || control.isWindow() || frame->isWindow())
        return;
    const int rise = frame->contentsRect().top() - control.y();
    if (rise <= 0)
        return;
    // A frame too short to take the control lower grows down where its own parent has room.
    if (const int lacking = control.geometry().bottom() + rise - frame->contentsRect().bottom(); lacking > 0) {
        QRect taller = frame->geometry();
        taller.setHeight(taller.height() + lacking);
        if (freeRoom(*frame, taller))
            frame->setGeometry(taller);
    }
    const int shift = std::min(rise, frame->contentsRect().bottom() - control.geometry().bottom());
    if (shift > 0)
        control.move(control.x(), control.y() + shift);
}

} // namespace

QFont dialogFont()
{
    return QFont(kDialogFontFamily, kDialogFontPoints);
}

void fitFixedLayout(QWidget* window)
{
    for (QWidget* control : window->findChildren<QWidget*>()) {
        fitIntoFrame(*control);
        fitCaption(*control);
    }
}

QLabel* labelInTwips(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* created = new QLabel(text, parent);
    placeInTwips(created, left, top, width, height);
    return created;
}

// A dialog not shown yet has no screen of its own: its owner's is the one the user works on.
void centreOnScreen(QWidget* window)
{
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : window;
    if (const QScreen* screen = owner->screen())
        window->move(centredOn(*screen, window->size()));
}

QPoint centredOn(const QScreen& screen, QSize size)
{
    const QRect area = screen.availableGeometry();
    return area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}

QBoxLayout* panelLayout(QWidget* window, int widthTwips, int heightTwips)
{
    using toolkit::Screen;
    window->setMinimumSize(Screen::twipsToPixelsX(widthTwips), Screen::twipsToPixelsY(heightTwips));
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(window);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    outer->addWidget(panel);
    return new QVBoxLayout(panel);
}

// Not adjustSize, which keeps a window within two thirds of the screen and so would clip
// the text again on a small screen.
void fitToText(QWidget* window)
{
    QSize size = window->sizeHint().expandedTo(window->minimumSize());
    if (QLayout* layout = window->layout(); layout && layout->hasHeightForWidth())
        size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
    window->resize(size);
    centreOnScreen(window);
}

QLabel* wrappingLabel(const QString& text, QWidget* parent)
{
    auto* created = new QLabel(text, parent);
    created->setWordWrap(true);
    return created;
}

} // namespace qly

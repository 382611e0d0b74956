#include "KeyboardReturn.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace qly {

KeyboardReturn::KeyboardReturn(QWidget* home) : QObject(home), home_(home)
{
    qApp->installEventFilter(this);
}

bool KeyboardReturn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Hide || !watched->isWidgetType() || queued_)
        return false;
    const auto* window = static_cast<QWidget*>(watched);
    if (window->isWindow() && window->isModal()) {
        // After the event that closed it: a dialog that closes in answer to a question it
        // asked closes then too, and a command that shows the next modal window has shown it.
        queued_ = true;
        QMetaObject::invokeMethod(this, [this] { giveBack(); }, Qt::QueuedConnection);
    }
    return false;
}

void KeyboardReturn::giveBack()
{
    queued_ = false;
    QWidget* target = QApplication::activeModalWidget();
    if (!target)
        target = home_;
    if (target && target->isVisible() && !target->isMinimized())
        target->activateWindow();
}

} // namespace qly

#include "MessageBox.h"

#include "TwipLayout.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>

#include <cstdio>

namespace qly {

namespace {

std::unique_ptr<Prompter>& prompterSlot()
{
    static std::unique_ptr<Prompter> prompter = std::make_unique<QtPrompter>();
    return prompter;
}

QMessageBox::Icon iconFor(int style)
{
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Room a window manager's frame takes beside a title: the frame's icon and its buttons.
constexpr int kFrameButtonsRoom = 150;

// Qt centres a box on its owner window. An owner that the window system has not placed yet
// (the main window while the program starts, or one that is still being maximised) holds
// a first geometry that is not where it will stand, so the box is centred on the screen.
// Qt sizes a box to its message, so a short one ("Can't make this larger") would leave the
// frame too little room to show the program's name in the title: it is widened to hold it.
class PlacedMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        keepRoomForTitle();
        if (const std::optional<QPoint> place = MessageBoxPlace(size(), parentWidget()))
            move(*place);
    }

    // Qt sizes the box to its contents again on each layout request.
    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest)
            keepRoomForTitle();
        return handled;
    }

private:
    void keepRoomForTitle()
    {
        const int titleRoom = fontMetrics().horizontalAdvance(windowTitle()) + kFrameButtonsRoom;
        if (width() < titleRoom)
            setFixedWidth(titleRoom);
    }
};

} // namespace

std::optional<QPoint> MessageBoxPlace(const QSize& box, const QWidget* owner)
{
    const QWidget* window = owner ? owner->window() : nullptr;
    const bool placed = window && window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed()
        && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    if (placed)
        return std::nullopt;
    const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return centredOn(*screen, box);
}

int MsgBox(const QString& prompt, int style, const QString& title, QWidget* parent)
{
    return prompterSlot()->MsgBox(prompt, style, title, parent);
}

std::unique_ptr<Prompter> setPrompter(std::unique_ptr<Prompter> prompter)
{
    std::swap(prompterSlot(), prompter);
    return prompter;
}

int QtPrompter::MsgBox(const QString& prompt, int style, const QString& title, QWidget* parent)
{
    PlacedMessageBox box(iconFor(style), title, prompt, QMessageBox::NoButton,
                    parent ? parent : QApplication::activeWindow());
    switch (style & 0x7) {
    case vbOKCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case vbYesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case vbYesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case vbRetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Retry: return vbRetry;
    default: return (style & 0x7) == vbOKOnly ? vbOK : vbCancel;
    }
}

int LoggingPrompter::MsgBox(const QString& prompt, int style, const QString& title, QWidget*)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(prompt));
    switch (style & 0x7) {
    case vbOKOnly: return vbOK;
    case vbYesNo:
    case vbYesNoCancel: return vbNo;
    default: return vbCancel;
    }
}

} // namespace qly

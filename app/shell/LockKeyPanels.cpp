#include "LockKeyPanels.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
// The extension's header names a member after a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <cstring>
#include <memory>

namespace qly {

namespace {

// xcb hands out replies and errors allocated with malloc.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// Errors are taken with the reply, so a server that refuses a request never reaches Qt's
// error log: the panels simply stay empty.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    xcb_generic_error_t* error = nullptr;
    ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, std::strlen(name), name), &error));
    std::free(error);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool keyboardExtensionUsable(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (!extension || !extension->present)
        return false;
    xcb_generic_error_t* error = nullptr;
    ReplyPtr<xcb_xkb_use_extension_reply_t> reply(xcb_xkb_use_extension_reply(
        connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), &error));
    std::free(error);
    return reply && reply->supported;
}

xcb_xkb_get_named_indicator_cookie_t askIndicator(xcb_connection_t* connection, xcb_atom_t name)
{
    return xcb_xkb_get_named_indicator(connection, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_LED_CLASS_DFLT_XI_CLASS,
                                       XCB_XKB_ID_DFLT_XI_ID, name);
}

std::optional<bool> indicatorOn(xcb_connection_t* connection, xcb_xkb_get_named_indicator_cookie_t cookie)
{
    xcb_generic_error_t* error = nullptr;
    ReplyPtr<xcb_xkb_get_named_indicator_reply_t> reply(
        xcb_xkb_get_named_indicator_reply(connection, cookie, &error));
    std::free(error);
    if (!reply)
        return std::nullopt;
    return reply->found && reply->on;
}

QLabel* addPanel(QStatusBar* statusBar, const char* name, const QString& widest)
{
    auto* panel = new QLabel(statusBar);
    panel->setObjectName(QLatin1String(name));
    panel->setAlignment(Qt::AlignCenter);
    // The panel keeps its width while the lock goes on and off, so the clock does not jump.
    panel->setMinimumWidth(panel->fontMetrics().horizontalAdvance(widest) + 2 * panel->fontMetrics().averageCharWidth());
    statusBar->addPermanentWidget(panel);
    return panel;
}

} // namespace

LockKeyReader::LockKeyReader()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !keyboardExtensionUsable(connection))
        return;
    // Indicators are found by name: their numbers depend on the server's keymap. A keymap
    // without one answers "not found", which reads as off.
    numLockAtom_ = internAtom(connection, "Num Lock");
    capsLockAtom_ = internAtom(connection, "Caps Lock");
    connection_ = connection;
}

std::optional<LockKeyState> LockKeyReader::read() const
{
    if (!connection_)
        return std::nullopt;
    // Both questions go out before either answer is awaited: one round trip.
    const auto numLock = askIndicator(connection_, numLockAtom_);
    const auto capsLock = askIndicator(connection_, capsLockAtom_);
    const std::optional<bool> numOn = indicatorOn(connection_, numLock);
    const std::optional<bool> capsOn = indicatorOn(connection_, capsLock);
    if (!numOn || !capsOn)
        return std::nullopt;
    return LockKeyState{*numOn, *capsOn};
}

LockKeyPanels::LockKeyPanels(QStatusBar* statusBar)
    : QObject(statusBar), numLock_(addPanel(statusBar, "numLockPanel", QStringLiteral("NUM"))),
      capsLock_(addPanel(statusBar, "capsLockPanel", QStringLiteral("CAPS")))
{
    if (!reader_.available())
        return;
    qApp->installEventFilter(this);
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &LockKeyPanels::refresh);
    timer_->start(kRefreshMilliseconds);
    refresh();
}

void LockKeyPanels::refresh()
{
    const LockKeyState state = reader_.read().value_or(LockKeyState{});
    numLock_->setText(state.numLock ? QStringLiteral("NUM") : QString());
    capsLock_->setText(state.capsLock ? QStringLiteral("CAPS") : QString());
}

// The server has changed the indicators before it sends the key to us, so they can be read
// at once. Every key reaches its top-level window once before the widgets see it.
bool LockKeyPanels::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWindowType())
        refresh();
    return QObject::eventFilter(watched, event);
}

} // namespace qly

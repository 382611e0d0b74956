#pragma once

// Mouse input delivered through a widget's window, as the platform delivers it: the window
// finds the widget under the pointer (masks included) and keeps the implicit grab of a
// press until its release. Positions are pixels of the widget given.

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace qlytest {

inline QWindow* windowOf(QWidget* widget)
{
    return widget->window()->windowHandle();
}

inline QPoint inWindow(QWidget* widget, QPoint pixel)
{
    return widget->mapTo(widget->window(), pixel);
}

// One button at a time: a press forgets buttons that other tests pressed on widgets
// directly and never released, which would otherwise stay held in every later event.
inline void mousePress(QWidget* widget, QPoint pixel, Qt::MouseButton button = Qt::LeftButton,
                       Qt::KeyboardModifiers modifiers = {})
{
    QTestPrivate::qtestMouseButtons = Qt::NoButton;
    QTest::mousePress(windowOf(widget), button, modifiers, inWindow(widget, pixel));
}

inline void mouseMove(QWidget* widget, QPoint pixel)
{
    QTest::mouseMove(windowOf(widget), inWindow(widget, pixel));
}

inline void mouseRelease(QWidget* widget, QPoint pixel, Qt::MouseButton button = Qt::LeftButton,
                         Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseRelease(windowOf(widget), button, modifiers, inWindow(widget, pixel));
}

} // namespace qlytest

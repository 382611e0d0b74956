/*
 * Converts between twips and screen pixels and keeps the process-wide mouse pointer. Each
 * conversion asks for the scale afresh: the pinned one if set, else the primary screen's logical
 * dpi, else 15 twips per pixel. The pointer's code is held here and mirrored as at most one Qt
 * override cursor.
 */
#include "Screen.h"

#include <algorithm>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <optional>

#include "runtime/VbNumber.h"

namespace toolkit {
namespace {

struct Pinned {
    float x;
    float y;
};
std::optional<Pinned> pinned;
int screenPointer = 0;

float fromDpi(double dpi)
{
    return dpi > 0 ? float(1440.0 / dpi) : 15.0f;
}

// Null when there is no application object or it is not a GUI one; callers then fall back to 15.
QScreen* primary()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

} // namespace

float Screen::TwipsPerPixelX()
{
    if (pinned)
        return pinned->x;
    QScreen* screen = primary();
    return screen ? fromDpi(screen->logicalDotsPerInchX()) : 15.0f;
}

float Screen::TwipsPerPixelY()
{
    if (pinned)
        return pinned->y;
    QScreen* screen = primary();
    return screen ? fromDpi(screen->logicalDotsPerInchY()) : 15.0f;
}

void Screen::setTwipsPerPixel(float x, float y)
{
    pinned = Pinned{x, y};
}

void Screen::resetTwipsPerPixel()
{
    pinned.reset();
}

int Screen::twipsToPixelsX(double twips)
{
    return vb::N(twips / TwipsPerPixelX());
}

int Screen::twipsToPixelsY(double twips)
{
    return vb::N(twips / TwipsPerPixelY());
}

// At 15 twips per pixel, left 22 and width 22 give pixel 1 and width 1, although the right edge at
// 44 twips would round to 3. A negative size becomes 0.
QRect Screen::pixelBox(double left, double top, double width, double height)
{
    return QRect(twipsToPixelsX(left), twipsToPixelsY(top), std::max(0, twipsToPixelsX(width)),
                 std::max(0, twipsToPixelsY(height)));
}

float Screen::pixelsToTwipsX(double pixels)
{
    return float(pixels * TwipsPerPixelX());
}

float Screen::pixelsToTwipsY(double pixels)
{
    return float(pixels * TwipsPerPixelY());
}

Qt::CursorShape cursorShapeForPointer(int pointer)
{
    switch (pointer) {
    case 1: return Qt::ArrowCursor;
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5:
    case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    default: return Qt::ArrowCursor;
    }
}

int Screen::MousePointer()
{
    return screenPointer;
}

void Screen::setMousePointer(int pointer)
{
    if (pointer == screenPointer)
        return;
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    // Qt stacks override cursors, so the old one goes before the new one is pushed; otherwise they
    // would pile up and a return to 0 would uncover an older one.
    if (gui && screenPointer != 0)
        QGuiApplication::restoreOverrideCursor();
    screenPointer = pointer;
    if (gui && pointer != 0)
        QGuiApplication::setOverrideCursor(QCursor(cursorShapeForPointer(pointer)));
}

} // namespace toolkit

#include "Screen.h"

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

float fromDpi(double dpi)
{
    return dpi > 0 ? float(1440.0 / dpi) : 15.0f;
}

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

float Screen::pixelsToTwipsX(double pixels)
{
    return float(pixels * TwipsPerPixelX());
}

float Screen::pixelsToTwipsY(double pixels)
{
    return float(pixels * TwipsPerPixelY());
}

} // namespace toolkit

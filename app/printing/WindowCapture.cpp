/*
 * Paints a window into an off-screen image of fixed twip size and hands back the result.
 */
#include "WindowCapture.h"

#include "ErrorReport.h"
#include "toolkit/Screen.h"

#include <QWidget>

namespace qly {

namespace {
constexpr int kCaptureTwips = 4800;
}

QImage CaptureWindow(QWidget* client)
{
    QImage picture;
    guarded(QStringLiteral("modGeneral"), QStringLiteral("CaptureWindow"), [&](int32_t& line) {
        if (!client)
            vb::raise(91);
        line = 2;
        const QRect square(0, 0, toolkit::Screen::twipsToPixelsX(kCaptureTwips),
                           toolkit::Screen::twipsToPixelsY(kCaptureTwips));
        // RGB32 has no transparency, and a new QImage holds undefined pixels until the fill below.
        QImage painted(square.size(), QImage::Format_RGB32);
        if (painted.isNull())
            throw vb::Error(7, QStringLiteral("Out of memory"));
        // Beyond a small window's edge the capture shows the window's own background.
        painted.fill(client->palette().color(client->backgroundRole()));
        client->render(&painted, QPoint(), QRegion(square));
        // Assigned only after the painting is through, so a failure on the way returns the null
        // picture, not a half-painted one.
        picture = painted;
    });
    return picture;
}

} // namespace qly

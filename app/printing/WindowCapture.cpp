#include "WindowCapture.h"

#include "ErrorReport.h"
#include "toolkit/Screen.h"

#include <QPixmap>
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
        picture = client->grab(square).toImage();
        if (picture.isNull())
            throw vb::Error(7, QStringLiteral("Out of memory"));
    });
    return picture;
}

} // namespace qly

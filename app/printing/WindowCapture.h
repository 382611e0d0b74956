#pragma once

#include <QImage>

class QWidget;

namespace qly {

// The square of 4800 twips (320 pixels at 15 twips per pixel) from the client origin of a
// document window, in which it shows its button. The window paints itself into the picture,
// so whatever covers it on the screen never reaches the capture. A null picture when the
// capture fails (reported under "CaptureWindow").
QImage CaptureWindow(QWidget* client);

} // namespace qly

#pragma once

#include "toolkit/Screen.h"

#include <QWidget>

class QLabel;

namespace qly {

// Places a control of a fixed dialog by its design position and size in twips.
inline void placeInTwips(QWidget* widget, int left, int top, int width, int height)
{
    using toolkit::Screen;
    widget->setGeometry(Screen::twipsToPixelsX(left), Screen::twipsToPixelsY(top), Screen::twipsToPixelsX(width),
                        Screen::twipsToPixelsY(height));
}

// A label of a fixed dialog at its design place.
QLabel* labelInTwips(QWidget* parent, const QString& text, int left, int top, int width, int height);

// Centres a top-level window on the primary screen.
void centreOnScreen(QWidget* window);

} // namespace qly

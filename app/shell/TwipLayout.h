#pragma once

#include "toolkit/Screen.h"

#include <QWidget>

class QBoxLayout;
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

// The body of a frameless dialog laid out by its text rather than by fixed places: a raised
// panel that fills the window, with a vertical layout for the caller's controls. The window
// is never smaller than its design size in twips and grows when its text needs more room
// (fonts differ from desktop to desktop); call fitToText once the texts are set.
QBoxLayout* panelLayout(QWidget* window, int widthTwips, int heightTwips);
// Grows the window to what its text needs (at least its design size) and centres it.
void fitToText(QWidget* window);
// A label that wraps its text at word boundaries instead of being cut off.
QLabel* wrappingLabel(const QString& text, QWidget* parent = nullptr);

} // namespace qly

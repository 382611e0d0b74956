#pragma once

#include "toolkit/Screen.h"

#include <QFont>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QScreen;

namespace qly {

// The font the fixed dialogs' twip layouts are drawn for: 8-point Liberation Sans, which has
// the widths of the sans-serif they were designed with. The program makes it the
// application's font when it is installed.
inline const QString kDialogFontFamily = QStringLiteral("Liberation Sans");
inline constexpr int kDialogFontPoints = 8;
QFont dialogFont();

// Places a control of a fixed dialog by its design position and size in twips.
inline void placeInTwips(QWidget* widget, int left, int top, int width, int height)
{
    using toolkit::Screen;
    widget->setGeometry(Screen::twipsToPixelsX(left), Screen::twipsToPixelsY(top), Screen::twipsToPixelsX(width),
                        Screen::twipsToPixelsY(height));
}

// A label of a fixed dialog at its design place.
QLabel* labelInTwips(QWidget* parent, const QString& text, int left, int top, int width, int height);

// Fits a fixed dialog's twip layout to the font and style it is shown with; call once the
// controls and their texts are in place.
// - Every caption control (label, check box, option button, command button) narrower than
//   its text at its font widens into free room of its parent only: never over a neighbour
//   nor past the parent's edge. A caption with no such room keeps its design width, so the
//   twip layout must leave room for it.
// - A control placed in a frame above the frame's top line (the style draws the line below
//   the title, lower than the design's frames did) moves down inside it; a frame without
//   the room below grows down where its own parent has room.
void fitFixedLayout(QWidget* window);

// Centres a top-level window within the available part of its owner's screen (the primary
// screen for a window without owner), wherever that screen stands.
void centreOnScreen(QWidget* window);

// Where a box of size stands centred within the available part of screen.
QPoint centredOn(const QScreen& screen, QSize size);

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

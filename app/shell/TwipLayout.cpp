#include "TwipLayout.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace qly {

QLabel* labelInTwips(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* created = new QLabel(text, parent);
    placeInTwips(created, left, top, width, height);
    return created;
}

void centreOnScreen(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        window->move((area.width() - window->width()) / 2, (area.height() - window->height()) / 2);
    }
}

QBoxLayout* panelLayout(QWidget* window, int widthTwips, int heightTwips)
{
    using toolkit::Screen;
    window->setMinimumSize(Screen::twipsToPixelsX(widthTwips), Screen::twipsToPixelsY(heightTwips));
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(window);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    outer->addWidget(panel);
    return new QVBoxLayout(panel);
}

// Not adjustSize, which keeps a window within two thirds of the screen and so would clip
// the text again on a small screen.
void fitToText(QWidget* window)
{
    QSize size = window->sizeHint().expandedTo(window->minimumSize());
    if (QLayout* layout = window->layout(); layout && layout->hasHeightForWidth())
        size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
    window->resize(size);
    centreOnScreen(window);
}

QLabel* wrappingLabel(const QString& text, QWidget* parent)
{
    auto* created = new QLabel(text, parent);
    created->setWordWrap(true);
    return created;
}

} // namespace qly

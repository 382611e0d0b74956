#include "TwipLayout.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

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

} // namespace qly

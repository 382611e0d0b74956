/*
 * Gives the child windows of a QMdiArea one of four arrangements, measured in the area's viewport.
 * Cascading is left to Qt; tiling and lining up walk the windows in creation order, so the places
 * do not depend on which window was active last.
 */
#include "WindowArrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace qly {

namespace {

// Shares the area's height (one above the other) or width (side by side) among the open,
// not minimised windows in their creation order.
void tile(QMdiArea* area, bool aboveEachOther)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area->subWindowList(QMdiArea::CreationOrder)) {
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    }
    if (windows.isEmpty())
        return;
    const QRect box = area->viewport()->rect();
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* window = windows[i];
        // A maximised window goes back to its normal state first, so the tile's geometry is not
        // given to a window still marked maximised.
        window->showNormal();
        if (aboveEachOther) {
            // Both edges come from the running share, so rounding leaves no gap: 100 pixels for
            // three windows give tops 0, 33, 66 and heights 33, 33, 34.
            const int top = box.height() * i / count;
            window->setGeometry(0, top, box.width(), box.height() * (i + 1) / count - top);
        } else {
            const int left = box.width() * i / count;
            window->setGeometry(left, 0, box.width() * (i + 1) / count - left, box.height());
        }
    }
}

void lineUpMinimised(QMdiArea* area)
{
    const QRect box = area->viewport()->rect();
    int left = 0;
    for (QMdiSubWindow* window : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized())
            continue;
        window->move(left, box.height() - window->height());
        left += window->width();
    }
}

} // namespace

void ArrangeWindows(QMdiArea* area, int code)
{
    switch (code) {
    case vbCascade: area->cascadeSubWindows(); break;
    case vbTileHorizontal: tile(area, true); break;
    case vbTileVertical: tile(area, false); break;
    case vbArrangeIcons: lineUpMinimised(area); break;
    // An unknown code leaves the windows as they are.
    default: break;
    }
}

} // namespace qly

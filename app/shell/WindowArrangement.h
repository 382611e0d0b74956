#pragma once

class QMdiArea;

namespace qly {

// How the main window lays out its document windows: 0 cascaded, 1 tiled one above the
// other, 2 tiled side by side, 3 the minimised windows lined up along the bottom edge.
enum ArrangeCode { vbCascade = 0, vbTileHorizontal = 1, vbTileVertical = 2, vbArrangeIcons = 3 };

void ArrangeWindows(QMdiArea* area, int code);

} // namespace qly

#pragma once

#include "Metafile.h"

#include "gdi/Dc.h"

#include <optional>

namespace metafile {

// What drawing a metafile costs is measured from the file alone, once when it is read: its
// records followed onto a frame kMeasureSide pixels square, each priced at an upper bound of
// the work playing it does there as the drawing code counts it (gdi/WorkTally.h): the record
// itself, the points it maps, flattens and strokes (a pen by its width along the outline and
// round its joins), the rows and crossings its outlines are scanned over, the pixels it fills
// or walks, the clip's rectangles it is cut to, its letters and fonts, and its bitmaps'
// pixels, decoded and held. The unit is one fill of the whole frame (such a fill measures a
// little over one, for its rows and outline). The same file measures the same on every machine
// and screen, whatever size it is drawn at. Drawing is cut to the element's box (and on paper
// to the button's circle) and no price shrinks as the box grows, so a play onto a box of at
// most kMeasureSide squared pixels does at most the measure's work; the largest box that
// prints, a 3-inch button at 1200 dpi, is 3600 pixels square.
constexpr int kMeasureSide = 4096;

// The measure of the costliest picture taken: at 1200 dpi a 3-inch button holding it prints
// in a few seconds (bench/README.md). Real clip art measures up to about half of it (a
// drawing program's shaded globe: about 280). A button's metafile pictures together may cost
// as much.
constexpr double kMaxPictureMeasure = 600;

// The work one play may do, in units of about one pixel filled: four times what the costliest
// accepted picture does on a box kMeasureSide pixels square. An accepted picture reaches it
// only on a box of more than four times that area (an element many times larger than its
// button), which then shows and prints as an unreadable picture does; it is a safety stop
// against the window being held for minutes, never a cut.
constexpr double kPlayBudget = 4 * kMaxPictureMeasure * kMeasureSide * double(kMeasureSide);

// Plays the metafile onto dc so that its frame fills target, given in dc's logical
// coordinates: the context's own mapping (map mode, window and viewport) places and may turn
// the drawing, and its clip and the target's box limit it. Vectors are drawn at the context's
// resolution. Every state of dc that playing changes (pen, brush, font, colours, modes,
// mapping, clip, current position) is as before when it returns. Playing stops before a
// record that would pass kPlayBudget's work; false then, and the drawing is not to be used.
bool play(gdi::Dc& dc, const Metafile& metafile, const gdi::Rect& target);

// The metafile's measure, as above. read() stores it with the metafile.
double measure(const Metafile& metafile);

} // namespace metafile

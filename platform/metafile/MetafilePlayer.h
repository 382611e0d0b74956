#pragma once

#include "Metafile.h"

#include "gdi/Dc.h"

#include <optional>

namespace metafile {

// The work one play of a metafile may do, in units of about one pixel filled (each record
// and each point also cost a share): about half a second of drawing here.
constexpr double kPlayBudget = 400'000'000;

// Plays the metafile onto dc so that its frame fills target, given in dc's logical
// coordinates: the context's own mapping (map mode, window and viewport) places and may turn
// the drawing, and its clip limits it. Vectors are drawn at the context's resolution. Every
// state of dc that playing changes (pen, brush, font, colours, modes, mapping, clip, current
// position) is as before when it returns. Playing stops once it has done kPlayBudget's work;
// false then, with the records before drawn.
bool play(gdi::Dc& dc, const Metafile& metafile, const gdi::Rect& target);

// Counts the work of every play on this thread while it is held, for an operation that draws
// many pictures (opening a button that names a costly picture again and again) and budgets
// them together. A counter held inside another counts alone until it is let go.
class PlayWorkCounter {
public:
    PlayWorkCounter();
    ~PlayWorkCounter();
    PlayWorkCounter(const PlayWorkCounter&) = delete;
    PlayWorkCounter& operator=(const PlayWorkCounter&) = delete;
    // The work counted since this counter was made, in kPlayBudget's units.
    double counted() const;

private:
    std::optional<double> outer_;
};

} // namespace metafile

#include "Player.h"

#include "gdi/WorkTally.h"

#include <algorithm>

// The clip the records set: boxes intersected and holes excluded are gathered as they come
// and applied together when something is next drawn (or the state is saved), the holes
// joined into one region halving by halving. Pricing follows the same steps without making
// any region (MetafileMeasure.cpp).
namespace metafile {

namespace {

// The union of boxes begin..end: neighbours first, so each union stays as small as the
// picture's holes allow.
QRegion unionOf(const std::vector<QRect>& boxes, size_t begin, size_t end)
{
    if (end - begin == 1)
        return QRegion(boxes[begin]);
    const size_t middle = begin + (end - begin) / 2;
    const QRegion a = unionOf(boxes, begin, middle), b = unionOf(boxes, middle, end);
    const QRegion both = a.united(b);
    gdi::work::tally().rects += a.rectCount() + b.rectCount() + both.rectCount();
    return both;
}

} // namespace

void Player::noteClip(const ClipRect& r)
{
    PlayClip& clip = state_.clip;
    // A hole adds at most a band above and below it, and a rectangle to each band it crosses.
    if (r.kind == ClipRect::Exclude) {
        clip.bands += 2;
        clip.spans += 1;
    }
    ++clip.pending;
    clip.generation = ++generations_;
}

void Player::operator()(const ClipRect& r)
{
    noteClip(r);
    const gdi::Rect b = mapBox(r.box);
    const QRect box = b.Right > b.Left && b.Bottom > b.Top ? QRect(QPoint(b.Left, b.Top), QPoint(b.Right - 1, b.Bottom - 1))
                                                           : QRect();
    PlayClip& clip = state_.clip;
    if (r.kind == ClipRect::Intersect)
        clip.keep = clip.keep ? *clip.keep & box : box;
    else if (!box.isEmpty())
        clip.holes.push_back(box);
}

void Player::applyGathered()
{
    PlayClip& clip = state_.clip;
    clip.pending = 0;
    if (!clip.keep && clip.holes.empty())
        return;
    QRegion region = clip.region ? clip.region->pixels() : QRegion(QRect(QPoint(0, 0), dc_.size()));
    int64_t rects = region.rectCount();
    if (clip.keep)
        region = clip.region ? region.intersected(*clip.keep) : QRegion(*clip.keep);
    if (!clip.holes.empty()) {
        std::sort(clip.holes.begin(), clip.holes.end(),
                  [](const QRect& a, const QRect& b) { return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left(); });
        const QRegion holes = unionOf(clip.holes, 0, clip.holes.size());
        rects += region.rectCount() + holes.rectCount();
        region = region.subtracted(holes);
    }
    gdi::work::tally().rects += rects + region.rectCount();
    clip.region = gdi::Region(region);
    clip.keep.reset();
    clip.holes.clear();
}

void Player::useClip()
{
    if (state_.clip.pending)
        applyGathered();
    if (selected_ != state_.clip.generation)
        dc_.selectClipRegion(state_.clip.region);
    deviceTakes(state_.clip.generation);
}

void Player::deviceTakes(uint64_t generation)
{
    if (selected_ == generation)
        return;
    selected_ = generation;
    spansMade_ = maskMade_ = kNoClip;
}

void Player::drewThroughClip(ClipUse use)
{
    if (use.runs || use.lines)
        spansMade_ = selected_;
    if (use.lines)
        maskMade_ = selected_;
}

void Player::textDrawn(const Text& r)
{
    lastFont_ = deviceFont();
    if (r.rect && (r.options & Text::kClipped))
        spansMade_ = maskMade_ = kNoClip;
}

void Player::operator()(const SaveDc&)
{
    // Saved states hold no boxes still to apply: a copy of the state stays a copy of a region.
    applyGathered();
    saved_.push_back(state_);
}

void Player::operator()(const RestoreDc& r)
{
    // -n: n levels back; n > 0: the level SaveDC numbered n (the first save is 1).
    const qsizetype level = r.which < 0 ? qsizetype(saved_.size()) + r.which : qsizetype(r.which) - 1;
    if (r.which == 0 || level < 0 || level >= qsizetype(saved_.size()))
        return;
    state_ = saved_[size_t(level)];
    saved_.resize(size_t(level));
}

} // namespace metafile

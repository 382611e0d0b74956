#pragma once

namespace toolkit {

// The most characters one text element lays out. Laying out a text costs time and memory
// in proportion to its length (an art text's outline holds every letter at a large size),
// so a text from a file or typed in is cut to this length before any element takes it; the
// text dialog's own box holds far fewer.
constexpr int kMaxTextLength = 1000;

} // namespace toolkit

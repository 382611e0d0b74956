#pragma once

namespace toolkit {

// The most characters one text element lays out. Laying out a text costs time and memory
// in proportion to its length (an art text's outline holds every letter at a large size),
// so a text from a file or typed in is cut to this length before any element takes it; the
// text dialog's own box holds far fewer.
constexpr int kMaxTextLength = 1000;

// The largest font size, in points, a text or art text may have. Drawing and printing a
// text cost time and memory with the square of its size, and larger type no longer fits on
// any button face: Make Text Larger stops here, a size chosen in a font dialog is kept to
// it, and a size read from a button file is cut to it.
constexpr double kLargestFontSize = 400;

} // namespace toolkit

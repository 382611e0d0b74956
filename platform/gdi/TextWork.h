#pragma once

#include <cstdint>

namespace gdi {

// The work text drawing has done on this thread, counted where it is done: tests and
// benchmarks read it to see that the work follows what can show, not how long the text is.
struct TextWork {
    uint64_t letters = 0;        // letters laid out (advances taken)
    uint64_t lettersOutlined = 0; // letters whose outline was placed into a text's outline
    uint64_t glyphsBuilt = 0;    // character outlines made by a font engine
    uint64_t elementsKeyed = 0;  // outline elements read to find a remembered outline
};

TextWork& textWork();

} // namespace gdi

#pragma once

namespace qly {

// The program's entry point.
int Main(int argc, char** argv);

} // namespace qly

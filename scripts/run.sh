#!/usr/bin/env bash
# Builds Quillory and starts it. Arguments go to the program (a button file to open).
# The program is built optimised as the benchmarks measure it (Release, -O3), with line
# tables (-g1) so that a backtrace still names files and lines.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS_RELEASE=-O3 -DNDEBUG -g1" >/dev/null
cmake --build "$here/build/release" --target quillory
exec "$here/build/release/bin/quillory" "$@"

#!/usr/bin/env bash
# Builds Quillory and starts it. Arguments go to the program (a button file to open).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build/release" --target quillory
exec "$here/build/release/bin/quillory" "$@"

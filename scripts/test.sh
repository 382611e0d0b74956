#!/usr/bin/env bash
# Builds Quillory and runs every test twice: a plain build, then one under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"

jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_suite() {
  local dir="$1"; shift
  cmake -S "$here" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 300)
}

echo "== plain build =="
run_suite "$here/build/test" -DCMAKE_BUILD_TYPE=Debug -DQUILLORY_BENCHMARKS=ON
echo "== sanitizer build =="
run_suite "$here/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DQUILLORY_SANITIZE=ON

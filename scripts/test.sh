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

# The compiler cache, where the machine keeps one, shared by every clone of the tree: paths
# are taken relative to the clone, and the precompiled headers are cached as well.
cache_flags=()
if command -v ccache >/dev/null && [ -z "${CCACHE_DISABLE:-}" ]; then
  export CCACHE_BASEDIR="$here"
  export CCACHE_NOHASHDIR=true
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  cache_flags=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_FLAGS=-fpch-preprocess)
fi

# Line tables only: failures and sanitizer reports keep their files and lines, and the
# build is about a sixth quicker than with full debug information.
run_suite() {
  local dir="$1"; shift
  cmake -S "$here" -B "$dir" -G Ninja "${cache_flags[@]}" -DCMAKE_CXX_FLAGS_DEBUG=-g1 "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 300)
}

echo "== plain build =="
run_suite "$here/build/test" -DCMAKE_BUILD_TYPE=Debug -DQUILLORY_BENCHMARKS=ON
echo "== sanitizer build =="
run_suite "$here/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DQUILLORY_SANITIZE=ON

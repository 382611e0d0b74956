#!/bin/sh
# Runs a test program on a virtual X server of its own (with a window manager when the first
# argument is --window-manager) and fails when one of its tests skipped there: a skip means
# it did not see the X server.
here="$(dirname "$0")"
output="$("$here/../../support/on_xvfb.sh" "$@" 2>&1)"
status=$?
echo "$output"
[ "$status" -eq 0 ] || exit "$status"
if echo "$output" | grep -q '^\[  SKIPPED \]'; then echo "tests skipped on the X server"; exit 1; fi

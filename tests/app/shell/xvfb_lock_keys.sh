#!/bin/sh
# Runs the lock-key panel tests on a virtual X server of their own and fails when one of them
# skipped there: a skip means it did not see the X server.
here="$(dirname "$0")"
output="$("$here/../../support/on_xvfb.sh" "$1" --gtest_filter='*LockKeys*:MainWindowStatusBar.*' 2>&1)"
status=$?
echo "$output"
[ "$status" -eq 0 ] || exit "$status"
if echo "$output" | grep -q '^\[  SKIPPED \]'; then echo "tests skipped on the X server"; exit 1; fi

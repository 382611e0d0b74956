#!/bin/sh
# Runs the lock-key panel tests on a virtual X server of their own: the server picks a free
# display number and reports it, and is stopped by its pid whatever the tests do.
test_program="$1"
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed"; exit 77; }
dir="$(mktemp -d)"
Xvfb -displayfd 3 -nolisten tcp -noreset 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
tries=0
until [ -s "$dir/display" ]; do
  kill -0 "$server" 2>/dev/null || { cat "$dir/xvfb.log"; echo "Xvfb did not start"; exit 1; }
  tries=$((tries + 1))
  [ "$tries" -le 100 ] || { echo "Xvfb gave no display"; exit 1; }
  sleep 0.1
done
display=":$(head -n 1 "$dir/display")"
output="$(env -u WAYLAND_DISPLAY DISPLAY="$display" QUILLORY_TEST_PLATFORM=xcb \
  "$test_program" --gtest_filter='*LockKeys*:MainWindowStatusBar.*' 2>&1)"
status=$?
echo "$output"
[ "$status" -eq 0 ] || exit 1
# A test that skipped here did not see the X server.
if echo "$output" | grep -q '^\[  SKIPPED \]'; then echo "tests skipped on the X server"; exit 1; fi

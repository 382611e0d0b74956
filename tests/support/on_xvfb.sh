#!/bin/sh
# Runs a test program (the arguments) against a private virtual X server, with the openbox
# window manager when the first argument is --window-manager. The server picks a free display
# number and reports it; server and window manager are stopped by their process ids whatever
# the program does. Exits 77 (skipped) when Xvfb or openbox is not installed.
with_wm=""
if [ "$1" = "--window-manager" ]; then with_wm=1; shift; fi
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed"; exit 77; }
[ -z "$with_wm" ] || command -v openbox >/dev/null 2>&1 || { echo "openbox is not installed"; exit 77; }
work="$(mktemp -d)"
xvfb=""
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r number <"$work/display" || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$number"
if [ -n "$with_wm" ]; then
  env -u WAYLAND_DISPLAY HOME="$work" XDG_CONFIG_HOME="$work/config" openbox >"$work/openbox.log" 2>&1 &
  wm=$!
  sleep 1
fi
env -u WAYLAND_DISPLAY QUILLORY_TEST_PLATFORM=xcb "$@"

#!/bin/sh
# Starts the program on a virtual X server in an empty home, waits for its first document
# window, lets it exit and checks that the exit removed its working folder.
program="$1"
here="$(dirname "$0")"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/run"
chmod 700 "$home/run"
printf '[ideas]\nshow=no\n' > "$home/config/Quillory.conf"
output="$(env -u WAYLAND_DISPLAY HOME="$home" QT_QPA_PLATFORM=xcb QUILLORY_UNATTENDED=1 \
  QUILLORY_HOME="$home/quillory" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  XDG_RUNTIME_DIR="$home/run" timeout 90 "$here/../../support/on_xvfb.sh" "$program" 2>&1)"
status=$?
echo "$output"
[ "$status" -ne 77 ] || exit 77
[ "$status" -eq 0 ] || { echo "exit status $status"; exit 1; }
echo "$output" | grep -q 'quillory: shown "Untitled Button"' || { echo "first window not shown"; exit 1; }
[ -d "$home/quillory/Buttons" ] || { echo "Buttons folder missing"; exit 1; }
[ ! -e "$home/quillory/Temp" ] || { echo "working folder left behind"; exit 1; }
echo "started, showed the first window and exited"

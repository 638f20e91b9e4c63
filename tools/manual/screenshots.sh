#!/usr/bin/env bash
# Takes the manual's screenshots: runs the editor (EXE, a build's vellumet) under Xvfb on the
# sample house and writes docs/manual/pictures/window.png (the whole window) and palette.png (the
# tool palette). Run it again after a change to what they show, and commit the pictures.
# Usage: tools/manual/screenshots.sh EXE. Needs Xvfb, xdotool and xwd.
set -euo pipefail

exe="$(realpath "$1")"
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/docs/manual/pictures"
source "$root/tests/gui/xsession.sh"
require_tools Xvfb xdotool xwd python3
start_session
start_editor "$exe" "$root/samples/house.vdw"
sleep 2

# Each window on its own (a dump of the whole screen shows a floating palette black on this server).
shot() { # NAME WINDOW
    xwd -id "$2" -silent >"$work/window.xwd"
    python3 "$root/tools/xwd2png.py" "$work/window.xwd" "$out/$1.png"
    echo "wrote $out/$1.png"
}
shot window "$window"
# The main bar's Tool Palette button shows the palette.
xdotool mousemove 291 54 click 1
palette=$(wait_window "^Tools$")
sleep 1
shot palette "$palette"

#!/usr/bin/env bash
# Takes the manual's screenshots: runs the editor (EXE, a build's vellumet) under Xvfb on the
# sample house and writes docs/manual/pictures/window.png (the whole window), palette.png (the
# tool palette) and pattern-editor.png (the Pattern Editor). Run it again after a change to what they show, and commit the pictures.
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

# The Pattern Editor on a hatch, opened by a double click on the pattern bar (View menu, Pattern
# Palette: three items above the last).
xdotool windowfocus --sync "$window"
xdotool key --window "$window" --clearmodifiers alt+v
sleep 1
xdotool key --clearmodifiers Up Up Up Return
patterns=$(wait_window "^Patterns$")
sleep 1
eval "$(xdotool getwindowgeometry --shell "$patterns")"
# Swatch 6 (the second row's third): 20-pixel swatches, four to a row, 2 apart, from (3, 5).
xdotool mousemove $((X + 1 + 3 + 2 * 22 + 10)) $((Y + 1 + 5 + 22 + 10)) click --repeat 2 --delay 80 1
editor=$(wait_window "^Pattern Editor$")
sleep 1
shot pattern-editor "$editor"
xdotool key --clearmodifiers Escape

#!/usr/bin/env bash
# Takes the manual's screenshots: runs the editor (EXE, a build's vellumet) under Xvfb on the
# sample house and writes docs/manual/pictures/window.png (the whole window), palette.png (the
# tool palette), pattern-editor.png (the Pattern Editor) and texture.png (the Texture dialog). Run it again after a change to what they show, and commit the pictures.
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

# The Texture dialog on the shipped brick, magnified once: a new drawing, a rectangle drawn and
# picked clear of the palettes, Options > Object Properties... (the third item) and its Texture button.
wait_gone "^Pattern Editor$"
xdotool windowfocus --sync "$window"
xdotool key --window "$window" --clearmodifiers ctrl+n
sleep 1
tool r
drag 500 450 660 570
tool m
xdotool mousemove 580 510 click 1
sleep 0.5
xdotool windowfocus --sync "$window"
xdotool key --window "$window" --clearmodifiers alt+o
sleep 1
xdotool key --clearmodifiers Down Down Return
properties=$(wait_window "^Object Properties$")
sleep 1
eval "$(xdotool getwindowgeometry --shell "$properties")"
# The Texture button, right of Change Dimensions below the sizes.
xdotool mousemove $((X + 185)) $((Y + 216)) click 1
texture=$(wait_window "^Texture$")
sleep 1
eval "$(xdotool getwindowgeometry --shell "$texture")"
xdotool mousemove $((X + WIDTH - 90)) $((Y + 15)) click 1
type_into_dialog "^Open$" "$root/resources/Textures/Brick.png"
xdotool key --clearmodifiers Return
wait_gone "^Open$"
sleep 1
xdotool mousemove $((X + WIDTH - 90)) $((Y + 43)) click 1
sleep 1
shot texture "$texture"
xdotool windowfocus --sync "$texture"
xdotool key --clearmodifiers Escape

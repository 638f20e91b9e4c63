#!/usr/bin/env bash
# Takes the manual's screenshots: runs the editor (EXE, a build's vellumet) under Xvfb on the
# sample house and writes into docs/manual/pictures/ window.png (the whole window), palette.png
# (the tool palette), colors.png, patterns.png, lines.png and libraries.png (the other palettes)
# library.png (the library manager on the bedroom furniture), and door-first.png and door-cut.png
# (the door tool after its first click, and the door it cut),
# pattern-editor.png (the Pattern Editor) and texture.png (the Texture dialog). Run it again after a change to what
# they show, look at the pictures, and commit them.
# Usage: tools/manual/screenshots.sh EXE. Needs Xvfb, xdotool and xwd.
set -euo pipefail

exe="$(realpath "$1")"
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/docs/manual/pictures"
source "$root/tests/gui/xsession.sh"
require_tools Xvfb xdotool xwd python3
start_session
editor_settings=$'DrawDoorInOpenings=true\n'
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

# The other palettes from the View menu, whose last items are Color, Pattern, Lines and Library
# Palette: the menu opens on its first item and Up from there wraps round to the last.
view_item() { # UPS: the item that many places up from the first
    xdotool windowfocus --sync "$window"
    xdotool key --window "$window" --clearmodifiers alt+v
    sleep 1
    for _ in $(seq "$1"); do xdotool key --clearmodifiers Up; done
    xdotool key --clearmodifiers Return
    sleep 0.5
}
view_item 4
shot colors "$(wait_window "^Colors$")"
view_item 3
shot patterns "$(wait_window "^Patterns$")"
view_item 2
shot lines "$(wait_window "^Lines$")"
view_item 1
libraries=$(wait_window "^Libraries$")
sleep 1
shot libraries "$libraries"

# Two buttons to a row, five rows: Bedroom is the first of the third row.
eval "$(xdotool getwindowgeometry --shell "$libraries")"
# Measured from the bottom (rows of 24-pixel buttons 1 apart), below the palette's title bar.
xdotool mousemove $((X + 14)) $((Y + HEIGHT - 3 * 25 + 11)) click 1
manager=$(wait_window "Manage Library - Bedroom")
sleep 1
shot library "$manager"

# The door tool on the wall between the bedroom and the laundry (at x 460 of the sheet, which lies
# 91 pixels down in the window at actual size): the first click, the pointer at the other side,
# then the second click. The pictures show the rooms around it.
# The manager's Done button, at its bottom right corner.
eval "$(xdotool getwindowgeometry --shell "$manager")"
xdotool mousemove $((X + WIDTH - 52)) $((Y + HEIGHT - 23)) click 1
wait_gone "Manage Library"
# The palettes float over the window (and show black in its dump): hidden again, the same way.
for ups in 4 3 2 1; do view_item "$ups"; done
xdotool mousemove 291 54 click 1
wait_gone "^Tools$"
tool d
xdotool mousemove 460 436 click 1
sleep 0.3
xdotool mousemove 460 466
sleep 0.5
xwd -id "$window" -silent >"$work/window.xwd"
python3 "$root/tools/xwd2png.py" "$work/window.xwd" "$out/door-first.png" 300 391 280 230
xdotool click 1
sleep 0.3
xdotool mousemove 700 700
sleep 0.5
xwd -id "$window" -silent >"$work/window.xwd"
python3 "$root/tools/xwd2png.py" "$work/window.xwd" "$out/door-cut.png" 300 391 280 230
echo "wrote $out/door-first.png and door-cut.png"

# The Pattern Editor on a hatch, opened by a double click on the pattern bar (View menu, Pattern
# Palette: three items above the last).
xdotool windowfocus --sync "$window"
xdotool key --window "$window" --clearmodifiers alt+v
sleep 1
xdotool key --clearmodifiers Up Up Up Return
patterns=$(wait_window "^Patterns$")
sleep 1
eval "$(xdotool getwindowgeometry --shell "$patterns")"
# Swatch 6 (the second row's third): 20-pixel swatches, four to a row, 2 apart, from (3, 5)
# below the palette's 19-pixel title bar.
xdotool mousemove $((X + 1 + 3 + 2 * 22 + 10)) $((Y + 19 + 1 + 5 + 22 + 10)) click --repeat 2 --delay 80 1
editor=$(wait_window "^Pattern Editor$")
sleep 1
shot pattern-editor "$editor"
xdotool key --clearmodifiers Escape

# The Texture dialog on the shipped brick, magnified once: a new drawing, a rectangle drawn and
# picked clear of the palettes, Options > Object Properties... (the third item) and its Texture button.
wait_gone "^Pattern Editor$"
# A new editor on a new drawing: the house the door was cut into is left unsaved.
kill "${pids[-1]}"
wait "${pids[-1]}" 2>/dev/null || true
start_editor "$exe"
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

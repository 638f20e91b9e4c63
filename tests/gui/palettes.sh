#!/usr/bin/env bash
# Runs the editor under Xvfb and paints with the floating colour and pattern palettes through real
# X events from xdotool: both palettes shown from the View menu; a rectangle drawn and picked, a
# left click on the red swatch (its fill) and a right click on the blue one (its outline); a second
# rectangle drawn (it takes the current fill and outline) and picked, and a click on the
# horizontal hatch of the pattern bar; the Pattern Editor opened from the Options menu and closed
# with Escape; the drawing saved and read back with `vellumet info --json`. Pictures of the
# window, the two palettes and the Pattern Editor are left in the folder SCREENSHOTS names (when
# set).
# Usage: palettes.sh PATH_TO_VELLUMET. Exits 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

exe="$1"
python=/usr/bin/python3
source "$(dirname "$0")/xsession.sh"
require_tools Xvfb xdotool "$python"
start_session
start_editor "$exe"

# screenshot NAME WINDOW: one window on its own (a dump of the whole screen shows a floating
# palette black on this server).
screenshot() {
    if [ -n "${SCREENSHOTS:-}" ] && command -v xwd >/dev/null; then
        xwd -id "$2" -silent >"$work/window.xwd"
        "$python" "$(dirname "$0")/../../tools/xwd2png.py" "$work/window.xwd" "$SCREENSHOTS/$1.png"
    fi
}

# View menu: Color Palette four items above the last, Pattern Palette three.
menu alt+v Up Up Up Up Return
colors=$(wait_window "^Colors$")
menu alt+v Up Up Up Return
patterns=$(wait_window "^Patterns$")
# Out of the way of the drawing, side by side on the right.
xdotool windowmove "$colors" 900 150 windowmove "$patterns" 1030 150
sleep 0.5
# The centre of swatch N of a bar: 20-pixel swatches, four to a row, 2 apart, from (3, 5) inside
# the bar's 1-pixel frame.
# The swatches lie below the palette's title bar, which Qt draws inside the window: 19 pixels high
# in the default font (the first row of swatches starts at 25).
title=19
swatch() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo $((X + 1 + 3 + ($2 % 4) * 22 + 10)) $((Y + title + 1 + 5 + ($2 / 4) * 22 + 10))
}

# pick X Y: the pointer tool (the Tools menu's M) and a click on the object there.
pick() {
    tool m
    xdotool mousemove "$1" "$2" click 1
    sleep 0.5
}

# The first rectangle, selected: red fill (swatch 2), blue outline (swatch 4).
tool r
drag 200 300 360 420
pick 280 360
xdotool mousemove $(swatch "$colors" 2) click 1
sleep 0.5
xdotool mousemove $(swatch "$colors" 4) click 3
sleep 0.5
# The second: the horizontal hatch, the bar's third item after no-pattern and solid black.
tool r
drag 450 300 610 420
pick 530 360
xdotool mousemove $(swatch "$patterns" 2) click 1
sleep 0.5
screenshot window "$window"
screenshot colors "$colors"
screenshot patterns "$patterns"

# Options > Edit Pattern..., the menu's last item; Escape closes it without a change.
menu alt+o Up Return
editor=$(wait_window "^Pattern Editor$")
sleep 1
screenshot pattern-editor "$editor"
xdotool windowfocus --sync "$editor"
xdotool key --clearmodifiers Escape
wait_gone "^Pattern Editor$"

saved="$work/painted.vdw"
save_drawing "$saved"
sleep 0.5
"$exe" info --json "$saved" >"$work/info.json"
"$python" - "$work/info.json" <<'PY'
import json, sys
info = json.load(open(sys.argv[1]))
objects = [o for layer in info["layers"] for o in layer.get("objects", [])]
print("objects:", [(o["kindName"], o.get("brush", {}).get("kind"), o["pen"]["color"]) for o in objects])
if len(objects) != 2 or any(o["type"] != 9 for o in objects):
    sys.exit(f"FAILED: expected two rectangles, found {[o['kindName'] for o in objects]}")
first, second = objects
bad = []
if first.get("brush") != {"kind": "solid", "color": "#FFFF0000"}:
    bad.append(f"the first rectangle's fill is {first.get('brush')}, not red")
for name, o in (("first", first), ("second", second)):
    if o["pen"]["color"] != "#FF0000FF":
        bad.append(f"the {name} rectangle's outline is {o['pen']['color']}, not blue")
brush = second.get("brush", {})
pixels = brush.get("pixels", [])
rows = [pixels[8 * y:8 * y + 8] for y in range(8)] if len(pixels) == 64 else []
# The horizontal hatch: whole rows of black and whole rows of white, both present.
if brush.get("kind") != "texture" or not rows or any(len(set(r)) != 1 for r in rows) or \
        {r[0] for r in rows} != {"#FF000000", "#FFFFFFFF"}:
    bad.append(f"the second rectangle's fill is not the horizontal hatch: {brush}")
if bad:
    sys.exit("FAILED: " + "; ".join(bad))
print("ok: a red fill and a blue outline from the colour bar, the horizontal hatch from the pattern bar")
PY

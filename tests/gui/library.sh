#!/usr/bin/env bash
# Runs the editor under Xvfb and places a library symbol with real X events from xdotool: the
# library palette shown from the View menu, its Kitchen button pressed, the first symbol of the
# library manager double-clicked, the drawing saved (Ctrl+S) and read back with
# `vellumet info --json`: a group named like that symbol lies on the current layer at the sheet's
# corner. A picture of the screen with the manager open is left where SCREENSHOT (when set) says.
# Usage: library.sh PATH_TO_VELLUMET. Exits 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

exe="$1"
python=/usr/bin/python3
source "$(dirname "$0")/xsession.sh"
require_tools Xvfb xdotool "$python"
start_session
start_editor "$exe"

# View > Library Palette, the menu's last item.
xdotool windowfocus --sync "$window"
xdotool key --window "$window" --clearmodifiers alt+v
sleep 1
xdotool key --clearmodifiers Up Return
palette=$(wait_window "^Libraries$")
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$palette")"
# Two buttons to a row, five rows of 24-pixel buttons 1 apart, 2 pixels in from the edges: Kitchen
# is the first of the second row. Measured from the bottom, below the palette's title bar.
xdotool mousemove $((X + 14)) $((Y + HEIGHT - 4 * 25 + 11)) click 1
manager=$(wait_window "Manage Library - Kitchen")
sleep 1
eval "$(xdotool getwindowgeometry --shell "$manager")"
# The first thumbnail's square is the grid's top-left cell.
xdotool mousemove $((X + 44)) $((Y + 44)) click --repeat 2 --delay 80 1
sleep 1
if [ -n "${SCREENSHOT:-}" ] && command -v xwd >/dev/null; then
    xwd -root -silent >"$work/screen.xwd"
    "$python" "$(dirname "$0")/../../tools/xwd2png.py" "$work/screen.xwd" "$SCREENSHOT"
fi

saved="$work/kitchen.vdw"
save_drawing "$saved"
sleep 0.5
"$exe" info --json "$saved" >"$work/info.json"
"$exe" info --json "$(dirname "$exe")/Library/Kitchen.vlb" \
    >"$work/library.json"

"$python" - "$work/info.json" "$work/library.json" <<'PY'
import json, sys
info, library = (json.load(open(p)) for p in sys.argv[1:3])
first = library["entries"][0]
layer = info["layers"][info["currentLayer"]]
groups = [o for o in layer.get("objects", []) if o["type"] == 25]
print("first symbol:", first["name"], "\nplaced:", [(g["name"], g["bounds"]) for g in groups])
if len(groups) != 1 or groups[0]["name"] != first["name"]:
    sys.exit(f"FAILED: expected one group named {first['name']!r} on the current layer, found {groups}")
b, size = groups[0]["bounds"], first["bounds"]
if abs(b[0]) > 1 or abs(b[1]) > 1 or abs(b[2] - size[2]) > 1 or abs(b[3] - size[3]) > 1:
    sys.exit(f"FAILED: the symbol lies at {b}, not at the sheet's corner in its own size {size}")
print("ok: the first kitchen symbol was placed on the current layer in its own size")
PY

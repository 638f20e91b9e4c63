#!/usr/bin/env bash
# Runs the editor under Xvfb and draws with real X pointer events from xdotool: the rectangle tool
# chosen from the Tools menu by its key, one rectangle dragged; the polygon tool, three corners
# clicked and the right button to finish; Undo and Redo of the polygon; Ctrl+S into the save
# dialog. The saved file is read back with `vellumet info --json`: two objects of the right kinds
# where the pointer drew them, within a pixel.
# Usage: draw_shapes.sh PATH_TO_VELLUMET. Exits 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

exe="$1"
python=/usr/bin/python3
source "$(dirname "$0")/xsession.sh"
require_tools Xvfb xdotool "$python"
start_session
start_editor "$exe"

# A rectangle dragged from (200, 250) to (380, 370) on the screen.
tool r
xdotool mousemove 200 250 mousedown 1
for step in 1 2 3 4 5 6; do xdotool mousemove $((200 + 30 * step)) $((250 + 20 * step)); sleep 0.05; done
xdotool mouseup 1
sleep 0.3

# A polygon: three corners clicked, the rubber band back near the last one, the right button.
tool p
for corner in "500 250" "640 300" "560 420"; do
    xdotool mousemove $corner click 1
    sleep 0.2
done
xdotool mousemove 560 420 click 3
sleep 0.3
# Undo takes the polygon away, Redo brings it back.
xdotool key --window "$window" --clearmodifiers ctrl+z
sleep 0.3
xdotool key --window "$window" --clearmodifiers ctrl+shift+z
sleep 0.3

save_drawing "$work/drawn.vdw"
sleep 0.5

"$exe" info --json "$work/drawn.vdw" >"$work/info.json"
"$python" - "$work/info.json" <<'PY'
import json, sys
info = json.load(open(sys.argv[1]))
objects = [o for layer in info["layers"] for o in layer.get("objects", [])]
kinds = [o["type"] for o in objects]
print("objects:", [(o["kindName"], o["bounds"]) for o in objects])
if kinds != [9, 12]:
    sys.exit(f"FAILED: expected a rectangle and a polygon, found types {kinds}")
rect, poly = objects[0]["bounds"], objects[1]["bounds"]
def near(a, b): return abs(a - b) <= 1
# The rectangle is as large as the drag; the polygon's corners lie where they were clicked,
# relative to the rectangle's first corner (the view's place on the screen drops out).
checks = [
    ("rectangle width", rect[2], 180), ("rectangle height", rect[3], 120),
    ("polygon left", poly[0] - rect[0], 300), ("polygon top", poly[1] - rect[1], 0),
    ("polygon width", poly[2], 140), ("polygon height", poly[3], 170),
]
bad = [f"{label}: {got} instead of {want}" for label, got, want in checks if not near(got, want)]
if bad:
    sys.exit("FAILED: " + "; ".join(bad))
print("ok: a rectangle and a polygon where the pointer drew them")
PY

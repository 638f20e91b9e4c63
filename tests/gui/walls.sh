#!/usr/bin/env bash
# Runs the editor under Xvfb and draws a room with real X pointer events from xdotool: the
# continuous hollow wall tool chosen from the Tools menu by its key, four corners clicked and the
# right button a pixel off the first corner, where wall-end snapping closes the room; then the door
# tool, two clicks on the top wall, with the preference that draws the door in the opening on.
# Ctrl+S saves, and `vellumet info --json` must show one group of the four walls whose last one
# ends where the first begins, the top one replaced by a group of two pieces (and the door) with a
# gap as wide as the clicks were apart, within a unit.
# Usage: walls.sh PATH_TO_VELLUMET. Exits 77 (skipped) when Xvfb or xdotool is missing.
# SCREENSHOT=FILE.png keeps a picture of the screen before saving.
set -euo pipefail

exe="$1"
python=/usr/bin/python3
source "$(dirname "$0")/xsession.sh"
require_tools Xvfb xdotool "$python"
start_session
editor_settings=$'SnapWallEnds=1\nDrawDoorInOpenings=1\n'
start_editor "$exe"

# The room: four corners, the rubber band back near the start, the right button just off it.
tool o
for corner in "300 250" "600 250" "600 500" "300 500"; do
    xdotool mousemove $corner click 1
    sleep 0.2
done
xdotool mousemove 310 260
sleep 0.1
xdotool mousemove 301 251 click 3
sleep 0.3

# The door: 60 pixels of the top wall, hinge first.
tool d
for point in "420 252" "480 249"; do
    xdotool mousemove $point
    sleep 0.1
    xdotool click 1
    sleep 0.3
done

if [ -n "${SCREENSHOT:-}" ] && command -v xwd >/dev/null; then
    xwd -root -silent >"$work/screen.xwd"
    "$python" "$(dirname "$0")/../../tools/xwd2png.py" "$work/screen.xwd" "$SCREENSHOT"
fi

save_drawing "$work/room.vdw"
sleep 0.5

"$exe" info --json "$work/room.vdw" >"$work/info.json"
"$python" - "$work/info.json" <<'PY'
import json, sys
info = json.load(open(sys.argv[1]))
objects = [o for layer in info["layers"] for o in layer.get("objects", [])]
print("objects:", json.dumps(objects)[:2000])
if len(objects) != 1 or objects[0]["type"] != 25:
    sys.exit(f"FAILED: expected one group, found types {[o['type'] for o in objects]}")
room = objects[0]["members"]
walls = [m for m in room if m["type"] == 27]
cut = [m for m in room if m["type"] == 25]
if len(room) != 4 or len(walls) != 3 or len(cut) != 1:
    sys.exit(f"FAILED: expected three hollow walls and a group in the room, found {[m['type'] for m in room]}")
pieces = [m for m in cut[0]["members"] if m["type"] == 27]
door = sorted(m["type"] for m in cut[0]["members"] if m["type"] != 27)
if len(pieces) != 2 or door != [4, 15]:
    sys.exit(f"FAILED: the cut wall holds {[m['type'] for m in cut[0]['members']]}")
def near(a, b, within=1.0): return abs(a - b) <= within
# The pieces have flat ends at the opening: the gap between them is the width clicked.
left, right = sorted((p["bounds"] for p in pieces), key=lambda b: b[0])
gap = right[0] - (left[0] + left[2])
# The run is kept in the order it was drawn: the top wall (cut) first, the left wall last. The
# left wall ends where the top wall began, so the two share their left edge and their top.
last = room[-1]["bounds"]
top = left
bad = []
if not near(gap, 60):
    bad.append(f"gap {gap} instead of 60")
if not near(last[0] + last[2] / 2, top[0], 0.01):
    bad.append(f"the last wall's axis at x {last[0] + last[2] / 2}, the room starts at {top[0]}")
if not near(left[2] + gap + right[2], 300):
    bad.append(f"the top wall is {left[2] + gap + right[2]} long instead of 300")
if bad:
    sys.exit("FAILED: " + "; ".join(bad))
print("ok: a closed room of four hollow walls with a door opening of 60")
PY

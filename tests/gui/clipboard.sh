#!/usr/bin/env bash
# Runs the editor under Xvfb and copies and pastes with real X events from xdotool: two rectangles
# drawn, both selected with the pointer's rubber band and dragged, Ctrl+C and Ctrl+V, one pasted
# copy clicked and deleted, then Ctrl+Z twice (the Delete and the Paste undone). The drawing is
# saved at three moments (Ctrl+S) and each file read back with `vellumet info --json`: after the
# drawing two rectangles; after the paste four, the copies 10 units right of and below the dragged
# rectangles; at the end the two dragged rectangles alone, 40 units on from where they were drawn.
# A picture of the screen after the paste is left where SCREENSHOT (when set) says.
# Usage: clipboard.sh PATH_TO_VELLUMET. Exits 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

exe="$1"
python=/usr/bin/python3
source "$(dirname "$0")/xsession.sh"
require_tools Xvfb xdotool "$python"
start_session
start_editor "$exe"

# Keys the server itself presses, with the main window focused.
keys() {
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers "$@"
    sleep 0.5
}

# Saves with Ctrl+S (the first time into the save dialog) and keeps a copy of the file as NAME.
saved=""
save_as() {
    local before=""
    [ -z "$saved" ] || before=$(md5sum <"$saved")
    keys ctrl+s
    if [ -z "$saved" ]; then
        saved="$work/plan.vdw"
        type_into_dialog "Save" "$saved"
        xdotool key Return
    fi
    for _ in $(seq 100); do
        [ -s "$saved" ] && [ "$(md5sum <"$saved")" != "$before" ] && break
        sleep 0.1
    done
    [ -s "$saved" ] && [ "$(md5sum <"$saved")" != "$before" ] || {
        echo "FAILED: nothing new was saved for $1"; cat "$work/editor.log"; exit 1; }
    sleep 0.5
    "$exe" info --json "$saved" >"$work/$1.json"
}

# Two rectangles: (200, 250)-(320, 330) and (400, 250)-(520, 350) on the screen.
tool r
drag 200 250 320 330
drag 400 250 520 350
save_as drawn

# The pointer: a rubber band round both, then both dragged 40 down and right by the first one.
tool m
drag 170 220 600 420
drag 260 290 300 330
keys ctrl+c
keys ctrl+v
save_as pasted
if [ -n "${SCREENSHOT:-}" ] && command -v xwd >/dev/null; then
    xwd -root -silent >"$work/screen.xwd"
    "$python" "$(dirname "$0")/../../tools/xwd2png.py" "$work/screen.xwd" "$SCREENSHOT"
fi

# A click on nothing clears the selection; a click where only the second copy lies (the dragged
# second rectangle spans 440..560 by 290..390, its copy 450..570 by 300..400) selects that copy.
xdotool mousemove 800 600 click 1
sleep 0.3
xdotool mousemove 565 395 click 1
sleep 0.3
keys Delete
keys ctrl+z
keys ctrl+z
save_as undone

"$python" - "$work/drawn.json" "$work/pasted.json" "$work/undone.json" <<'PY'
import json, sys
def rects(path):
    info = json.load(open(path))
    objects = [o for layer in info["layers"] for o in layer.get("objects", [])]
    return [o["type"] for o in objects], [o["bounds"] for o in objects]
drawn, pasted, undone = (rects(p) for p in sys.argv[1:4])
print("drawn:", drawn, "\npasted:", pasted, "\nundone:", undone)
bad = []
def expect(label, kinds, bounds, count, want):
    if kinds != [9] * count:
        bad.append(f"{label}: expected {count} rectangles, found types {kinds}")
        return
    for i, (b, w) in enumerate(zip(bounds, want)):
        if any(abs(x - y) > 1 for x, y in zip(b, w)):
            bad.append(f"{label}: object {i} at {b} instead of {w}")
a, b = drawn[1] if len(drawn[1]) == 2 else ([0] * 4, [0] * 4)
if drawn[0] != [9, 9] or abs(a[2] - 120) > 1 or abs(b[3] - 100) > 1 or abs(b[0] - a[0] - 200) > 1:
    bad.append(f"drawn: expected two rectangles as dragged, found {drawn}")
def shifted(r, d):
    return [r[0] + d, r[1] + d, r[2], r[3]]
expect("pasted", *pasted, 4, [shifted(a, 40), shifted(b, 40), shifted(a, 50), shifted(b, 50)])
expect("undone", *undone, 2, [shifted(a, 40), shifted(b, 40)])
if bad:
    sys.exit("FAILED: " + "; ".join(bad))
print("ok: dragged, copied, pasted 10 units on, and the Delete and the Paste undone")
PY

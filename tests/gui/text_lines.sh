#!/usr/bin/env bash
# Runs the editor under Xvfb with real X events from xdotool: a text box dragged out with the text
# tool and two lines typed into it (xdotool type, Return between them), a click elsewhere to end the
# typing, the lines palette shown and moved on by two double clicks to the arrow family, its
# both-ends-with-dimension button chosen and a line drawn. The saved drawing, read back with
# `vellumet info --json`, must hold the text with its two lines and a dimension line with arrow
# caps (kind 3) at both ends. A picture of the screen is left where SCREENSHOT (when set) says.
# Usage: text_lines.sh PATH_TO_VELLUMET. Exits 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

exe="$1"
python=/usr/bin/python3
source "$(dirname "$0")/xsession.sh"
require_tools Xvfb xdotool "$python"
start_session
start_editor "$exe"

# The text tool is the third item of the Tools menu; a two-line box is dragged out for the text
# (a click makes a box one line high, which refuses a second line).
menu alt+t Down Down Return
drag 200 200 520 300
xdotool type --delay 80 "Living"
xdotool key Return
xdotool type --delay 80 "Dining"
sleep 0.5
xdotool mousemove 800 650 click 1
sleep 0.5

# The lines palette: View menu, the item above Library Palette (the last one).
menu alt+v Up Up Return
palette=$(wait_window "^Lines$")
eval "$(xdotool getwindowgeometry --shell "$palette")"
# Small palette: 17 24-pixel buttons one under the other, 2 pixels in from the edges, 1 apart;
# measured from the bottom, below the palette's title bar.
button() { echo $((X + 14)) $((Y + HEIGHT - 25 * (17 - $1) + 11)); }
for _ in 1 2; do
    xdotool mousemove $(button 0) click --repeat 2 --delay 60 1
    sleep 0.5
done
xdotool mousemove $(button 4) click 1
sleep 0.5

menu alt+t l
drag 220 450 620 450

if [ -n "${SCREENSHOT:-}" ] && command -v xwd >/dev/null; then
    xwd -root -silent >"$work/screen.xwd"
    "$python" "$(dirname "$0")/../../tools/xwd2png.py" "$work/screen.xwd" "$SCREENSHOT"
fi

save_drawing "$work/plan.vdw"
sleep 0.5
"$exe" info --json "$work/plan.vdw" >"$work/plan.json"

"$python" - "$work/plan.json" <<'PY'
import json, sys
info = json.load(open(sys.argv[1]))
objects = [o for layer in info["layers"] for o in layer.get("objects", [])]
print([(o["type"], o.get("text"), o.get("pen")) for o in objects])
texts = [o for o in objects if o["type"] == 2]
lines = [o for o in objects if o["type"] == 6]
bad = []
if len(texts) != 1 or texts[0].get("text") != "Living\nDining":
    bad.append(f"expected one text 'Living\\nDining', found {[t.get('text') for t in texts]}")
if len(lines) != 1 or (lines[0]["pen"]["startCap"], lines[0]["pen"]["endCap"]) != (3, 3):
    bad.append(f"expected one dimension line with caps 3/3, found {[l.get('pen') for l in lines]}")
if len(objects) != 2:
    bad.append(f"expected two objects, found types {[o['type'] for o in objects]}")
if bad:
    sys.exit("FAILED: " + "; ".join(bad))
print("ok: the typed text and the arrowed dimension line")
PY

#!/usr/bin/env bash
# Runs the editor under Xvfb and zooms it with real X key and wheel events from xdotool: Ctrl with
# the keypad's minus and plus keys, and Ctrl with the mouse wheel. The zoom is read off the screen:
# the grey band right of the sheet starts where the sheet ends, so its start moves with the zoom.
# Usage: zoom_keys.sh PATH_TO_VELLUMET. Exits 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -euo pipefail

exe="$1"
source "$(dirname "$0")/xsession.sh"
require_tools Xvfb xdotool xwd python3
start_session
start_editor "$exe"

# The x of the first pixel of the grey band right of the sheet, along a row in the middle of the
# window; the screen's width when there is none.
sheet_edge() {
    xwd -root -silent >"$work/screen.xwd"
    python3 - "$work/screen.xwd" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
header = struct.unpack('>25I', data[:100])
width, height, bits, bpl = header[4], header[5], header[11], header[12]
step = bits // 8
pixels = len(data) - height * bpl  # the pixels close the file, after the header and colours
y = 450
row = data[pixels + y * bpl: pixels + (y + 1) * bpl]
def grey(x):
    return tuple(row[step * x: step * x + 3]) == (0x80, 0x80, 0x80)
edge = width
for x in range(1150, 0, -1):
    if not grey(x):
        break
    edge = x
print(edge)
PY
}

fail=0
check() { # label expected actual: within two pixels
    local diff=$(( $2 - $3 ))
    if [ "${diff#-}" -le 2 ]; then echo "ok: $1 ($3)"; else echo "FAILED: $1: expected about $2, got $3"; fail=1; fi
}

start=$(sheet_edge)
xdotool key --window "$window" --clearmodifiers ctrl+KP_Subtract
sleep 0.5
half=$(sheet_edge)
xdotool key --window "$window" --clearmodifiers ctrl+KP_Add
sleep 0.5
back=$(sheet_edge)
# Ctrl with the wheel turned down one notch, the pointer at the left of the sheet.
xdotool mousemove 40 450 keydown ctrl click 5 keyup ctrl
sleep 0.5
wheel=$(sheet_edge)
xdotool mousemove 40 450 keydown ctrl click 4 keyup ctrl
sleep 0.5
wheelBack=$(sheet_edge)

echo "sheet edge: start $start, keypad minus $half, keypad plus $back, wheel down $wheel, wheel up $wheelBack"
[ "$start" -lt 1150 ] || { echo "FAILED: no sheet edge in view at the start"; exit 1; }
# At half the zoom the sheet is half as wide; its left edge stays at the window's left.
check "Ctrl + keypad minus halves the sheet" $(( start / 2 )) "$half"
check "Ctrl + keypad plus doubles it again" "$start" "$back"
check "Ctrl + wheel down halves it" $(( start / 2 )) "$wheel"
check "Ctrl + wheel up doubles it again" "$start" "$wheelBack"
exit $fail

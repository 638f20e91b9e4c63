#!/usr/bin/env bash
# Runs the editor under Xvfb and zooms it with real X key and wheel events from xdotool: Ctrl with
# the keypad's minus and plus keys, and Ctrl with the mouse wheel. The zoom is read off the screen:
# the grey band right of the sheet starts where the sheet ends, so its start moves with the zoom.
# Usage: zoom_keys.sh PATH_TO_VELLUMET. Exits 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -euo pipefail

exe="$1"
for tool in Xvfb xdotool xwd python3; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# VELLUMET_GUI_DISPLAY names the display to use (one set aside for this run); else a free one.
display="${VELLUMET_GUI_DISPLAY:-}"
[ -n "$display" ] || for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "skipped: no free display"; exit 77; }
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# Settings of a user who has started the editor before: no first-run question.
printf '[Settings]\nWizard=0\nPaletteZoom=1\n' >"$work/settings.ini"
VELLUMET_SETTINGS="$work/settings.ini" QT_QPA_PLATFORM=xcb "$exe" >"$work/editor.log" 2>&1 &
pids+=($!)
window=$(timeout 20 xdotool search --sync --onlyvisible --name " - Vellumet" | head -n 1)
xdotool windowmove "$window" 0 0 windowsize "$window" 1200 800 windowfocus --sync "$window"
sleep 1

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

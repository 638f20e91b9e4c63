#!/usr/bin/env bash
# Runs the editor under Xvfb and imports a DXF file through File > Import with real X key events
# from xdotool, saves the drawing with Ctrl+S (which asks for a name) and checks the saved file with
# `vellumet info --json`: the DXF layers are groups on slots 1 and 2, named after them. Then the
# same file again with "Keep DXF units, text and blocks" ticked (Alt+K): its objects arrive one by
# one on slots 3 and 4 at their real size (one pixel per inch at 1:96), the arc and the circle as
# an arc and an ellipse. Pictures of the screen after the imports are left where SCREENSHOT (when
# set) says, the second with "-true-scale" before its extension.
# Usage: dxf_import.sh PATH_TO_VELLUMET [DXF_FILE]. Exits 77 (skipped) when Xvfb, xdotool or xwd
# is missing. VELLUMET_GUI_DISPLAY chooses the X display; otherwise the first free one is taken.
set -euo pipefail

exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/xsession.sh"
require_tools Xvfb xdotool xwd python3
start_session

# The dialogs are given bare names in the editor's working folder: a typed folder path pops up the
# name completer, which can swallow the next key.
dxf="$work/plan.dxf"
if [ -n "${2:-}" ]; then
    cp "$2" "$dxf"
else
    printf '0\nSECTION\n2\nENTITIES\n' >"$dxf"
    for line in "0 0 400 0" "400 0 400 300" "400 300 0 300" "0 300 0 0"; do
        set -- $line
        printf '0\nLINE\n8\nWALLS\n10\n%s\n20\n%s\n11\n%s\n21\n%s\n' "$1" "$2" "$3" "$4" >>"$dxf"
    done
    printf '0\nARC\n8\nDOORS\n10\n100\n20\n0\n40\n60\n50\n0\n51\n90\n' >>"$dxf"
    printf '0\nCIRCLE\n8\nDOORS\n10\n300\n20\n150\n40\n40\n0\nENDSEC\n0\nEOF\n' >>"$dxf"
    expected='{"1": ["WALLS", 4], "2": ["DOORS", 21]}'
fi

# The import log goes into the test's folder.
cd "$work"
XDG_CACHE_HOME="$work/cache" start_editor "$exe"

# File > Import..., then the file's name into the dialog's name field; further keys (the check
# box's) before Return.
# File > Import..., KEYS (the check box's) pressed in the dialog, then the file's name typed into
# its name field (Alt+N takes the keyboard back there) and Return.
import_file() {
    open_import_dialog
    if [ $# -gt 0 ]; then
        local dialog
        dialog=$(wait_window "^Import$")
        sleep 0.5
        xdotool windowfocus --sync "$dialog"
        for key in "$@" alt+n; do
            xdotool key --clearmodifiers "$key"
            sleep 0.3
        done
    fi
    type_into_dialog "^Import$" "plan.dxf"
    xdotool key --clearmodifiers Return
    # The dialog closes and the import (with its progress window on a slow machine) runs to its end.
    wait_gone "^Import$"
    sleep 1
}

# The screen as a picture where SCREENSHOT says, SUFFIX (when given) put before its extension.
screenshot() {
    [ -n "${SCREENSHOT:-}" ] || return 0
    local out="$SCREENSHOT"
    [ -n "${1:-}" ] && out="${SCREENSHOT%.*}$1.${SCREENSHOT##*.}"
    xwd -root -silent >"$work/screen.xwd"
    python3 "$here/../../tools/xwd2png.py" "$work/screen.xwd" "$out"
}

import_file
screenshot

# Ctrl+S on an unnamed drawing asks for the name.
# The name starts with a letter no file in the folder starts with, so no completer
# pops up.
save_drawing "$work/result.vdw" "result.vdw"

"$exe" info "$work/result.vdw" --json >"$work/info.json"
python3 - "$work/info.json" "${expected:-}" <<'PY'
import json, sys
info = json.load(open(sys.argv[1]))
groups = {}
for layer in info["layers"]:
    for o in layer["objects"]:
        if o["type"] == 25:
            groups[str(layer["slot"])] = [layer["name"], len(o["members"])]
print("imported groups:", groups)
if not groups:
    print("FAILED: no group was imported"); sys.exit(1)
if sys.argv[2] and groups != json.loads(sys.argv[2]):
    print("FAILED: expected", sys.argv[2]); sys.exit(1)
print("ok: File > Import, then Ctrl+S")
PY

# Only the generated plan has known true-scale contents.
[ -n "${expected:-}" ] || exit 0
import_file alt+k
screenshot -true-scale
before=$(stat -c %Y.%s "$work/result.vdw")
sleep 1
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+s
for _ in $(seq 50); do [ "$(stat -c %Y.%s "$work/result.vdw")" != "$before" ] && break; sleep 0.2; done
"$exe" info "$work/result.vdw" --json >"$work/info2.json"
python3 - "$work/info2.json" <<'PY'
import json, sys
info = json.load(open(sys.argv[1]))
layers = {layer["slot"]: layer for layer in info["layers"]}
walls, doors = layers.get(3), layers.get(4)
if not walls or not doors:
    print("FAILED: the true-scale import made no slots 3 and 4:", sorted(layers)); sys.exit(1)
kinds = ([o["type"] for o in walls["objects"]], [o["type"] for o in doors["objects"]])
widths = sorted(round(o["bounds"][2]) for o in walls["objects"])
print("true scale:", walls["name"], doors["name"], kinds, widths)
if (walls["name"], doors["name"]) != ("WALLS", "DOORS") or kinds != ([4, 4, 4, 4], [15, 10]):
    print("FAILED: expected the lines on WALLS and an arc and an ellipse on DOORS"); sys.exit(1)
# The 400-inch walls are 400 pixels long at 1:96 (their bounds also hold the pen).
if not (399 <= widths[-1] <= 402):
    print("FAILED: the walls are not at their real size"); sys.exit(1)
print("ok: File > Import at true scale")
PY

#!/usr/bin/env bash
# Runs the editor under Xvfb and imports a drawing of the older architecture program that holds a
# picture through File > Import with real X key events: the Import Result window shows the log
# before the picture's record is read, OK (Return) lets the import go on, and the drawing saved with
# Ctrl+S holds the picture's stand-in (`vellumet info --json`). A picture of the screen with the
# Import Result window is left where SCREENSHOT (when set) says.
# Usage: legacy_import.sh PATH_TO_VELLUMET PATH_TO_MAKE_DRAWING (absolute paths). Exits 77
# (skipped) when Xvfb, xdotool or xwd is missing. Like every GUI run it holds ctest's gui_display
# lock, so it never runs beside another.
set -euo pipefail

exe="$1"
make_drawing="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/xsession.sh"
require_tools Xvfb xdotool xwd python3
start_session

QT_QPA_PLATFORM=offscreen "$make_drawing" legacy "$work" || { echo "FAILED: make-drawing legacy"; exit 1; }
cp "$work/image.aig" "$work/plan.aig"
cd "$work"
start_editor "$exe"

open_import_dialog
type_into_dialog "^Import$" "plan.aig"
xdotool key --clearmodifiers Return

result=$(wait_window "^Import Result$")
# A window just mapped is painted a moment later.
sleep 2
if [ -n "${SCREENSHOT:-}" ]; then
    xwd -root -silent >"$work/screen.xwd"
    python3 "$here/../../tools/xwd2png.py" "$work/screen.xwd" "$SCREENSHOT"
fi
xdotool windowfocus --sync "$result"
xdotool key --clearmodifiers Return
wait_gone "^Import Result$"
sleep 0.5

save_drawing "$work/result.vdw" "result.vdw"

"$exe" info "$work/result.vdw" --json >"$work/info.json"
python3 - "$work/info.json" <<'PY'
import json, sys
info = json.load(open(sys.argv[1]))
types = sorted(o["type"] for o in info["layers"][0]["objects"])
print("imported on the Base layer:", types)
if types != [9]:
    print("FAILED: expected the picture's stand-in rectangle"); sys.exit(1)
print("ok: File > Import of an older drawing with its Import Result window")
PY

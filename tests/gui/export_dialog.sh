#!/usr/bin/env bash
# Runs the editor under Xvfb on a sample drawing and exports it through the real Export dialog
# with xdotool: a PNG typed by name, an EMF chosen by the dialog's file type with the name typed
# without an extension, and a name of no format, which must be refused without a file.
# Usage: export_dialog.sh PATH_TO_VELLUMET SAMPLE.vdw. Exits 77 (skipped) when a tool is missing.
set -euo pipefail

exe="$1"
sample="$2"
source "$(dirname "$0")/xsession.sh"
require_tools Xvfb xdotool python3
start_session
cp "$sample" "$work/plan.vdw"
start_editor "$exe" "$work/plan.vdw"

# File > Export..., then waits for the dialog (it suggests the drawing's name beside it).
open_export() {
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers alt+f
    sleep 0.5
    xdotool key e
    timeout 10 xdotool search --sync --onlyvisible --class "vellumet" >/dev/null
    sleep 1
}

fail=0
expect_file() { # file: must exist and start with the bytes of its format
    if [ -s "$work/$1" ]; then echo "ok: $1 written"; else echo "FAILED: $1 was not written"; fail=1; fi
}

open_export
xdotool key ctrl+a
xdotool type --delay 20 "plan-dialog.png"
xdotool key Return
sleep 2
expect_file plan-dialog.png

# The EMF file type, then a name without an extension: the type's extension is added.
open_export
xdotool key ctrl+a
xdotool type --delay 20 "plan-dialog"
# The file types' list sits at the foot of the dialog, beside Cancel.
dialog=$(xdotool search --onlyvisible --name "^Export$" | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove $(( X + WIDTH / 2 )) $(( Y + HEIGHT - 24 )) click 1
sleep 0.5
for _ in 1 2 3 4 5; do xdotool key Down; done   # Bitmap, JPEG, PNG, TIFF, GIF, EMF
xdotool key Return
sleep 0.3
xdotool key Return
sleep 2
expect_file plan-dialog.emf

open_export
xdotool key ctrl+a
xdotool type --delay 20 "plan-dialog.xyz"
xdotool key Return
sleep 1.5
xdotool key Return   # the refusal's OK
sleep 0.5
if [ -e "$work/plan-dialog.xyz" ]; then echo "FAILED: a file of no format was written"; fail=1; else echo "ok: plan-dialog.xyz refused"; fi

python3 - "$work" <<'PY' || fail=1
import struct, sys
work = sys.argv[1]
png = open(work + "/plan-dialog.png", "rb").read()
ok = png[:8] == b"\x89PNG\r\n\x1a\n"
emf = open(work + "/plan-dialog.emf", "rb").read()
ok = ok and struct.unpack("<I", emf[:4])[0] == 1 and emf[40:44] == b" EMF"
print("ok: the files are a PNG and an EMF" if ok else "FAILED: the files are not a PNG and an EMF")
sys.exit(0 if ok else 1)
PY
exit $fail

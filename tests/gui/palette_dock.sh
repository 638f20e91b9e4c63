#!/usr/bin/env bash
# Runs the editor under Xvfb and docks the tool palette with real X events from xdotool: the
# palette shown from the View menu is dragged by its title bar onto the window's left edge, where
# it docks (it is then no window of its own); File > Exit writes the settings, which must hold the
# palette as docked at the left; a second run started on those settings shows the palette docked
# again. Pictures of the screen are left where SCREENSHOT (when set) says, the second run's beside
# it.
# Usage: palette_dock.sh PATH_TO_VELLUMET. Exits 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

exe="$1"
python=/usr/bin/python3
source "$(dirname "$0")/xsession.sh"
require_tools Xvfb xdotool "$python"
start_session
start_editor "$exe"

# View > Tool Palette, the fifth item from the bottom.
show_tools() {
    xdotool windowfocus --sync "$window"
    xdotool key --window "$window" --clearmodifiers alt+v
    sleep 1
    xdotool key --clearmodifiers Up Up Up Up Up Return
    sleep 1
}
# File > Exit, the menu's last item, then a wait until the window has gone.
exit_editor() {
    xdotool windowfocus --sync "$window"
    xdotool key --window "$window" --clearmodifiers alt+f
    sleep 1
    xdotool key --clearmodifiers Up Return
    wait_gone " - Vellumet"
    sleep 0.5
}
screenshot() {
    if [ -n "${SCREENSHOT:-}" ] && command -v xwd >/dev/null; then
        xwd -root -silent >"$work/screen.xwd"
        "$python" "$(dirname "$0")/../../tools/xwd2png.py" "$work/screen.xwd" "$1"
    fi
}
floats() { xdotool search --onlyvisible --name "^Tools$" >/dev/null 2>&1; }

show_tools
palette=$(wait_window "^Tools$")
eval "$(xdotool getwindowgeometry --shell "$palette")"
# The title bar is the palette's top strip, above the buttons.
from_x=$((X + WIDTH / 2)) from_y=$((Y + 7))
xdotool mousemove "$from_x" "$from_y" mousedown 1
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((from_x + (10 - from_x) * step / 8)) $((from_y + (400 - from_y) * step / 8))
    sleep 0.1
done
sleep 0.5
xdotool mouseup 1
sleep 1
screenshot "${SCREENSHOT:-}"
if floats; then
    echo "FAILED: the tool palette still floats after the drag onto the window's left edge"
    exit 1
fi
exit_editor
if ! grep -q '^ToolBar2_Dock=1$' "$work/settings.ini"; then
    echo "FAILED: the settings do not keep the small tool palette docked at the left:"
    grep 'Bar2\|Zoom' "$work/settings.ini" || true
    exit 1
fi

# The second run, on the settings the first one left.
VELLUMET_SETTINGS="$work/settings.ini" QT_QPA_PLATFORM=xcb "$exe" >"$work/editor2.log" 2>&1 &
pids+=($!)
window=$(wait_window " - Vellumet")
xdotool windowmove "$window" 0 0 windowsize "$window" 1200 800 windowfocus --sync "$window"
sleep 1
show_tools
first="${SCREENSHOT:-}"
screenshot "${first%.png}-again.png"
if floats; then
    echo "FAILED: the tool palette floats again after the restart"
    exit 1
fi
echo "ok: the tool palette docked at the left edge and came back docked after a restart"

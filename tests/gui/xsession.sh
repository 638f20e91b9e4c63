# Sourced by the GUI runs: an X server for one run and the editor on it.
#   require_tools TOOL...   exits 77 (skipped) when one is missing
#   start_session           a work folder ($work, removed at exit), Xvfb on VELLUMET_GUI_DISPLAY or
#                           on the first free display, DISPLAY set
#   start_editor EXE [FILE] the editor with the settings of a user who has started it before (no
#                           first-run question, plus the lines of $editor_settings), its window
#                           ($window) at 0,0, 1200 x 800, focused
#   tool KEY                the Tools menu opened by its key, then the item of KEY chosen
#   drag X1 Y1 X2 Y2        a drag with the left button
#   menu KEY ARROWS...      a menu opened by its key and walked with the keys given
# Whatever is started is stopped at exit.

pids=()
work=""

require_tools() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
    done
}

stop_session() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    # Until the server has gone, the next run could find its display looking free and talk to it.
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    [ -z "$work" ] || rm -rf "$work"
}

start_session() {
    work=$(mktemp -d)
    trap stop_session EXIT
    # A step that fails (set -e) says which one, and what the editor printed, rather than ending
    # the run without a word.
    trap 'echo "FAILED: line $LINENO: $BASH_COMMAND" >&2; [ ! -s "$work/editor.log" ] || tail -20 "$work/editor.log" >&2' ERR
    # VELLUMET_GUI_DISPLAY names the display to use (one set aside for these runs); else a free one.
    local display="${VELLUMET_GUI_DISPLAY:-}" first=91
    while :; do
        if [ -z "${VELLUMET_GUI_DISPLAY:-}" ]; then
            display=""
            for n in $(seq "$first" 190); do
                if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
            done
        fi
        [ -n "$display" ] || { echo "skipped: no free display"; exit 77; }
        # No key repeat: on a loaded machine a key held a moment too long would type itself again.
        Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp -ardelay 60000 -arinterval 60000 >"$work/xvfb.log" 2>&1 &
        local server=$!
        pids+=("$server")
        export DISPLAY="$display"
        # A loaded machine may take a while to bring the server up.
        for _ in $(seq 300); do
            kill -0 "$server" 2>/dev/null || break
            xdotool getmouselocation >/dev/null 2>&1 && break
            sleep 0.1
        done
        # A server of another run that was still going away answers too, but ours then is not up:
        # try the next display. A server that finds its display taken gives up within moments.
        sleep 0.2
        kill -0 "$server" 2>/dev/null && return 0
        [ -z "${VELLUMET_GUI_DISPLAY:-}" ] || { echo "FAILED: no X server on $display" >&2; exit 1; }
        first=$((${display#:} + 1))
    done
}

start_editor() {
    local exe="$1"
    shift
    # $editor_settings: further lines for the settings section (a run that needs a preference on).
    printf '[Settings]\nWizard=0\nPaletteZoom=1\n%s' "${editor_settings:-}" >"$work/settings.ini"
    VELLUMET_SETTINGS="$work/settings.ini" QT_QPA_PLATFORM=xcb "$exe" "$@" >"$work/editor.log" 2>&1 &
    pids+=($!)
    window=$(wait_window " - Vellumet")
    xdotool windowmove "$window" 0 0 windowsize "$window" 1200 800 windowfocus --sync "$window"
    sleep 1
}

tool() {
    xdotool windowfocus --sync "$window"
    xdotool key --window "$window" --clearmodifiers alt+t
    # The menu is open once a popup window maps; a loaded machine takes its time.
    sleep 1
    xdotool key --clearmodifiers "$1"
    sleep 0.5
}

# drag X1 Y1 X2 Y2: the left button dragged from one point to the other, with moves on the way as
# a hand drags.
drag() {
    xdotool mousemove "$1" "$2" mousedown 1
    for step in 1 2 3 4 5 6; do
        xdotool mousemove $(($1 + ($3 - $1) * step / 6)) $(($2 + ($4 - $2) * step / 6))
        sleep 0.05
    done
    xdotool mouseup 1
    sleep 0.5
}

# menu KEY ARROWS...: a menu of the main window opened by its key, then walked with the keys given.
menu() {
    xdotool windowfocus --sync "$window"
    xdotool key --window "$window" --clearmodifiers "$1"
    sleep 1
    shift
    xdotool key --clearmodifiers "$@"
    sleep 0.5
}

# The first visible window whose name matches NAME, looked for during SECONDS; nothing when none
# came. Asked again and again rather than with xdotool's --sync: that search ends at once, finding
# nothing, when a window it looks at goes away meanwhile (an X error), which a loaded machine makes
# likely.
find_window() {
    local found="" deadline=$((SECONDS + $2))
    while :; do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        [ -z "$found" ] && [ "$SECONDS" -lt "$deadline" ] || break
        sleep 0.2
    done
    echo "$found"
}

# The first visible window whose name matches NAME (a regular expression), waited for up to 60 s;
# the run fails with the list of windows when none comes.
wait_window() {
    local found
    found=$(find_window "$1" 60)
    if [ -z "$found" ]; then
        # To stderr: the caller takes the answer through $(...), which would swallow it.
        echo "FAILED: no window named like \"$1\"; windows:" >&2
        xdotool search --onlyvisible --name "." getwindowname %@ >&2 2>/dev/null || true
        exit 1
    fi
    echo "$found"
}

# Waits up to 30 s until no visible window's name matches NAME (a dialog closed, a long job done).
wait_gone() {
    for _ in $(seq 150); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.2
    done
    echo "FAILED: a window named like \"$1\" stayed open"
    exit 1
}

# File > Import... from the main window. A loaded machine may open the menu after the item's key
# was sent: then it tries again.
open_import_dialog() {
    for attempt in 1 2 3; do
        xdotool windowfocus --sync "$window"
        xdotool key --window "$window" --clearmodifiers alt+f
        sleep 0.5
        xdotool key --clearmodifiers i
        [ -z "$(find_window "^Import$" 5)" ] || break
        xdotool key --clearmodifiers Escape
    done
}

# Types TEXT into the file dialog named like NAME: the dialog is given the keyboard first (a key sent
# while the server still has it on the main window is lost) and its name field is selected whole, so
# the text replaces it. Keys go at a pace a loaded machine keeps up with, since the dialog's name
# completer opens a popup after a key that matches a file.
type_into_dialog() {
    local dialog
    dialog=$(wait_window "$1")
    sleep 0.5
    xdotool windowfocus --sync "$dialog"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 80 "$2"
}

# save_drawing PATH [TYPED]: Ctrl+S on an unnamed drawing, TYPED (PATH unless given) typed into the
# save dialog, and a wait until
# the file is there; fails the run (with the open windows and the editor's log) when it is not.
# The server presses the keys itself: after events sent to the window it may drop the next press
# of the same key, the first "s" of a typed name.
save_drawing() {
    local path="$1" typed="${2:-$1}"
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers ctrl+s
    type_into_dialog "Save" "$typed"
    xdotool key --clearmodifiers Return
    for _ in $(seq 50); do [ -s "$path" ] && break; sleep 0.2; done
    if [ ! -s "$path" ]; then
        echo "FAILED: the drawing was not saved; windows:"
        xdotool search --onlyvisible --name "." getwindowname %@ || true
        cat "$work/editor.log"
        exit 1
    fi
}

#!/usr/bin/env bash
# Runs the real kestrix twice in a row, each time under its own Xvfb, with a configuration home
# of its own. The first run starts from a settings file holding a style and a few options; there
# the window is moved and resized and a scan adds to the scan history, then Alt+F4 closes it. The
# second run must come up where the first one left off, with the same style and history, and
# write them back unchanged.
#
#   restart_keeps_settings.sh KESTRIX
#
# Exit status 77 (skipped) when xvfb-run or xdotool is missing.
set -euo pipefail

if [ "${1:-}" = "--run" ]; then
    # Inside xvfb-run: one run of the program, driven by xdotool. $2 is the run, $3 the program.
    run=$2
    program=$3
    "$program" -l -ns &
    pid=$!
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kestrix Version 1\.3\.5$' | head -n 1)
    if [ -z "$wid" ]; then
        echo "run $run: the main window did not show" >&2
        kill "$pid" 2>/dev/null || true
        exit 1
    fi
    if [ "$run" = 1 ]; then
        xdotool windowmove --sync "$wid" 123 87
        xdotool windowsize --sync "$wid" 811 577
    fi
    # Read from the X server, not from the program.
    xdotool getwindowgeometry "$wid" > "$WORK/geometry$run"
    xdotool windowfocus --sync "$wid"
    # Under load the start folder's automatic scan may still be ending.
    sleep 1
    if [ "$run" = 1 ]; then
        # The scan box has the focus at start: a new argument and Enter scan the start folder.
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 20 '*.conf'
        xdotool key --clearmodifiers Return
        sleep 1
    fi
    xdotool key --clearmodifiers alt+F4
    if ! timeout 20 tail --pid="$pid" -f /dev/null; then
        echo "run $run: the program did not end after Alt+F4" >&2
        kill "$pid" 2>/dev/null || true
        exit 1
    fi
    wait "$pid"
    exit $?
fi

command -v xvfb-run > /dev/null || { echo "xvfb-run is missing: skipped"; exit 77; }
command -v xdotool > /dev/null || { echo "xdotool is missing: skipped"; exit 77; }
program=$(realpath "$1")

# Not under /tmp: the directory tree reads one level ahead of the folders it opens on the way to
# the start folder, and there other tests make and remove folders all the time; one that goes
# while it is read is reported in a message box, which would take the keys meant for the window.
WORK=$(mktemp -d -p /var/tmp)
trap 'rm -rf "$WORK"' EXIT
export WORK HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/run"
export QT_QPA_PLATFORM=xcb  # the test runner may have asked for offscreen
mkdir -p "$HOME" "$XDG_CONFIG_HOME/kestrix" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
ini="$XDG_CONFIG_HOME/kestrix/kestrix.ini"
log="$HOME/kestrix.log"  # the documents folder falls back to the home folder
printf '[Form]\r\nTheme=Charcoal Dark Slate\r\n[Prefs]\r\nShst=1\r\nSdir=1\r\nmDir=%s/\r\nLogs=1\r\n' \
    "$HOME" > "$ini"

failures=0
check() {  # check WHAT EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1: expected '$2', got '$3'" >&2
        failures=$((failures + 1))
    fi
}
# The value of a key in the settings file (first of its name, CR dropped).
key() { grep -a -m 1 "^$1=" "$ini" | cut -d= -f2- | tr -d '\r'; }
geometry() { tr '\n' ' ' < "$WORK/geometry$1" | sed 's/.*Position: \([0-9,]*\).*Geometry: \([0-9x]*\).*/\1 \2/'; }
snapshot() { for k in WinL WinT WinW WinH Theme Scan Scann Scan0 mDir; do echo "$k=$(key $k)"; done; }

for run in 1 2; do
    xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --run "$run" "$program"
    snapshot > "$WORK/settings$run"
    mv "$log" "$WORK/log$run"
done

check "geometry the first run leaves" "123,87 811x577" "$(geometry 1)"
check "geometry the second run starts with" "123,87 811x577" "$(geometry 2)"
check "WinL" 123 "$(key WinL)"
check "WinT" 87 "$(key WinT)"
check "WinW" 811 "$(key WinW)"
check "WinH" 577 "$(key WinH)"
check "Theme" "Charcoal Dark Slate" "$(key Theme)"
check "Scan0, the first run's argument" "*.conf" "$(key Scan0)"
# Without Scann in the seed only Scan0 was tried, so the built-in arguments are gone; the
# start-up's automatic scan of the start folder added "*.*" back.
check "Scann" 2 "$(key Scann)"
check "mDir" "$HOME/" "$(key mDir)"
check "the second run writes back what it read" "$(cat "$WORK/settings1")" "$(cat "$WORK/settings2")"
for run in 1 2; do
    for line in "Style set to: Charcoal Dark Slate" "Initial_directory=$HOME/" "Close_complete=Yes"; do
        grep -q -F -- "$line" "$WORK/log$run" || check "log of run $run" "$line" "(missing)"
    done
done
grep -q -F "Config_created=" "$WORK/log1" && check "run 1 finds the settings file" "" "Config_created"
grep -q -F -- "Scan=*.conf" "$WORK/log1" || check "run 1 scans" "Scan=*.conf" "(missing)"

[ "$failures" = 0 ] && echo "restart keeps geometry and options: ok"
exit $((failures > 0))

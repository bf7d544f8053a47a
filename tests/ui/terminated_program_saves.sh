#!/usr/bin/env bash
# Runs the real kestrix headless with a home of its own, ends it with SIGTERM as the desktop does
# at logout, and checks that it closed as Alt+F4 closes it: exit status 0, the settings file
# written back and the log saved.
#
#   terminated_program_saves.sh KESTRIX
set -euo pipefail
program=$(realpath "$1")

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/run"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_CONFIG_HOME/kestrix" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
ini="$XDG_CONFIG_HOME/kestrix/kestrix.ini"
log="$HOME/kestrix.log"  # the documents folder falls back to the home folder
printf '[Prefs]\r\nLogs=1\r\nScan0=*.seed\r\nScann=1\r\n' > "$ini"
: > "$WORK/seeded"

"$program" -ns &
pid=$!
# Start-up writes the settings file back once the window is built.
for _ in $(seq 600); do
    [ "$ini" -nt "$WORK/seeded" ] && break
    sleep 0.05
done
sleep 0.5
kill -TERM "$pid"
status=0
timeout 20 tail --pid="$pid" -f /dev/null || { echo "FAIL: still running after SIGTERM" >&2; kill -9 "$pid"; exit 1; }
wait "$pid" || status=$?

failures=0
fail() { echo "FAIL: $1" >&2; failures=$((failures + 1)); }
[ "$status" = 0 ] || fail "exit status $status"
[ -f "$log" ] || fail "no log saved at $log"
for line in "Signal_received=SIGTERM" "Closing_down=Yes" "Close_complete=Yes"; do
    grep -q -F -- "$line" "$log" 2>/dev/null || fail "log line $line missing"
done
grep -q -a '^WinW=' "$ini" || fail "the window's geometry was not written to the settings file"
grep -q -a '^Scan0=\*\.seed' "$ini" || fail "the scan history was not kept"

[ "$failures" = 0 ] && echo "SIGTERM closes as Alt+F4 does: ok"
exit $((failures > 0))

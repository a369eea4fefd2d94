#!/usr/bin/env bash
# The Windows program's window under Wine on Xvfb, tarnlight.exe itself: its main window titled from its version resource, a board announced
# to it over loopback, and the keyboard (Tab, then Escape, which ends the program).
# usage: dialog_smoke.sh [WINDOWS_BUILD_DIR [LINUX_BUILD_DIR]]
set -euo pipefail
win_build=$(realpath "${1:-build-win}")
linux_build=$(realpath "${2:-build}")
. "$(dirname "$(realpath "$0")")/wine_desktop.sh"
start_wine_desktop

# A program that is not built is a skip, said so (scripts/skips.sh: a failure under CI).
program=$win_build/tarnlight.exe
if [[ ! -f $program ]]; then
    echo "SKIP: $program is not built (scripts/cross-build); the program's own checks did not run"
    exit "$failures"
fi

"$wine" "$program" >"$work/tarnlight.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
window=$(timeout 60 xdotool search --sync --name '^Tarnlight 1\.4$' | head -n 1) ||
    fail "no window titled \"Tarnlight 1.4\""

if [[ -n ${window:-} ]]; then
    "$linux_build/tarnlight-announce" --host 127.0.0.1 --port 4242 --name "Smoke board" \
        --info ARM64 >/dev/null || fail "the announcement was not sent"
    xdotool windowfocus --sync "$window"
    xdotool key --window "$window" Tab Tab
    sleep 1
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended on Tab"
    xdotool windowfocus --sync "$window"
    xdotool key --window "$window" Escape
    for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.2; done
    if kill -0 "$program_pid" 2>/dev/null; then fail "Escape did not end the program"; fi
fi
echo "$failures failed"
exit "$failures"

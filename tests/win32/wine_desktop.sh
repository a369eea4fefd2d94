# Sourced by the Wine checks: a work folder, a temporary home, a display of its own and a fresh
# Wine prefix, all gone again on exit, and a failure count. Sets wine, work and pids (add
# processes to end).
wine=/usr/lib/wine/wine64  # Debian's wine wrapper looks for a 32-bit loader first
for tool in "$wine" Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done
. "$(dirname "${BASH_SOURCE[0]}")/../support/own_home.sh"
own_home_begin
work=$(mktemp -d)
pids=()
end_wine_desktop() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    # Waited for: Xvfb removes its lock and socket from /tmp only as it ends.
    for pid in "${pids[@]}"; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    WINEPREFIX=$work/prefix timeout 20 /usr/lib/wine/wineserver -k 2>/dev/null || true
    own_home_end
}
trap end_wine_desktop EXIT
# A step that fails outside a condition ends the check (set -e): say which one.
set -E
trap 'status=$?; [ "$BASH_SUBSHELL" -ne 0 ] ||
      echo "FAILED: ${BASH_SOURCE[0]##*/} line $LINENO: $BASH_COMMAND (status $status)" >&2' ERR

# A hung check must not hold a CI run: after the seconds given, the script gets SIGTERM.
# Its output goes nowhere, and ended it ends its sleep too: a sleep left over would hold the
# pipe of the caller's tee open for the rest of its time.
start_watchdog() {
    (
        trap 'kill "$!" 2>/dev/null; exit 0' TERM
        sleep "$1" &
        wait "$!"
        kill -TERM $$ 2>/dev/null
    ) </dev/null >/dev/null 2>&1 &
    pids+=($!)
}

# Xvfb, then the prefix (wineboot takes a while on a cold machine).
start_wine_desktop() {
    . "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
    start_xvfb "$work/xvfb.log"
    pids+=("$xvfb_pid")
    export WINEPREFIX=$work/prefix WINEDEBUG=-all
    timeout 180 "$wine" wineboot -i >/dev/null 2>&1
}

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

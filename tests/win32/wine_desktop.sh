# Sourced by the Wine checks: a work folder, a display of its own and a fresh Wine prefix, all
# gone again on exit, and a failure count. Sets wine, work and pids (add processes to end).
wine=/usr/lib/wine/wine64  # Debian's wine wrapper looks for a 32-bit loader first
for tool in "$wine" Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done
work=$(mktemp -d)
pids=()
end_wine_desktop() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    WINEPREFIX=$work/prefix timeout 20 /usr/lib/wine/wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap end_wine_desktop EXIT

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

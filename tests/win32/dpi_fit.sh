#!/usr/bin/env bash
# The Win32 windows fit their texts at 96 and at 192 DPI: the window-fit suite
# (tst_window_fit_win32.exe) under Wine on a display of its own, once at each DPI that Wine's
# LogPixels gives its programs, the suite told which one it should see.
# usage: dpi_fit.sh [WINDOWS_BUILD_DIR]
set -euo pipefail
win_build=$(realpath "${1:-build-win}")
suite=$win_build/tests/win32/tst_window_fit_win32.exe
. "$(dirname "$(realpath "$0")")/wine_desktop.sh"
trap 'echo "dpi_fit: timed out" >&2; exit 124' TERM
start_watchdog 300

# A suite that is not built is a skip, said so (scripts/skips.sh: a failure under CI).
if [[ ! -f $suite ]]; then
    echo "SKIP: $suite is not built (scripts/cross-build); the windows' fit was not checked"
    exit 0
fi
start_wine_desktop
# No window manager on the display: Wine manages the windows itself rather than wait for one.
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

for dpi in 96 192; do
    echo "== at $dpi DPI"
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    TARNLIGHT_TEST_DPI=$dpi timeout 120 "$wine" "$suite" 2>&1 | tr -d '\r' || fail "the suite at $dpi DPI"
done
echo "$failures failed"
exit "$failures"

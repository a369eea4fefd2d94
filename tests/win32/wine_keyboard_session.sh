#!/usr/bin/env bash
# A keyboard session with tarnlight.exe under Wine on a display of its own: boards announced
# over loopback are listed sorted by host name without regard to letter case (read back with
# Ctrl+C on the list), SSH on an ARM64 board starts "ssh.exe <user>@<address>", Remote Desk
# from its shortcut (Ctrl+Shift+R) starts "mstsc.exe /v:<host>" and stores the user-name hint
# in the registry, a board's name sent as UTF-8 is shown with its letters and found by Find
# with them, and Escape ends the program and removes that hint again. The clients are stubs
# beside the program, so the system's own are never started.
# usage: wine_keyboard_session.sh [WINDOWS_BUILD_DIR]
set -euo pipefail
win_build=$(realpath "${1:-build-win}")
cc=x86_64-w64-mingw32-gcc-posix
here=$(dirname "$(realpath "$0")")
command -v "$cc" >/dev/null || { echo "$cc is missing (scripts/deps.sh installs it)" >&2; exit 1; }
for program in tarnlight.exe tarnlight-announce.exe; do
    [[ -f $win_build/$program ]] || { echo "$win_build/$program is not built (scripts/cross-build)" >&2; exit 1; }
done

. "$here/wine_desktop.sh"
trap 'echo "wine_keyboard_session: timed out" >&2; exit 124' TERM
# The whole check gets three minutes at most.
start_watchdog 180

# The program beside its stub clients: CreateProcessA looks in the program's folder first.
app=$work/app
mkdir -p "$app"
cp "$win_build/tarnlight.exe" "$app/"
"$cc" -O2 -static -o "$app/ssh.exe" "$here/session_stub_client.c"
cp "$app/ssh.exe" "$app/mstsc.exe"
"$cc" -O2 -static -o "$work/probe.exe" "$here/session_probe.c" -lshell32

start_wine_desktop

# Prints nothing where there is nothing to read (no text on the clipboard yet): the callers
# compare and try again, which under set -e a failed reading would not let them.
probe() { timeout 20 "$wine" "$work/probe.exe" "$1" 2>/dev/null | tr -d '\r' || true; }
server_key='HKCU\SOFTWARE\Microsoft\Terminal Server Client\Servers'
hint_of() { timeout 20 "$wine" reg query "$server_key\\$1" /v UsernameHint 2>/dev/null | tr -d '\r'; }

"$wine" "$app/tarnlight.exe" >"$work/tarnlight.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
window=$(timeout 60 xdotool search --sync --name '^Tarnlight 1\.4$' | head -n 1) || {
    echo "FAILED: no window titled \"Tarnlight 1.4\""
    exit 1
}
press() {
    xdotool windowfocus --sync "$window"
    xdotool key --window "$window" "$@"
    sleep 0.3
}
# Under Wine without a window manager, the window is not active again after a started client's
# console has come and gone, and keys go nowhere: a click on a bare spot of the window (the
# status line, along the bottom edge at any size) makes it active again.
reactivate() {
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    xdotool mousemove --window "$window" $((WIDTH - 40)) $((HEIGHT - 12)) click 1
    sleep 0.3
}
# Presses Tab until the control with the keyboard focus is the one named ("Button:SSH").
tab_to() {
    for _ in $(seq 20); do
        [[ $(probe focus) == "$1" ]] && return 0
        press Tab
    done
    echo "focus: $(probe focus); windows: $(xdotool search --name . getwindowname %@ 2>/dev/null | tr '\n' '|')" >&2
    return 1
}

# ident, address, info, in the order they are announced. Sorted without regard to case they
# are alpha, Bravo, charlie, Delta; sorted by byte value Bravo and Delta would come first.
boards=(
    "Delta 127.0.0.4 ARM64"
    "alpha 127.0.0.2 Linux"
    "charlie 127.0.0.5 Linux"
    "Bravo 127.0.0.3 ARM64"
)
expected_order="127.0.0.2 127.0.0.3 127.0.0.5 127.0.0.4"
for board in "${boards[@]}"; do
    read -r ident address info <<<"$board"
    timeout 30 "$wine" "$win_build/tarnlight-announce.exe" --host=127.0.0.1 --port=4242 \
        --ident="$ident" --address-text="$address" --info="$info" >/dev/null 2>&1 ||
        fail "announcing $ident"
done

# Read the list back from the top: each entry's address through Ctrl+C and the clipboard.
# The program may still be reading the last datagrams: try again for a while.
listed=
for _ in $(seq 10); do
    tab_to "SysListView32:" || break
    press Home
    listed=
    for position in 1 2 3 4; do
        [[ $position == 1 ]] || press Down
        press ctrl+c
        listed+="${listed:+ }$(probe clip)"
    done
    [[ $listed == "$expected_order" ]] && break
    sleep 1
done
[[ $listed == "$expected_order" ]] || fail "listed \"$listed\", expected \"$expected_order\""

# Bravo, second in the list, is an ARM64 board: SSH and Remote Desk are offered.
tab_to "SysListView32:" || fail "the device list never had the focus"
press Home Down
if tab_to "Button:SSH"; then
    press space
    for _ in $(seq 50); do [[ -s $app/ssh.exe.log ]] && break; sleep 0.2; done
    line=$(tr -d '\r' <"$app/ssh.exe.log" 2>/dev/null | head -n 1 || true)
    [[ $line == "ssh.exe Qel@127.0.0.3" ]] || fail "SSH started \"$line\""
    reactivate
else
    fail "Tab never reached the SSH button"
fi

# Remote Desk from its shortcut in the Actions menu.
press ctrl+shift+r
for _ in $(seq 50); do [[ -s $app/mstsc.exe.log ]] && break; sleep 0.2; done
line=$(tr -d '\r' <"$app/mstsc.exe.log" 2>/dev/null | head -n 1 || true)
[[ $line == "mstsc.exe /v:Bravo" ]] || fail "Remote Desk started \"$line\""
reactivate
hint=$(hint_of Bravo || true)
grep -Eq 'UsernameHint +REG_SZ +Bravo\\Qel$' <<<"$hint" ||
    fail "no user-name hint Bravo\\Qel in the registry: \"$hint\""

# A board that sends its name as UTF-8, as Linux boards do, is shown with its letters although
# the code page is another, and Find finds it by what it shows. The datagram is made here:
# tarnlight-announce.exe would take its arguments in the code page.
python3 - <<'PY'
import socket
def field(text, size): return text.encode() + bytes(size - len(text.encode()))
datagram = (field("Pr\u00fcfstand S\u00fcd", 64) + field("Linux", 64) + field("rig7", 64)
            + bytes([2, 0, 0, 0, 0, 7, 0, 0]) + field("127.0.0.9", 16))
socket.socket(socket.AF_INET, socket.SOCK_DGRAM).sendto(datagram, ("127.0.0.1", 4242))
PY
xdotool windowfocus --sync "$window"
press ctrl+f
timeout 20 "$wine" "$work/probe.exe" type "Prüf" >/dev/null 2>&1 || fail "typing into Find"
sleep 0.5
tab_to "SysListView32:" || fail "the device list never had the focus"
press Home ctrl+c
[[ $(probe clip) == 127.0.0.9 ]] || fail "Find \"Prüf\" listed \"$(probe clip)\" first, not the board at 127.0.0.9"
tab_to "Edit:Prüfstand Süd" || fail "the board's name is not shown as \"Prüfstand Süd\""
press ctrl+f
timeout 20 "$wine" "$work/probe.exe" type "" >/dev/null 2>&1 || fail "emptying Find"

press Escape
for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$program_pid" 2>/dev/null; then
    fail "Escape did not end the program"
elif timeout 20 "$wine" reg query "$server_key\\Bravo" >/dev/null 2>&1; then
    fail "the server key of Bravo is still in the registry after the exit"
fi

echo "$failures failed"
exit "$failures"

# Sourced by the scenarios inside servers.sh: starts build/tarnlight on the fixture's display,
# announces the board, drives the window with the keyboard only, and waits for evidence.
# SERVERS_SLOWDOWN (1 unless given) stretches every wait, for the slower sanitizer build.
# A scenario names the logs of its servers in server_logs (files or globs in $L); a failure
# shows them.
set -u
slow=${SERVERS_SLOWDOWN:-1}
L=$FIXTURE_DIR/log
program_pid=""

# Sleeps for $1 tenths of a second, stretched.
nap() { local t=$(($1 * slow)); sleep "$((t / 10)).$((t % 10))"; }

fail() {
    echo "FAIL: $*"
    echo "--- program output:"; cat "$L/program.out" 2>/dev/null
    local f
    for f in $(cd "$L" && echo ${server_logs:-} opened.log); do
        [ -s "$L/$f" ] && { echo "--- $f:"; tail -n 20 "$L/$f"; }
    done
    for f in "$FIXTURE_DIR"/xterm/Xterm.log.*; do
        [ -s "$f" ] && { echo "--- terminal ${f##*/}:"; tail -n 20 "$f" | tr -d '\000'; echo; }
    done
    echo "--- windows:"
    for w in $(xdotool search --name . 2>/dev/null); do xdotool getwindowname "$w" 2>/dev/null; done
    exit 1
}

# Waits until a line of FILES (a glob, expanded at each look) matches the extended regular
# expression, and shows that line as evidence; fails after 15 s.
expect_line() {
    local files=$1 pattern=$2 line
    for _ in $(seq $((150 * slow))); do
        # -a: a terminal's log holds zero bytes, which would make grep call it binary.
        line=$(grep -aEh -m 1 -- "$pattern" $files 2>/dev/null | head -n 1 | tr -d '\000')
        [ -n "$line" ] && { echo "seen: ${line:0:160}"; return 0; }
        sleep 0.1
    done
    fail "nothing in $files matches: $pattern"
}

# Prints the id of the first shown window whose name matches the regular expression, waiting
# up to 15 s. Only a shown (mapped) window can take the focus.
window_named() {
    local w
    for _ in $(seq $((150 * slow))); do
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}

key() { xdotool key --delay 80 "$@"; nap 3; }

# xdotool's --sync waits for the focus without end; a window that never takes it fails instead.
focus_window() {
    timeout $((10 * slow)) xdotool windowfocus --sync "$1" || fail "window $1 does not take the focus"
    nap 3
}

focus_main_window() { focus_window "$main_window"; }

start_program() {
    "$BUILD_DIR/tarnlight" >"$L/program.out" 2>&1 &
    program_pid=$!
    main_window=$(window_named '^Tarnlight ') || fail "the main window did not appear"
    focus_main_window
}

# One board, dev1 on the servers' address, reporting INFO ("ARM64" or another text).
announce_board() {
    "$BUILD_DIR/tarnlight-announce" --ident dev1 --info "$1" --name "Board one" \
        --mac 02:1A:2B:3C:4D:5E --from "$BOARD_ADDRESS" >/dev/null || fail "tarnlight-announce failed"
    nap 10
}

# Selects the board (the list has the focus) and presses the action button TABS tabs on.
# From the list: seven read-only fields, then the enabled buttons in template order; for an
# ARM64 board Clear, Exit, SSH, Remote Desk, SMB, SFTP; for others Telnet, Clear, Exit, FTP.
press_action() {
    key Down
    key $(printf 'Tab %.0s' $(seq "$1")) space
}

# Escape leaves through the exit routine; the program must end, and with status 0.
leave_program() {
    key Escape
    for _ in $(seq $((150 * slow))); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$program_pid" 2>/dev/null && fail "the program did not end after Escape"
    local status=0
    wait "$program_pid" || status=$?
    program_pid=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

#!/usr/bin/env bash
# Drives build/tarnlight on Xvfb with the keyboard only and checks what the stub clients
# received. Usage: x11_keyboard_session.sh BUILD_DIR
# E2E_WRAPPER, when set, is a command the program starts under (e.g. "valgrind --log-file=...");
# every wait then stretches by E2E_SLOWDOWN (10 unless given).
set -u
build=$1
wrapper=() slow=1
if [ -n "${E2E_WRAPPER:-}" ]; then
    read -ra wrapper <<<"$E2E_WRAPPER"
    # Found here: the program's PATH holds the stubs alone.
    wrapper[0]=$(command -v "${wrapper[0]}") || { echo "FAIL: no wrapper ${wrapper[0]}"; exit 1; }
    slow=${E2E_SLOWDOWN:-10}
fi
# Sleeps for $1 tenths of a second, stretched under a wrapper.
nap() { local t=$(($1 * slow)); sleep "$((t / 10)).$((t % 10))"; }
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
if ss -Hlun 'sport = :4242' 2>/dev/null | grep -q .; then
    echo "SKIP: port 4242 is held by another program"; exit 77
fi

# In $TMPDIR. Xvfb itself runs outside, on a display number of its own: its lock and socket
# under /tmp, its keymap under /var/lib/xkb (or /tmp, not as root) are named after the number
# and gone once it ends, which the clean-up waits for.
work=$(mktemp -d -t tarnlight-e2e.XXXXXX)
xvfb_pid="" app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    echo "--- program output:"; cat "$work/app.out" 2>/dev/null
    echo "--- stub log:"; cat "$work/log" 2>/dev/null
    exit 1
}

# Stub clients: each records its name and arguments, one line per run. The terminal stubs run
# the program after -e, as a terminal would. The app's PATH holds this folder alone.
stubs=$work/stubs; mkdir -p "$stubs" "$work/runtime" "$work/config"; chmod 700 "$work/runtime"
for name in telnet ssh xdg-open xfreerdp gio x-terminal-emulator xterm; do
    cat > "$stubs/$name" <<STUB
#!/bin/sh
printf '%s' "$name" >> "$work/log"
for a in "\$@"; do printf ' [%s]' "\$a" >> "$work/log"; done
printf '\n' >> "$work/log"
case "$name" in
  x-terminal-emulator|xterm)
    while [ \$# -gt 0 ] && [ "\$1" != "-e" ]; do shift; done
    [ \$# -gt 0 ] && shift && "\$@" ;;
  gio) [ "\${1:-}" = mount ] && [ "\${2:-}" = -l ] && exit 0 ;;
esac
exit 0
STUB
    chmod +x "$stubs/$name"
done

. "$(dirname "$(realpath "$0")")/../support/xvfb.sh"
start_xvfb "$work/xvfb.log" || exit 1

# A sanitizer build reads its options (leak suppressions) from the environment.
sanitizer_env=()
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    [ -n "${!name:-}" ] && sanitizer_env+=("$name=${!name}")
done
env -i DISPLAY="$DISPLAY" PATH="$stubs" HOME="$work" XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/config" "${sanitizer_env[@]}" "${wrapper[@]}" "$build/tarnlight" \
    >"$work/app.out" 2>&1 &
app_pid=$!

win=""
for _ in $(seq $((100 * slow))); do
    win=$(xdotool search --name '^Tarnlight ' 2>/dev/null | head -n 1)
    [ -n "$win" ] && break
    sleep 0.1
done
[ -n "$win" ] || fail "the main window did not appear"
xdotool windowfocus --sync "$win"
nap 3

announce() { "$build/tarnlight-announce" "$@" >/dev/null || fail "tarnlight-announce $*"; }
announce --ident alpha --info ARM64 --name "Board A" --mac 02:1A:2B:3C:4D:5E --from 127.0.0.2
announce --ident beta --info CortexM --name "Board B" --from 127.0.0.3
nap 5

key() { xdotool key --delay 80 "$@"; nap 3; }
expect() {
    for _ in $(seq $((10 * slow))); do grep -qF -- "$1" "$work/log" 2>/dev/null && return; sleep 0.1; done
    fail "no client run matching: $1"
}

# The window opens on the list; Down selects alpha (ARM64). From the list the tab order runs:
# seven read-only fields, Clear, Exit, SSH, Remote Desk, SMB, SFTP, the filter field. Ten tabs
# reach SSH.
key Down
key Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
expect "ssh [Qel@127.0.0.2]"

# Settings > Target Username from the keyboard: Alt opens the menu bar. When the dialog
# closes, the focus is back on SSH.
key alt; key Down; key Return
nap 5
key Tab Tab ctrl+a; xdotool type --delay 50 "op"; key Return   # the focus opens on OK
key space
expect "ssh [op@127.0.0.2]"

# Remote Desk, next in the tab order, leaves a user hint behind until Exit.
key Tab space
expect "xfreerdp [/v:alpha] [/u:alpha\\op]"
# The hint store's contents: a section for the host, holding its hint.
hints=$work/config/tarnlight/remote-desktop-servers.ini
hint_of() { sed -n "/^\[$1\]/,/^\[/p" "$hints" 2>/dev/null | grep '^UsernameHint='; }
hint_of alpha >/dev/null || fail "no user hint for alpha in $hints while the session runs"

# SMB, SFTP, the filter field, then round to the list; beta is not ARM64: Telnet follows the
# seven fields.
key Tab Tab Tab Tab Down
key Tab Tab Tab Tab Tab Tab Tab Tab space
expect "telnet [127.0.0.3]"

# Find "a" keeps alpha and beta, beta still chosen; Enter chooses the first match, alpha, and
# its SFTP starts from the Actions menu's shortcut (beta is not offered SFTP).
key ctrl+f; xdotool type --delay 50 "a"; nap 3; key Return
key ctrl+shift+p
expect "xdg-open [sftp://op@127.0.0.2]"

mkdir -p "$build/e2e"
command -v import >/dev/null && import -window root "$build/e2e/x11_keyboard_session.png" 2>/dev/null

# Escape leaves through the exit routine.
key Escape
for _ in $(seq $((50 * slow))); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after Escape"
wait "$app_pid"; status=$?; app_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
if grep -qs UsernameHint "$hints"; then fail "a user hint was left behind: $(cat "$hints")"; fi
echo "PASS: keyboard session on $DISPLAY"; cat "$work/log"

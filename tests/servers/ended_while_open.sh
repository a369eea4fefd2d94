# The program ended by the system (SIGTERM, SIGHUP, SIGINT) while something is open over its
# window: the Version box, the user-name dialog with a new name typed, the SMB password console
# against Samba and GVfs. Each time the program ends, normally, within a bound, and nothing of
# it outlives it: the console is gone, the typed name is not stored, no location opens after
# the signal and GVfs holds no mount of the login.
server_logs="smbd.log.* gvfsd.out"
. "$DRIVER"
password_consoles() { xdotool search --name '^Enter password for ' 2>/dev/null; }
mounts() { /usr/bin/python3 "$FIXTURE_DIR/bin/gvfs_mounts.py"; }

# Sends the signal and waits up to 10 s (stretched) for the program to end with status 0.
end_with() {
    local signal=$1 status=0
    kill -s "$signal" "$program_pid"
    for _ in $(seq $((100 * slow))); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$program_pid" 2>/dev/null && fail "the program did not end after SIG$signal"
    wait "$program_pid" || status=$?
    program_pid=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status after SIG$signal"
    echo "seen: ended after SIG$signal"
}

# END_SIGNALS: the signals to try, one test each (see CMakeLists.txt), all three when unset.
for signal in ${END_SIGNALS:-TERM HUP INT}; do
    # About > Version from the keyboard: Alt takes the menu bar, on Settings; Left goes round
    # to About.
    start_program
    key alt; key Left; key Down; key Return
    window_named '^tarnlight$' >/dev/null || fail "the Version box did not open"
    end_with $signal

    # Settings > Target Username; the focus opens on OK, two tabs on is the name.
    start_program
    key alt; key Down; key Return
    dialog=$(window_named '^Tarnlight - SSH User$') || fail "the user-name dialog did not open"
    focus_window "$dialog"
    key Tab Tab ctrl+a; xdotool type --delay 50 "typed$signal"; nap 3
    end_with $signal
    if grep -rqa "typed$signal" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" 2>/dev/null; then
        fail "the name typed in the dialog was stored after SIG$signal"
    fi

    # SMB: the password console asks, and the program is ended before anyone answers.
    : > "$L/opened.log"
    start_program
    announce_board ARM64
    press_action 12
    window_named '^Enter password for ' >/dev/null || fail "no password console appeared"
    expect_line "$FIXTURE_DIR/xterm/Xterm.log.*" 'Password for Qel on dev1: '
    rm -f "$FIXTURE_DIR"/xterm/Xterm.log.*
    end_with $signal
    for _ in $(seq $((50 * slow))); do [ -z "$(password_consoles)" ] && break; sleep 0.1; done
    [ -z "$(password_consoles)" ] || fail "the password console outlived the program (SIG$signal)"
    nap 80   # longer than the 6 s after which a location used to open
    grep -q '^open ' "$L/opened.log" && fail "a location opened after SIG$signal"
    mounted=$(mounts)
    [ -z "$mounted" ] || fail "GVfs still holds a mount after SIG$signal: $mounted"
done
echo "PASS: ended by each signal with a box, the user-name dialog or the password console open"

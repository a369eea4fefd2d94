# Actions of the user's own toward an ARM64 board: ssh with a remote command, once without a
# terminal and once in one. sshd accepts Qel's key (the default target user, from {user}) and
# the remote command leaves its mark in Qel's home, named after the board's host name: the
# placeholders reached the server.
server_logs="sshd.log"
. "$DRIVER"
cat > "$FIXTURE_DIR/actions.ini" <<'INI'
[&Mark the board]
program = ssh
arguments = -o BatchMode=yes {user}@{ip} touch mark-of-{host}
info = ARM*

[Mark in a &terminal]
program = ssh
arguments = -o BatchMode=yes {user}@{ip} touch terminal-mark-{mac}
terminal = yes
INI
run_action() {
    "$BUILD_DIR/tests/servers/run_user_action" "$FIXTURE_DIR/actions.ini" "$1" "$BOARD_ADDRESS" \
        dev1 02:1A:2B:3C:4D:5E ARM64 "Board one" >>"$L/action.out" 2>&1 \
        || { cat "$L/action.out"; fail "the action '$1' did not start"; }
}
expect_file() {
    for _ in $(seq $((150 * slow))); do
        [ -e "$1" ] && { echo "seen: $1"; return 0; }
        sleep 0.1
    done
    fail "no file $1"
}
run_action "&Mark the board"
expect_line "$L/sshd.log" 'Accepted publickey for Qel from '
expect_file "$FIXTURE_DIR/qel/mark-of-dev1"
run_action "Mark in a &terminal"
expect_file "$FIXTURE_DIR/qel/terminal-mark-02:1A:2B:3C:4D:5E"
grep -q "^ssh -o BatchMode=yes Qel@$BOARD_ADDRESS touch mark-of-dev1\$" "$L/action.out" \
    || fail "the command was not as written: $(cat "$L/action.out")"
echo "PASS: both actions ran their remote command on $BOARD_ADDRESS as Qel"

# Remote Desk to an ARM64 board: xfreerdp, started with no terminal, accepts the board's first
# certificate, remembers it in the user's FreeRDP config, and reaches xrdp as dev1\Qel.
# Left unproved: the login on xrdp's own screen (no session manager or desktop runs here).
server_logs="xrdp.log"
. "$DRIVER"
start_program
announce_board ARM64
press_action 8
expect_line "$L/xrdp.log" 'Client supplied domain: dev1$'
expect_line "$L/xrdp.log" 'Client supplied username: Qel$'
grep -A1 'Client supplied domain: dev1$' "$L/xrdp.log" | grep -q 'Client supplied username: Qel$' \
    || fail "xrdp did not see dev1 and Qel in one connection"
expect_line "$XDG_CONFIG_HOME/freerdp/known_hosts2" '^dev1 3389 '
leave_program
echo "PASS: remote desktop reached xrdp as dev1\\Qel"

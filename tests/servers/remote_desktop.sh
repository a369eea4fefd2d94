# Remote Desk to an ARM64 board: xfreerdp, started with no terminal, accepts the board's first
# certificate, remembers it in the user's FreeRDP config and reaches xrdp as dev1\Qel. A
# certificate that changed later: remote_desktop_changed_certificate.sh.
# Left unproved: the login on xrdp's own screen (no session manager or desktop runs here).
server_logs="xrdp.log"
. "$DRIVER"
known_hosts=$XDG_CONFIG_HOME/freerdp/known_hosts2

start_program
announce_board ARM64
press_action 11
expect_line "$L/xrdp.log" 'Client supplied domain: dev1$'
expect_line "$L/xrdp.log" 'Client supplied username: Qel$'
grep -A1 'Client supplied domain: dev1$' "$L/xrdp.log" | grep -q 'Client supplied username: Qel$' \
    || fail "xrdp did not see the domain dev1 and the user Qel in one connection"
expect_line "$known_hosts" '^dev1 3389 '
[ -z "$(xdotool search --class xterm 2>/dev/null)" ] || fail "Remote Desk opened a terminal"

leave_program
echo "PASS: remote desktop reached xrdp as dev1\\Qel"

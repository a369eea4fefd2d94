# Telnet to a board that is not ARM64: telnetd runs for the connection, and the program's
# terminal, titled with the command, shows the server's login prompt.
server_logs="inetd.log"
. "$DRIVER"
start_program
announce_board CortexM
press_action 8
expect_line "$L/inetd.log" 'execl /usr/sbin/telnetd'
window_named "^telnet ${BOARD_ADDRESS//./\\.}\$" >/dev/null || fail "no terminal titled 'telnet $BOARD_ADDRESS'"
expect_line "$FIXTURE_DIR/xterm/Xterm.log.*" 'login: $'
leave_program
echo "PASS: telnet reached telnetd on $BOARD_ADDRESS and shows its login prompt"

# SSH to an ARM64 board: a terminal titled with the command runs ssh, which logs in as Qel with
# the test user's key; sshd shows the user and the shell session.
server_logs="sshd.log"
. "$DRIVER"
a=${BOARD_ADDRESS//./\\.}
start_program
announce_board ARM64
press_action 10
expect_line "$L/sshd.log" 'Accepted publickey for Qel from '
expect_line "$L/sshd.log" 'Starting session: shell on pts/[0-9]+ for Qel from '
window_named "^ssh Qel@$a\$" >/dev/null || fail "no terminal titled 'ssh Qel@$BOARD_ADDRESS'"
leave_program
echo "PASS: ssh reached sshd on $BOARD_ADDRESS as Qel"

# SFTP to an ARM64 board: xdg-open hands sftp://Qel@ADDRESS to the test's handler; GVfs logs in
# with Qel's key, and sshd shows the user and the sftp subsystem.
server_logs="sshd.log gvfsd.out"
. "$DRIVER"
a=${BOARD_ADDRESS//./\\.}
start_program
announce_board ARM64
press_action 13
expect_line "$L/opened.log" "^open sftp://Qel@$a/?\$"
expect_line "$L/sshd.log" 'Accepted publickey for Qel from '
expect_line "$L/sshd.log" "Starting session: subsystem 'sftp' for Qel from "
expect_line "$L/opened.log" '^listed [0-9]+ entries$'
leave_program
echo "PASS: sftp reached sshd on $BOARD_ADDRESS as Qel"

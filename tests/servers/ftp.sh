# FTP to a board that is not ARM64: xdg-open hands the location to the test's handler, which
# logs in to vsftpd (anonymously, as offered) and lists the served folder.
server_logs="vsftpd.log"
. "$DRIVER"
a=${BOARD_ADDRESS//./\\.}
start_program
announce_board CortexM
press_action 11
expect_line "$L/opened.log" "^open ftp://$a/?\$"
expect_line "$L/vsftpd.log" 'OK LOGIN: Client "[0-9.]+", anon password'
expect_line "$L/opened.log" '^entry readme\.txt$'
leave_program
echo "PASS: ftp logged in to vsftpd on $BOARD_ADDRESS and listed its folder"

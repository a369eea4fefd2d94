# The program ended by SIGTERM just after the password was typed in the SMB console: the
# console is ended while GVfs still completes the login with the password it was sent (about
# a second later, measured). That login must not outlive the program either: once the program
# has ended and GVfs has had time to finish, it holds no mount of the login.
server_logs="smbd.log.* gvfsd.out"
. "$DRIVER"
mounts() { /usr/bin/python3 "$FIXTURE_DIR/bin/gvfs_mounts.py"; }

start_program
announce_board ARM64
press_action 12
console=$(window_named '^Enter password for ') || fail "no password console appeared"
expect_line "$FIXTURE_DIR/xterm/Xterm.log.*" 'Password for Qel on dev1: '
focus_window "$console"
xdotool type --delay 50 sekret; xdotool key Return
kill -s TERM "$program_pid"
for _ in $(seq $((100 * slow))); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end after SIGTERM"
status=0; wait "$program_pid" || status=$?; program_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
nap 50   # GVfs finishes a login already sent
mounted=$(mounts)
[ -z "$mounted" ] || fail "the login outlived the program: GVfs holds $mounted"
echo "PASS: a login typed just before SIGTERM did not outlive the program"

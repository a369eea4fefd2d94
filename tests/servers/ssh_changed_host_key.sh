# A board reflashed, seen from SSH: the host key known for the board's address is not the one
# sshd shows now. ssh refuses with its own warning, and the terminal it ran in stays open with
# that warning readable, saying how ssh ended; no login reaches sshd.
server_logs="sshd.log"
. "$DRIVER"
title="^ssh Qel@${BOARD_ADDRESS//./\\.}\$"
# Another key than sshd's stands for the address.
ssh-keygen -q -t ed25519 -N '' -f "$FIXTURE_DIR/reflashed_key"
echo "$BOARD_ADDRESS $(cut -d' ' -f1,2 "$FIXTURE_DIR/reflashed_key.pub")" > "$HOME/.ssh/known_hosts"

start_program
announce_board ARM64
press_action 10
terminal=$(window_named "$title") || fail "no terminal titled 'ssh Qel@$BOARD_ADDRESS'"
expect_line "$FIXTURE_DIR/xterm/Xterm.log.*" 'WARNING: REMOTE HOST IDENTIFICATION HAS CHANGED!'
expect_line "$FIXTURE_DIR/xterm/Xterm.log.*" 'Host key verification failed\.'
expect_line "$FIXTURE_DIR/xterm/Xterm.log.*" 'ssh ended with status 255\. Press any key to close this window\.'
nap 10
xdotool search --onlyvisible --name "$title" >/dev/null || fail "the terminal closed before a key was pressed"
grep -q 'Accepted publickey' "$L/sshd.log" && fail "ssh logged in despite the changed host key"
focus_main_window
leave_program
echo "PASS: ssh's warning about the changed host key stayed readable in its terminal"

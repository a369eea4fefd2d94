# A failed console session stays readable: SSH to a board where no server listens fails; its
# terminal stays open, says how ssh ended, and closes on one key press.
server_logs="sshd.log"
. "$DRIVER"
BOARD_ADDRESS=127.0.0.6  # nothing listens there
title='^ssh Qel@127\.0\.0\.6$'
start_program
announce_board ARM64
press_action 10
terminal=$(window_named "$title") || fail "no terminal titled 'ssh Qel@127.0.0.6'"
expect_line "$FIXTURE_DIR/xterm/Xterm.log.*" 'ssh ended with status 255\. Press any key to close this window\.'
nap 10
xdotool search --onlyvisible --name "$title" >/dev/null || fail "the terminal closed before a key was pressed"
focus_window "$terminal"
key x
for _ in $(seq $((100 * slow))); do
    xdotool search --onlyvisible --name "$title" >/dev/null || break
    sleep 0.1
done
xdotool search --onlyvisible --name "$title" >/dev/null && fail "the terminal stayed open after a key"
echo "seen: the terminal closed on a key"
focus_main_window
leave_program
echo "PASS: the failed ssh session stayed readable until a key"

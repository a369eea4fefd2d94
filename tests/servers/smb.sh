# SMB to an ARM64 board, against Samba and GVfs: the password console asks once and the password
# typed there authenticates Qel at smbd; the location opened is the authenticated one, listed
# with no new password request; a second press asks nothing; after Exit nothing stays mounted.
server_logs="smbd.log.* gvfsd.out"
. "$DRIVER"
location='smb://dev1;Qel@dev1/'
title='Enter password for dev1\Qel'
password_consoles() { xdotool search --name '^Enter password for ' 2>/dev/null; }
opened() { grep -c "^open $location\$" "$L/opened.log" 2>/dev/null; }

start_program
announce_board ARM64
press_action 9
console=$(window_named '^Enter password for ') || fail "no password console appeared"
[ "$(xdotool getwindowname "$console")" = "$title" ] \
    || fail "the password console is titled '$(xdotool getwindowname "$console")', not '$title'"
expect_line "$FIXTURE_DIR/xterm/Xterm.log.*" 'Password:'
focus_window "$console"
xdotool type --delay 50 sekret; xdotool key Return

expect_line "$L/opened.log" "^open $location\$"
expect_line "$L/opened.log" '^listed [0-9]+ entries$'
grep -qx 'entry pub' "$L/opened.log" || fail "the opened location does not list the share pub"
grep -q 'PASSWORD REQUEST' "$L/opened.log" && fail "opening the location asked for a password again"
grep -q 'not mounted' "$L/opened.log" && fail "the opened location was not the authenticated one"
for _ in $(seq $((150 * slow))); do
    session=$(smbstatus -s "$SMB_CONF" -b 2>/dev/null | grep ' Qel ') && break; sleep 0.1
done
[ -n "$session" ] || fail "smbd holds no session of Qel"
echo "seen: smbstatus: $session"
mounts() { /usr/bin/python3 "$FIXTURE_DIR/bin/gvfs_mounts.py"; }
mounted=$(mounts)
[ -n "$mounted" ] || fail "GVfs holds no mount after the SMB action"
echo "seen: GVfs mounts: $mounted"

# Again: the connection exists, so no password console, and the same location opens again.
[ -z "$(password_consoles)" ] || fail "the password console stayed open after the password"
focus_main_window
key space
for _ in $(seq $((150 * slow))); do
    [ -z "$(password_consoles)" ] || fail "the second SMB press opened a password console"
    [ "$(opened)" -ge 2 ] && break
    sleep 0.1
done
[ "$(opened)" -ge 2 ] || fail "the second SMB press did not open $location"
nap 10
[ -z "$(password_consoles)" ] || fail "the second SMB press opened a password console"

leave_program
mounted=$(mounts)
[ -z "$mounted" ] || fail "still mounted after Exit: $mounted"
echo "PASS: smb reached smbd as Qel, one password prompt, nothing mounted after Exit"

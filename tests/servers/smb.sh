# SMB to an ARM64 board, against Samba and GVfs: the password console asks once, and the
# password typed there authenticates Qel at smbd for the board and for its share; GVfs holds
# the login's mount (smb-server, dev1, domain dev1, user Qel) and the share's; the location
# opened is the authenticated one, and its share pub opens from its listing with nothing asked;
# a second press asks nothing; after Exit the mount tracker holds no mount of the run and
# nothing was reported on standard error.
server_logs="smbd.log.* gvfsd.out"
. "$DRIVER"
location='smb://dev1;Qel@dev1/'
title='Enter password for dev1\Qel'
password_consoles() { xdotool search --name '^Enter password for ' 2>/dev/null; }
opened() { grep -c "^open $location\$" "$L/opened.log" 2>/dev/null; }
mounts() { /usr/bin/python3 "$FIXTURE_DIR/bin/gvfs_mounts.py"; }

start_program
announce_board ARM64
press_action 12
console=$(window_named '^Enter password for ') || fail "no password console appeared"
[ "$(xdotool getwindowname "$console")" = "$title" ] \
    || fail "the password console is titled '$(xdotool getwindowname "$console")', not '$title'"
expect_line "$FIXTURE_DIR/xterm/Xterm.log.*" 'Password for Qel on dev1: '
focus_window "$console"
xdotool type --delay 50 sekret; xdotool key Return
expect_line "$FIXTURE_DIR/xterm/Xterm.log.*" '^Share pub: logged in\.'
grep -aq 'Password for Qel on dev1: .*Password for' "$FIXTURE_DIR"/xterm/Xterm.log.* \
    && fail "the password console asked for the password more than once"

expect_line "$L/opened.log" "^open $location\$"
expect_line "$L/opened.log" '^listed [0-9]+ entries$'
grep -qx 'entry pub' "$L/opened.log" || fail "the opened location does not list the share pub"
expect_line "$L/opened.log" '^share pub (opened|failed)'
grep -q '^share pub opened at smb://dev1/pub: .*readme\.txt' "$L/opened.log" \
    || fail "the share pub did not open from the listing"
grep -q 'PASSWORD REQUEST' "$L/opened.log" && fail "opening the location or its share asked for a password again"
grep -q 'not mounted' "$L/opened.log" && fail "the opened location was not the authenticated one"

# On the server's side: Qel's session, and the share connected in it.
for _ in $(seq $((150 * slow))); do
    session=$(smbstatus -s "$SMB_CONF" -b 2>/dev/null | grep ' Qel ') && break; sleep 0.1
done
[ -n "$session" ] || fail "smbd holds no session of Qel"
echo "seen: smbstatus: $session"
share=$(smbstatus -s "$SMB_CONF" -S 2>/dev/null | grep '^pub ') || fail "smbd has no connection to the share pub"
echo "seen: smbstatus: $share"
# What GVfs holds: the login's own mount and the share's.
mounted=$(mounts)
echo "seen: GVfs mounts: $mounted"
grep -qx 'hidden domain=dev1 server=dev1 type=smb-server user=Qel' <<<"$mounted" \
    || fail "GVfs holds no smb-server mount of dev1 for domain dev1, user Qel"
grep -qx 'visible server=dev1 share=pub type=smb-share' <<<"$mounted" \
    || fail "GVfs holds no mount of the share pub on dev1"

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
[ -z "$mounted" ] || fail "the mount tracker still holds after Exit: $mounted"
grep -q 'SMB credentials' "$L/program.out" && fail "the clean-up reported: $(grep 'SMB credentials' "$L/program.out")"
echo "PASS: smb reached smbd as Qel for the board and its share, one password prompt, nothing asked by the file manager, nothing mounted after Exit"

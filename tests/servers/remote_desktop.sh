# Remote Desk to an ARM64 board: xfreerdp, started with no terminal, accepts the board's first
# certificate, remembers it in the user's FreeRDP config and reaches xrdp as dev1\Qel. Once the
# remembered certificate no longer matches, the next connection is refused before any user.
# Left unproved: the login on xrdp's own screen (no session manager or desktop runs here).
server_logs="xrdp.log"
. "$DRIVER"
known_hosts=$XDG_CONFIG_HOME/freerdp/known_hosts2
count() { grep -Ec -- "$1" "$L/xrdp.log"; }

start_program
announce_board ARM64
press_action 8
expect_line "$L/xrdp.log" 'Client supplied domain: dev1$'
expect_line "$L/xrdp.log" 'Client supplied username: Qel$'
grep -A1 'Client supplied domain: dev1$' "$L/xrdp.log" | grep -q 'Client supplied username: Qel$' \
    || fail "xrdp did not see the domain dev1 and the user Qel in one connection"
expect_line "$known_hosts" '^dev1 3389 '
[ -z "$(xdotool search --class xterm 2>/dev/null)" ] || fail "Remote Desk opened a terminal"

# Seen from the client, a changed server certificate: the remembered fingerprint no longer matches.
sed -i 's/^dev1 3389 ../dev1 3389 zz/' "$known_hosts"
tls=$(count 'Using TLS security')
key space
for _ in $(seq $((150 * slow))); do [ "$(count 'Using TLS security')" -gt "$tls" ] && break; sleep 0.1; done
[ "$(count 'Using TLS security')" -gt "$tls" ] || fail "the second Remote Desk press reached no server"
nap 20
[ "$(count 'Client supplied username: ')" -eq 1 ] || fail "a changed certificate was accepted"
grep -q '^dev1 3389 zz' "$known_hosts" || fail "the remembered certificate was replaced"
leave_program
echo "PASS: remote desktop reached xrdp as dev1\\Qel; a changed certificate was refused"

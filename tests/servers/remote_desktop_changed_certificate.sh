# A board reflashed: Remote Desk trusts the board's first certificate; then the server shows a
# new one. The next press asks, naming the host and both fingerprints: No leaves the trusted
# fingerprint as it was and reaches no user; Yes trusts the new one, and the client started
# again reaches xrdp as dev1\Qel.
server_logs="xrdp.log"
. "$DRIVER"
known_hosts=$XDG_CONFIG_HOME/freerdp/known_hosts2
users() { grep -c 'Client supplied username: Qel$' "$L/xrdp.log"; }
fingerprint() { openssl x509 -in "$FIXTURE_DIR/rdp.crt" -noout -fingerprint -sha256 | cut -d= -f2 | tr A-F a-f; }

# The question box (captioned with the program's name), its text read through the clipboard.
question_text() {
    local box
    box=$(window_named '^tarnlight$') || fail "no question about the changed certificate"
    focus_window "$box"
    key ctrl+c
    "$BUILD_DIR/tests/servers/clipboard_text" || fail "the question's text could not be copied"
}

start_program
announce_board ARM64
press_action 11
expect_line "$L/xrdp.log" 'Client supplied username: Qel$'
old=$(fingerprint)
expect_line "$known_hosts" "^dev1 3389 $old "

# The board reflashed: xrdp reads its certificate anew for each connection.
openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj /CN=dev1 -addext subjectAltName=DNS:dev1 \
    -keyout "$FIXTURE_DIR/rdp.key.new" -out "$FIXTURE_DIR/rdp.crt.new" 2>/dev/null
mv "$FIXTURE_DIR/rdp.key.new" "$FIXTURE_DIR/rdp.key"; mv "$FIXTURE_DIR/rdp.crt.new" "$FIXTURE_DIR/rdp.crt"
new=$(fingerprint)
[ "$old" != "$new" ] || fail "the new certificate has the old fingerprint"

focus_main_window
key space
text=$(question_text)
echo "seen: $text" | tr '\n' ' '; echo
for part in dev1 "$old" "$new"; do
    grep -qF -- "$part" <<<"$text" || fail "the question does not show $part"
done
key Escape   # No
nap 20
grep -q "^dev1 3389 $old " "$known_hosts" || fail "No changed the trusted fingerprint"
[ "$(users)" -eq 1 ] || fail "No still connected"

focus_main_window
key space
question_text >/dev/null
key alt+y
expect_line "$known_hosts" "^dev1 3389 $new "
for _ in $(seq $((150 * slow))); do [ "$(users)" -ge 2 ] && break; sleep 0.1; done
[ "$(users)" -eq 2 ] || fail "after Yes the client did not reach xrdp as Qel"
grep -A1 'Client supplied domain: dev1$' "$L/xrdp.log" | grep -c 'Client supplied username: Qel$' \
    | grep -qx 2 || fail "xrdp did not see dev1\\Qel in the second connection"
grep -c '^dev1 ' "$known_hosts" | grep -qx 1 || fail "dev1 stands more than once in $known_hosts"
leave_program
echo "PASS: a changed certificate was asked about with both fingerprints; No kept it, Yes connected"

#!/usr/bin/env bash
# Two sites behind one broker, as they would be in two labs: the boards of both reach one
# window, each with its site; a relay that dies leaves its boards greyed once their messages
# expire; a relay may publish only where the broker's ACL lets it; hostile payloads are dropped.
# Usage (as root): broker_sites.sh BUILD_DIR ROWS_PROGRAM   (ROWS_PROGRAM: board_rows.cpp's)
#
# Runs itself again inside private mount, network and PID namespaces. There, on the private
# loopback, a Mosquitto with TLS (a CA and a certificate made here), passwords and an ACL listens
# on 127.0.0.1:8883. Each site is a network namespace of its own with its own loopback, where
# its boards announce themselves and its relay listens (site_network.sh); the relay reaches the
# broker through a socat bridge over a Unix socket, so every byte stays on a loopback and TLS
# runs from end to end. Exit code: 0 when every check holds; 77 where the namespaces cannot be
# made.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

. "$here/../support/private_namespaces.sh"
tarnlight_private_namespaces "the broker's sites" tarnlight-broker "$0" "$@"

build=$(cd "$1" && pwd)
rows_program=$(realpath "$2")
W=$TARNLIGHT_NAMESPACES_WORK
L=$W/log
mkdir -p "$L" "$W"/{tls,broker}
ip link set lo up

# --- Checks ------------------------------------------------------------------------------
fail() {
    echo "FAIL: $*"
    echo "--- window rows:"; cat "$W/rows.txt" 2>/dev/null || true
    local f
    for f in "$L"/* "$W"/*/relay.err; do
        [ -s "$f" ] && { echo "--- ${f#"$W"/}:"; tail -n 25 "$f"; }
    done
    exit 1
}

# Waits up to $1 seconds until the command that follows succeeds.
within() {
    local seconds=$1; shift
    for _ in $(seq $((seconds * 5))); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

# The window's rows as the checker last wrote them (see board_rows.cpp): one line per row,
# "row<TAB>host<TAB>address<TAB>site<TAB>greyed|normal", then "remote<TAB>state<TAB>dropped"
# and "status<TAB>the status line".
rows() { cat "$W/rows.txt" 2>/dev/null; }
# How many rows have the host name $1, the site $2 and the look $3 (regular expressions).
count_rows() {
    rows | awk -F'\t' -v h="^($1)\$" -v s="$2" -v g="$3" \
        '$1 == "row" && $2 ~ h && $4 ~ s && $5 ~ g { n++ } END { print n + 0 }'
}
rows_are() { [ "$(count_rows "$1" "$2" "$3")" -eq "$4" ]; }
dropped() { rows | awk -F'\t' '$1 == "remote" { print $3 }'; }
dropped_at_least() { [ "$(dropped)" -ge "$1" ] 2>/dev/null; }
total_rows() { rows | grep -c '^row' || true; }
# Retained messages under a topic filter, as the viewer reads them: "topic payload" lines.
retained() {
    timeout 5 mosquitto_sub -V mqttv5 -h 127.0.0.1 -p 8883 --cafile "$W/tls/ca.crt" \
        -u viewer -P viewer-secret -t "$1" -v -W 2 --retained-only 2>/dev/null || true
}
none_retained() { [ -z "$(retained "$1")" ]; }

# --- TLS: a CA of the test's own, and the broker's certificate for 127.0.0.1 and localhost ---
tls=$W/tls
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 \
    -subj "/CN=Tarnlight test CA" -keyout "$tls/ca.key" -out "$tls/ca.crt" 2>"$L/openssl.out"
openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=localhost \
    -keyout "$tls/broker.key" -out "$tls/broker.csr" 2>>"$L/openssl.out"
printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\n' > "$tls/san.ext"
openssl x509 -req -in "$tls/broker.csr" -CA "$tls/ca.crt" -CAkey "$tls/ca.key" -CAcreateserial \
    -days 2 -extfile "$tls/san.ext" -out "$tls/broker.crt" 2>>"$L/openssl.out"

# --- The broker: passwords, an ACL, TLS only ----------------------------------------------
b=$W/broker
declare -A secret=([relay-lab1]=lab1-secret [relay-lab2]=lab2-secret [viewer]=viewer-secret
                   [writer]=writer-secret)
: > "$b/passwords"
for user in "${!secret[@]}"; do mosquitto_passwd -b "$b/passwords" "$user" "${secret[$user]}"; done
cat > "$b/acl" <<ACL
user relay-lab1
topic write tarnlight/lab1/#

user relay-lab2
topic write tarnlight/lab2/#

user viewer
topic read tarnlight/#

user writer
topic write tarnlight/lab1/#
ACL
cat > "$b/mosquitto.conf" <<CONF
per_listener_settings false
allow_anonymous false
password_file $b/passwords
acl_file $b/acl
persistence false
user root
log_dest file $L/mosquitto.log
log_type all
connection_messages true
listener 8883 127.0.0.1
cafile $tls/ca.crt
certfile $tls/broker.crt
keyfile $tls/broker.key
CONF
mosquitto -c "$b/mosquitto.conf" >"$L/mosquitto.out" 2>&1 &
broker_listening() { ss -Hltn 'src 127.0.0.1 and sport = :8883' | grep -q .; }
within 10 broker_listening || fail "no broker on 127.0.0.1:8883"

# The bridge's broker end: each site's connections arrive on this socket.
# Under /run (private here), whose path stays short whatever $TMPDIR was.
bridge=/run/tarnlight/broker.sock
socat UNIX-LISTEN:"$bridge",fork TCP:127.0.0.1:8883 2>"$L/socat-broker.out" &
within 10 test -S "$bridge" || fail "the bridge's socket did not appear"

# Login files as a user keeps them: readable only by their owner.
login_file() {
    umask 077
    printf 'user = %s\npassword = %s\n' "$1" "${secret[$1]}" > "$b/$1.login"
    umask 022
    echo "$b/$1.login"
}

# A site: its own network namespace, its boards, its relay (site_network.sh).
# start_site DIR SITE LOGIN_USER BOARD...  (BOARD: host,mac,address)
start_site() {
    local name=$1 dir=$W/$1 site=$2 user=$3; shift 3
    mkdir -p "$dir"
    unshare -n bash "$here/sites/site_network.sh" "$build" "$bridge" "$tls/ca.crt" \
        "$(login_file "$user")" "$dir" "$site" "$@" >"$L/$name.out" 2>&1 &
}

# --- The viewer's side: Tarnlight's settings, as a user keeps them (in the test's HOME and
# XDG folders, tarnlight_private_folders) ------------------------------------------------------
mkdir -p "$XDG_CONFIG_HOME/tarnlight"
cat > "$XDG_CONFIG_HOME/tarnlight/settings.ini" <<INI
[Tarnlight]
BrokerLogin=$(login_file viewer)
BrokerCaFile=$tls/ca.crt
INI
export QT_QPA_PLATFORM=offscreen

# --- 1. The boards of both sites reach the window, each with its site ----------------------
start_site lab1 lab1 relay-lab1 \
    lab1-bench-a,02:00:00:01:00:01,192.168.10.11 \
    lab1-bench-b,02:00:00:01:00:02,192.168.10.12 \
    lab1-bench-c,02:00:00:01:00:03,192.168.10.13
# The same addresses on the second network on purpose: it is another network.
start_site lab2 lab2 relay-lab2 \
    lab2-rack-a,02:00:00:02:00:01,192.168.10.11 \
    lab2-rack-b,02:00:00:02:00:02,192.168.10.12 \
    lab2-rack-c,02:00:00:02:00:03,192.168.10.13

# The real program, pointed at the broker as a user would: the broker sees the viewer log in
# over TLS. The checker then assembles the same window and reports its rows.
"$build/tarnlight" --broker mqtts://127.0.0.1:8883 >"$L/tarnlight.out" 2>&1 &
tarnlight_pid=$!
within 20 grep -q "New client connected from 127.0.0.1.* u'viewer'" "$L/mosquitto.log" ||
    fail "Tarnlight did not log in to the broker as viewer"
echo "seen: $(grep -m1 "u'viewer'" "$L/mosquitto.log")"
kill "$tarnlight_pid"; wait "$tarnlight_pid" 2>/dev/null || true

"$rows_program" mqtts://127.0.0.1:8883 "$W/rows.txt" \
    >"$L/checker.out" 2>&1 &
within 30 rows_are 'lab1-bench-[abc]' 'lab1' normal 3 || fail "lab1's three boards are not listed with their site"
within 10 rows_are 'lab2-rack-[abc]' 'lab2' normal 3 || fail "lab2's three boards are not listed with their site"
[ "$(total_rows)" -eq 6 ] || fail "expected the 6 boards of both sites alone"
echo "ok: 6 boards of two sites listed, each at its site"

# --- 2. A relay that dies: its boards grey out when their messages expire -------------------
kill -KILL "$(cat "$W/lab1/relay.pid")"
within 20 rows_are 'lab1-bench-[abc]' 'lab1' greyed 3 || fail "lab1's boards did not grey out after its relay died"
rows_are 'lab2-rack-[abc]' 'lab2' normal 3 || fail "lab2's boards changed when lab1's relay died"
# A site whose boards are all silent is not counted among the broker's.
within 5 grep -qP '^status\t.*, 3 silent; broker connected: 1 site$' "$W/rows.txt" ||
    fail "the status line does not count lab1's boards silent and lab2 alone: $(grep -P '^status\t' "$W/rows.txt")"
within 5 none_retained 'tarnlight/lab1/#' || fail "lab1's messages are still on the broker"
echo "ok: lab1's relay killed, its boards greyed once expired, lab2's unchanged"

# --- 3. A relay without access to a site's topics publishes nothing there -------------------
start_site rogue lab1 relay-lab2 \
    rogue-board,02:00:00:0f:00:01,192.168.10.99
within 30 grep -qiE 'refused|not authori[sz]ed' "$W/rogue/relay.err" 2>/dev/null ||
    fail "the relay without access did not report the refusal"
echo "seen: $(grep -m1 -iE 'refused|not authori[sz]ed' "$W/rogue/relay.err")"
grep -q "Denied PUBLISH .*'tarnlight/lab1/" "$L/mosquitto.log" || fail "the broker did not deny the publication"
sleep 2
rows_are 'rogue-board' '.*' '.*' 0 ||
    fail "a board of the relay without access was listed"
none_retained 'tarnlight/lab1/#' || fail "the relay without access left a message under lab1"
echo "ok: the relay with lab2's login publishes nothing as lab1"

# --- 4. Hostile payloads are dropped and counted ------------------------------------------
sample=$(retained 'tarnlight/lab2/#' | head -n 1)
topic=${sample%% *}; payload=${sample#* }
[ -n "$topic" ] && [ "$topic" != "$sample" ] || fail "no lab2 message to model hostile ones on"
before=$(dropped)
python3 "$here/sites/hostile_payloads.py" "$topic" "$payload" "$W/hostile"
hostile=0
for case in "$W"/hostile/*.topic; do
    mosquitto_pub -V mqttv5 -h 127.0.0.1 -p 8883 --cafile "$tls/ca.crt" -u writer \
        -P writer-secret -q 1 -D publish message-expiry-interval 60 \
        -t "$(cat "$case")" -f "${case%.topic}.payload" ||
        fail "the writer could not publish ${case##*/}"
    hostile=$((hostile + 1))
done
hostile=$((hostile - 1))   # the last is the well-formed control
within 15 rows_are 'lab1-control' 'lab1' normal 1 || fail "the well-formed control message was not listed"
within 5 dropped_at_least $((before + hostile)) ||
    fail "expected $hostile more dropped messages, the count is $(dropped) (was $before)"
[ "$(dropped)" -eq $((before + hostile)) ] || fail "dropped $(dropped), expected $((before + hostile))"
rows_are 'evil.*' '.*' '.*' 0 || fail "a hostile payload was listed"
! rows | grep -qP '\t0\.0\.0\.0\t' || fail "a board at 0.0.0.0 was listed"
echo "ok: $hostile hostile payloads dropped and counted, the control listed"
grep -P '^status\t' "$W/rows.txt" || true
echo "PASS"

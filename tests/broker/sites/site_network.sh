#!/usr/bin/env bash
# One site's network, run by broker_sites.sh in a network namespace of its own: its loopback,
# its boards announcing themselves to 127.0.0.1:4242 there, and its relay, which reaches the
# broker at 127.0.0.1:8883 through a bridge to the broker's namespace (a Unix socket).
# Usage: site_network.sh BUILD_DIR BRIDGE_SOCKET CA_FILE LOGIN_FILE DIR SITE BOARD...
#   BOARD: host,mac,address. The relay's pid goes to DIR/relay.pid, its output to DIR/relay.*.
set -eu
build=$1 bridge=$2 ca=$3 login=$4 dir=$5 site=$6
shift 6
ip link set lo up

socat TCP-LISTEN:8883,bind=127.0.0.1,fork,reuseaddr UNIX-CONNECT:"$bridge" 2>"$dir/socat.out" &
for _ in $(seq 50); do
    ss -Hltn 'src 127.0.0.1 and sport = :8883' | grep -q . && break
    sleep 0.1
done

# A short expiry: a relay that dies leaves its boards for seconds, not minutes.
"$build/tarnlight-listen" --publish mqtts://127.0.0.1:8883 --site "$site" \
    --login "$login" --ca "$ca" --expiry 4 >"$dir/relay.out" 2>"$dir/relay.err" &
echo $! > "$dir/relay.pid"

# Each board announces itself every second, as boards do, with its address in the datagram.
for board in "$@"; do
    IFS=, read -r host mac address <<<"$board"
    "$build/tarnlight-announce" --ident "$host" --mac "$mac" \
        --address-text "$address" --count 100000 --interval 1000 &
done
wait

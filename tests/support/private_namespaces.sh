# Sourced by the scripts that start real servers, which must be seen by nothing outside.
#
# tarnlight_private_namespaces WHAT PREFIX SCRIPT [ARGS...]: outside the namespaces, runs SCRIPT
# again inside private mount, network and PID namespaces, with a work folder of its own (named
# after PREFIX; kept when TARNLIGHT_NAMESPACES_KEEP is set, removed otherwise), and exits with
# its status, or with 77 where WHAT cannot run (not root, or no namespaces). Inside, it returns,
# and TARNLIGHT_NAMESPACES_WORK names the work folder.
tarnlight_private_namespaces() {
    local what=$1 prefix=$2 script=$3
    shift 3
    [ -z "${TARNLIGHT_NAMESPACES_WORK:-}" ] || return 0
    [ "$(id -u)" -eq 0 ] || { echo "SKIP: $what need root"; exit 77; }
    unshare -mnpf --mount-proc true 2>/dev/null || { echo "SKIP: unshare is not permitted here"; exit 77; }
    TARNLIGHT_NAMESPACES_WORK=$(mktemp -d -t "$prefix.XXXXXX")
    export TARNLIGHT_NAMESPACES_WORK
    # Also when ctest stops the test at its time limit.
    if [ -n "${TARNLIGHT_NAMESPACES_KEEP:-}" ]; then trap 'echo "kept $TARNLIGHT_NAMESPACES_WORK"' EXIT
    else trap 'rm -rf "$TARNLIGHT_NAMESPACES_WORK"' EXIT; fi
    trap 'exit 143' TERM INT
    local rc=0
    unshare -mnpf --mount-proc bash "$script" "$@" || rc=$?
    exit $rc
}

# Sourced by the scripts that need a display: start_xvfb LOG [SECONDS] [XVFB OPTIONS...]
# starts Xvfb on a display number it picks itself and returns once the server accepts
# clients (Xvfb writes the number only then), exporting DISPLAY and setting xvfb_pid.
# A loaded machine can take many seconds; a server that never comes up, or ends first, fails
# with its log.
start_xvfb() {
    local log=$1 limit=${2:-60} fd number="" waited
    shift $(($# < 2 ? $# : 2))
    exec {fd}<> <(:)
    # -noreset: the tests poll with short-lived clients (xdotool). Without it, each time the last
    # of them leaves, the server resets and drops a client still in its connection setup, and
    # the program under test then fails with "could not connect to display".
    Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp -noreset "$@" >"$log" 2>&1 &
    xvfb_pid=$!
    # The pipe has a writer of ours too, so a server that ended is seen by its pid.
    for ((waited = 0; waited < limit; waited++)); do
        read -r -t 1 number <&"$fd" && break
        number=""
        kill -0 "$xvfb_pid" 2>/dev/null || break
    done
    exec {fd}>&-
    if [ -z "$number" ]; then
        if kill -0 "$xvfb_pid" 2>/dev/null; then echo "FAIL: Xvfb did not start within $limit s"
        else echo "FAIL: Xvfb ended before it took a display"; fi
        cat "$log"
        return 1
    fi
    export DISPLAY=:$number
}

# Sourced by the scripts that need a display: start_xvfb LOG [SECONDS] [XVFB OPTIONS...]
# starts Xvfb on a display number it picks itself and returns once the server accepts
# clients (Xvfb writes the number only then), exporting DISPLAY and setting xvfb_pid.
# A loaded machine can take many seconds; a server that never comes up fails with its log.
start_xvfb() {
    local log=$1 limit=${2:-60} fd number
    shift $(($# < 2 ? $# : 2))
    exec {fd}<> <(:)
    # -noreset: the tests poll with short-lived clients (xdotool). Without it, each time the last
    # of them leaves, the server resets and drops a client still in its connection setup, and
    # the program under test then fails with "could not connect to display".
    Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp -noreset "$@" >"$log" 2>&1 &
    xvfb_pid=$!
    if ! read -r -t "$limit" number <&"$fd"; then
        exec {fd}>&-
        echo "FAIL: Xvfb did not start within $limit s"; cat "$log"
        return 1
    fi
    exec {fd}>&-
    export DISPLAY=:$number
}

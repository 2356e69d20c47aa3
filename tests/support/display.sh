# Sourced by everything that starts a virtual display: the test runner, the program tests and
# the measurement tools.
#
# start_virtual_display <work dir> [<width>x<height>]: starts Xvfb on a free display number with a
# screen of that size (1024x768 if none is given), exports DISPLAY, leaves the server's process
# id in xvfb_pid, and returns only once the display answers a client. Prints why on standard
# error and returns 1 if it does not come up.
#
# The server is started with -noreset: by default Xvfb resets itself whenever its last client
# disconnects and refuses new connections while it does, so a test process that starts just as
# another one ends would be turned away ("Failed to open X11 display").
start_virtual_display()
{
    local number_file="$1/display" size=${2:-1024x768}
    : >"$number_file"
    Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp \
        3>"$number_file" >"$1/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # Generous waits: on a loaded machine the server can take seconds to start.
    local tries
    for tries in $(seq 600); do
        [ -s "$number_file" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    if [ ! -s "$number_file" ]; then
        echo "start_virtual_display: Xvfb did not start; its log:" >&2
        cat "$1/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(head -n 1 "$number_file")"
    for tries in $(seq 600); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    echo "start_virtual_display: the display $DISPLAY does not answer" >&2
    return 1
}

# use_display <name>: makes sure the rest of the calling script has a display: the one in
# DISPLAY, or else a virtual display of its own, stopped when the script exits. Prints why
# and exits the script with 1 if none comes up.
use_display()
{
    [ -n "${DISPLAY:-}" ] && return 0
    cw_display_work=$(mktemp -d)
    trap 'kill "$xvfb_pid" 2>/dev/null; rm -rf "$cw_display_work"' EXIT
    start_virtual_display "$cw_display_work" || { echo "$1: no virtual display" >&2; exit 1; }
}

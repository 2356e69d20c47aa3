# Sourced by the scripts that play the game: starts a virtual display of their own.
# start_xvfb <work dir>: starts Xvfb on a free display number, exports DISPLAY, leaves the
# server's process id in xvfb_pid, and returns 1 if the display did not come up.
start_xvfb()
{
    local number_file="$1/display"
    : >"$number_file"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$number_file" ] && break
        sleep 0.05
    done
    [ -s "$number_file" ] || return 1
    export DISPLAY=":$(head -n 1 "$number_file")"
}

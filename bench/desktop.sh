# Sourced by the bench scripts that run a lab on a virtual two-monitor desktop:
# the lab PC's monitor (1024 x 768, primary) and the TV (800 x 600) to its right.

# stop PID: ends a process for sure: TERM, up to five seconds for it to go, then
# KILL. (An X server busy at the TERM may miss it and would hang the script.)
stop() {
    local pid=$1
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# start_desktop: starts Xvfb on a free display with the two monitors, sets
# xpid to the server's process and exports DISPLAY.
start_desktop() {
    local d=90
    while [ -e /tmp/.X$d-lock ] || [ -e /tmp/.X11-unix/X$d ]; do d=$((d + 1)); done
    Xvfb :$d -screen 0 1824x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xpid=$!
    export DISPLAY=:$d
    for _ in $(seq 100); do xrandr >/dev/null 2>&1 && break; sleep 0.1; done
    xrandr --setmonitor '*LEFT' 1024/271x768/203+0+0 screen >/dev/null
    xrandr --setmonitor RIGHT 800/212x600/159+1024+0 none >/dev/null
}

#!/usr/bin/env bash
# Processor time of the raster lab on its motion page, the way a lab PC runs it:
# a 1024x768 monitor with an 800x600 TV to its right, the object moving at a
# redraw frequency of 25 Hz and speed 3 on both windows.
#
#   bench/motion_cpu.sh [-s SECONDS] [-r ROUNDS] [-f HZ] [-v SPEED] [-o SHOT_DIR] RASTERBENCH...
#
# Each program given (say, the build before and after a change) runs in turn on
# its own virtual desktop, round after round, so that the load of a busy machine
# falls on all of them alike. For every run the script prints the program's
# processor time (user + system, from /proc/<pid>/stat) over SECONDS (default 60)
# as a percentage of one core, and the X server's beside it; at the end, the mean
# per program. -f and -v set another redraw frequency (1 to 25) and speed (1 to 3).
# With -o it saves a screenshot of each run's desktop there, to check
# that the page and the settings were reached.
# Needs: Xvfb, xrandr, xdotool (and import for -o).
set -euo pipefail

seconds=60 rounds=1 shots="" hz=25 speed=3
while getopts "s:r:f:v:o:" opt; do
    case $opt in
        s) seconds=$OPTARG ;;
        r) rounds=$OPTARG ;;
        f) hz=$OPTARG ;;
        v) speed=$OPTARG ;;
        o) shots=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || { sed -n '2,17p' "$0" >&2; exit 2; }
for t in Xvfb xrandr xdotool; do
    command -v $t >/dev/null || { echo "motion_cpu: $t is missing" >&2; exit 2; }
done
[ -z "$shots" ] || mkdir -p "$shots"

ticks=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

# Where the controls are, in pixels of the primary screen; the main window
# covers it from (0, 0).
section_motion=(99 604)  # catalogue section "Передача движения"
edit_redraw=(236 672)    # the redraw frequency's edit
edit_speed=(236 732)     # the speed's edit

xpid="" apid="" run_dir=""
cleanup() {
    if [ -n "$apid" ]; then kill "$apid" 2>/dev/null || true; wait "$apid" 2>/dev/null || true; fi
    if [ -n "$xpid" ]; then kill "$xpid" 2>/dev/null || true; wait "$xpid" 2>/dev/null || true; fi
    if [ -n "$run_dir" ]; then rm -rf "$run_dir"; fi
    apid="" xpid="" run_dir=""
}
trap cleanup EXIT

# Runs one program; sets app_pct and x_pct.
app_pct="" x_pct=""
measure() {
    local program=$1 shot=$2
    local d=90
    while [ -e /tmp/.X$d-lock ] || [ -e /tmp/.X11-unix/X$d ]; do d=$((d + 1)); done
    Xvfb :$d -screen 0 1824x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xpid=$!
    export DISPLAY=:$d
    for _ in $(seq 100); do xrandr >/dev/null 2>&1 && break; sleep 0.1; done
    xrandr --setmonitor '*LEFT' 1024/271x768/203+0+0 screen >/dev/null
    xrandr --setmonitor RIGHT 800/212x600/159+1024+0 none >/dev/null
    run_dir=$(mktemp -d)
    chmod 700 "$run_dir"
    # The program reads its fixed-name pictures from the current folder.
    (cd "$(dirname "$program")" && XDG_RUNTIME_DIR=$run_dir exec "$program") >/dev/null 2>&1 &
    apid=$!
    xdotool search --sync --onlyvisible --pid "$apid" >/dev/null
    sleep 2
    xdotool mousemove "${section_motion[@]}" click 1
    sleep 1
    xdotool mousemove "${edit_redraw[@]}" click 1 key ctrl+a type "$hz"
    xdotool mousemove "${edit_speed[@]}" click 1 key ctrl+a type "$speed"
    # Let the page settle before counting.
    sleep 3
    local a0 x0 a1 x1 t0 t1
    t0=$(date +%s.%N) a0=$(cpu_ticks "$apid") x0=$(cpu_ticks "$xpid")
    sleep "$seconds"
    t1=$(date +%s.%N) a1=$(cpu_ticks "$apid") x1=$(cpu_ticks "$xpid")
    if [ -n "$shot" ] && command -v import >/dev/null; then
        import -window root "$shot"
    fi
    cleanup
    local s
    s=$(awk -v t0="$t0" -v t1="$t1" 'BEGIN { print t1 - t0 }')
    app_pct=$(awk -v n=$((a1 - a0)) -v hz="$ticks" -v s="$s" 'BEGIN { printf "%.2f", 100 * n / hz / s }')
    x_pct=$(awk -v n=$((x1 - x0)) -v hz="$ticks" -v s="$s" 'BEGIN { printf "%.2f", 100 * n / hz / s }')
}

declare -A total
for ((round = 1; round <= rounds; ++round)); do
    i=0
    for program in "$@"; do
        i=$((i + 1))
        program=$(realpath "$program")
        shot=""
        [ -z "$shots" ] || shot="$shots/motion_cpu-$round-$i.png"
        measure "$program" "$shot"
        printf 'round %d  %-60s  program %6.2f %%  X server %6.2f %%\n' \
            "$round" "$program" "$app_pct" "$x_pct"
        total[$i]=$(awk -v a="${total[$i]:-0}" -v b="$app_pct" 'BEGIN { print a + b }')
    done
done
i=0
for program in "$@"; do
    i=$((i + 1))
    printf 'mean     %-60s  program %6.2f %% of one core over %d x %d s\n' \
        "$(realpath "$program")" "$(awk -v t="${total[$i]}" -v r="$rounds" 'BEGIN { print t / r }')" \
        "$rounds" "$seconds"
done

#!/usr/bin/env bash
# Processor time of the raster lab on its motion page, the way a lab PC runs it:
# a 1024x768 monitor with an 800x600 TV to its right, the object moving at a
# redraw frequency of 25 Hz and speed 3 on both windows.
#
#   bench/motion_cpu.sh [-s SECONDS] [-r ROUNDS] [-f HZ] [-v SPEED] [-o SHOT_DIR] [-F FLOOR] RASTERBENCH...
#
# Each round runs the floor first (FLOOR, by default build/bench/floor_window
# beside the first program: the labs' two windows with a 100 x 100 square
# moved on each by one 40 ms timer, and nothing else), then each program given
# (say, the build before and after a change), each on its own virtual desktop,
# so that the load of a busy machine falls on all of them alike. For every run
# the script prints the processor time (all threads, from /proc/<pid>/task/*/schedstat)
# over SECONDS (default 60) as a percentage of one core, the X server's beside
# it, and the program's ratio to the floor of the same round; at the end, per
# program, the mean percentage and the median ratio to the floor. -f and -v set
# another redraw frequency (1 to 25) and speed (1 to 3). With -o it saves a
# screenshot of each run's desktop there, to check that the page and the
# settings were reached.
# Needs: Xvfb, xrandr, xdotool (and import for -o).
set -euo pipefail
source "$(dirname "$0")/desktop.sh"

seconds=60 rounds=1 shots="" hz=25 speed=3 floor=""
while getopts "s:r:f:v:o:F:" opt; do
    case $opt in
        s) seconds=$OPTARG ;;
        r) rounds=$OPTARG ;;
        f) hz=$OPTARG ;;
        v) speed=$OPTARG ;;
        o) shots=$OPTARG ;;
        F) floor=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || { sed -n '2,22p' "$0" >&2; exit 2; }
[ -n "$floor" ] || floor=$(dirname "$(realpath "$1")")/../bench/floor_window
[ -x "$floor" ] || { echo "motion_cpu: no floor program at $floor (build the floor_window target)" >&2; exit 2; }
floor=$(realpath "$floor")
for t in Xvfb xrandr xdotool; do
    command -v $t >/dev/null || { echo "motion_cpu: $t is missing" >&2; exit 2; }
done
[ -z "$shots" ] || mkdir -p "$shots"

# Processor time of a process, all its threads, in nanoseconds (the scheduler's
# own count: the clock ticks of /proc/<pid>/stat are too coarse for a program
# that runs a few milliseconds a second).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }

# Where the controls are, in pixels of the primary screen; the main window
# covers it from (0, 0).
section_motion=(99 575)  # catalogue section "Передача движения"
edit_redraw=(236 645)    # the redraw frequency's edit
edit_speed=(236 705)     # the speed's edit

xpid="" apid="" run_dir=""
cleanup() {
    if [ -n "$apid" ]; then stop "$apid"; fi
    if [ -n "$xpid" ]; then stop "$xpid"; fi
    if [ -n "$run_dir" ]; then rm -rf "$run_dir"; fi
    apid="" xpid="" run_dir=""
}
trap cleanup EXIT

# Runs one program; sets app_pct and x_pct.
app_pct="" x_pct=""
measure() {
    local program=$1 shot=$2
    start_desktop
    run_dir=$(mktemp -d)
    chmod 700 "$run_dir"
    # The program reads its fixed-name pictures from the current folder.
    if [ "$program" = "$floor" ]; then
        XDG_RUNTIME_DIR=$run_dir "$program" motion >/dev/null 2>&1 &
        apid=$!
        xdotool search --sync --onlyvisible --pid "$apid" >/dev/null
        sleep 3
    else
        (cd "$(dirname "$program")" && XDG_RUNTIME_DIR=$run_dir exec "$program") >/dev/null 2>&1 &
        apid=$!
        xdotool search --sync --onlyvisible --pid "$apid" >/dev/null
        sleep 2
        xdotool mousemove "${section_motion[@]}" click 1
        sleep 1
        xdotool mousemove "${edit_redraw[@]}" click 1 key ctrl+a type "$hz"
        xdotool mousemove "${edit_speed[@]}" click 1 key ctrl+a type "$speed"
    fi
    # Let the page settle before counting.
    sleep 3
    local a0 x0 a1 x1 t0 t1
    t0=$(date +%s.%N) a0=$(cpu_ns "$apid") x0=$(cpu_ns "$xpid")
    sleep "$seconds"
    t1=$(date +%s.%N) a1=$(cpu_ns "$apid") x1=$(cpu_ns "$xpid")
    if [ -n "$shot" ] && command -v import >/dev/null; then
        import -window root "$shot"
    fi
    cleanup
    local s
    s=$(awk -v t0="$t0" -v t1="$t1" 'BEGIN { print t1 - t0 }')
    app_pct=$(awk -v n=$((a1 - a0)) -v s="$s" 'BEGIN { printf "%.3f", 100 * n / 1e9 / s }')
    x_pct=$(awk -v n=$((x1 - x0)) -v s="$s" 'BEGIN { printf "%.3f", 100 * n / 1e9 / s }')
}

# The median of the numbers given.
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A total ratios
for ((round = 1; round <= rounds; ++round)); do
    shot=""
    [ -z "$shots" ] || shot="$shots/motion_cpu-$round-floor.png"
    measure "$floor" "$shot"
    floor_pct=$app_pct
    printf 'round %d  %-60s  program %6.2f %%  X server %6.2f %%\n' "$round" "floor" "$app_pct" "$x_pct"
    total[0]=$(awk -v a="${total[0]:-0}" -v b="$app_pct" 'BEGIN { print a + b }')
    i=0
    for program in "$@"; do
        i=$((i + 1))
        program=$(realpath "$program")
        shot=""
        [ -z "$shots" ] || shot="$shots/motion_cpu-$round-$i.png"
        measure "$program" "$shot"
        ratio=$(awk -v a="$app_pct" -v f="$floor_pct" 'BEGIN { printf "%.2f", (f > 0 ? a / f : 0) }')
        printf 'round %d  %-60s  program %6.2f %%  X server %6.2f %%  %5.2f x floor\n' \
            "$round" "$program" "$app_pct" "$x_pct" "$ratio"
        total[$i]=$(awk -v a="${total[$i]:-0}" -v b="$app_pct" 'BEGIN { print a + b }')
        ratios[$i]="${ratios[$i]:-} $ratio"
    done
done
printf 'mean     %-60s  program %6.2f %% of one core over %d x %d s\n' \
    "floor" "$(awk -v t="${total[0]}" -v r="$rounds" 'BEGIN { print t / r }')" "$rounds" "$seconds"
i=0
for program in "$@"; do
    i=$((i + 1))
    # shellcheck disable=SC2086
    printf 'mean     %-60s  program %6.2f %% of one core over %d x %d s, median %.2f x floor\n' \
        "$(realpath "$program")" "$(awk -v t="${total[$i]}" -v r="$rounds" 'BEGIN { print t / r }')" \
        "$rounds" "$seconds" "$(median ${ratios[$i]})"
done

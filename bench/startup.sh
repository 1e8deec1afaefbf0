#!/usr/bin/env bash
# Start-up time of the labs against a bare Qt program with the same two windows
# (build/bench/floor_window), on a virtual two-monitor desktop: a 1024x768
# monitor with an 800x600 TV to its right.
#
#   bench/startup.sh [-r RUNS] [-F BARE] [PROGRAM...]
#
# PROGRAMs default to build/rasterbench/rasterbench and build/chromabench/chromabench
# (each started from its own folder, as its pictures are looked up there). Each
# run starts the bare program and then every PROGRAM in turn, so that the load of
# a busy machine falls on all of them alike; RUNS (default 12) such rounds. A
# program started with TVLAB_STARTUP_PROBE set writes when its TV window is first
# exposed and when its main window's first paint is done (and "mark-STEP" lines
# for the steps of the start on the way, for looking closer); the script takes both
# from the moment it started the program, and prints per program the median
# times and the median of the ratios to the bare program of the same round.
# Needs: Xvfb, xrandr.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop.sh"
runs=12 bare=$here/../build/bench/floor_window
while getopts "r:F:" opt; do
    case $opt in
        r) runs=$OPTARG ;;
        F) bare=$OPTARG ;;
        *) sed -n '2,16p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -eq 0 ]; then
    set -- "$here/../build/rasterbench/rasterbench" "$here/../build/chromabench/chromabench"
fi
for t in Xvfb xrandr; do
    command -v $t >/dev/null || { echo "startup: $t is missing" >&2; exit 2; }
done
[ -x "$bare" ] || { echo "startup: no bare program at $bare (build the floor_window target)" >&2; exit 2; }
bare=$(realpath "$bare")
programs=("$bare")
for p in "$@"; do programs+=("$(realpath "$p")"); done

xpid="" apid="" work=""
cleanup() {
    if [ -n "$apid" ]; then stop "$apid"; fi
    if [ -n "$xpid" ]; then stop "$xpid"; fi
    if [ -n "$work" ]; then rm -rf "$work"; fi
    apid="" xpid="" work=""
}
trap cleanup EXIT

start_desktop
work=$(mktemp -d)
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work

# Starts one program and sets tv_ms and paint_ms: from its start to its TV
# window exposed, and to its main window's first paint done.
tv_ms="" paint_ms=""
measure() {
    local program=$1 probe=$work/probe
    rm -f "$probe"
    local t0=$EPOCHREALTIME
    (cd "$(dirname "$program")" && TVLAB_STARTUP_PROBE=$probe exec "$program") >/dev/null 2>&1 &
    apid=$!
    for _ in $(seq 500); do
        grep -q "^tv-mapped " "$probe" 2>/dev/null && grep -q "^main-painted " "$probe" && break
        sleep 0.02
    done
    stop "$apid"
    apid=""
    tv_ms=$(awk -v t0="$t0" '$1 == "tv-mapped" { printf "%.1f", $2 / 1e6 - t0 * 1e3 }' "$probe")
    paint_ms=$(awk -v t0="$t0" '$1 == "main-painted" { printf "%.1f", $2 / 1e6 - t0 * 1e3 }' "$probe")
    [ -n "$tv_ms" ] && [ -n "$paint_ms" ] || { echo "startup: $program wrote no probe times" >&2; exit 1; }
}

# The median of the numbers given.
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A tvs paints tv_ratios paint_ratios
# One start of each before counting: the files and libraries come into the cache.
for program in "${programs[@]}"; do measure "$program"; done
for ((run = 1; run <= runs; ++run)); do
    for i in "${!programs[@]}"; do
        measure "${programs[$i]}"
        tvs[$i]="${tvs[$i]:-} $tv_ms"
        paints[$i]="${paints[$i]:-} $paint_ms"
        if [ "$i" -eq 0 ]; then
            bare_tv=$tv_ms bare_paint=$paint_ms
        else
            tv_ratios[$i]="${tv_ratios[$i]:-} $(awk -v a="$tv_ms" -v b="$bare_tv" 'BEGIN { print a / b }')"
            paint_ratios[$i]="${paint_ratios[$i]:-} $(awk -v a="$paint_ms" -v b="$bare_paint" 'BEGIN { print a / b }')"
        fi
    done
done
# shellcheck disable=SC2086
for i in "${!programs[@]}"; do
    if [ "$i" -eq 0 ]; then
        printf '%-60s  TV window %6.1f ms  main window painted %6.1f ms  (median of %d)\n' \
            "bare: ${programs[$i]}" "$(median ${tvs[$i]})" "$(median ${paints[$i]})" "$runs"
    else
        printf '%-60s  TV window %6.1f ms  %4.2f x bare   main window painted %6.1f ms  %4.2f x bare\n' \
            "${programs[$i]}" "$(median ${tvs[$i]})" "$(median ${tv_ratios[$i]})" \
            "$(median ${paints[$i]})" "$(median ${paint_ratios[$i]})"
    fi
done

#!/usr/bin/env bash
# Instructions from exec to the main window's first paint, each lab against the
# bare program with the same two windows (build/bench/floor_window) showing the
# lab's own Data1.htm in a text browser. Each program runs under callgrind on
# the virtual two-monitor desktop of bench/startup.sh and ends at that paint
# (TVLAB_STARTUP_EXIT); unlike the times of bench/startup.sh, the counts do not
# depend on what else the machine is doing.
#
#   bench/startup_instructions.sh [-F BARE] [PROGRAM...]
#
# PROGRAMs default to build/rasterbench/rasterbench and build/chromabench/chromabench.
# Prints per program the main thread's instructions, all threads' together, and
# the main thread's as a ratio to the bare program's.
# Needs: Xvfb, xrandr, valgrind.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop.sh"
bare=$here/../build/bench/floor_window
while getopts "F:" opt; do
    case $opt in
        F) bare=$OPTARG ;;
        *) sed -n '2,14p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -eq 0 ]; then
    set -- "$here/../build/rasterbench/rasterbench" "$here/../build/chromabench/chromabench"
fi
for t in Xvfb xrandr valgrind; do
    command -v $t >/dev/null || { echo "startup_instructions: $t is missing" >&2; exit 2; }
done
[ -x "$bare" ] || { echo "startup_instructions: no bare program at $bare" >&2; exit 2; }
bare=$(realpath "$bare")

xpid="" work=""
cleanup() {
    if [ -n "$xpid" ]; then stop "$xpid"; fi
    if [ -n "$work" ]; then rm -rf "$work"; fi
    xpid="" work=""
}
trap cleanup EXIT

start_desktop
work=$(mktemp -d)
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config

# counts PROGRAM ARGS...: sets main_ir and all_ir, the instructions of the
# program's main thread and of all its threads up to its first paint.
main_ir="" all_ir=""
counts() {
    local program=$1
    shift
    rm -f "$work"/cg.* "$work/probe"
    (cd "$(dirname "$program")" && TVLAB_STARTUP_PROBE=$work/probe TVLAB_STARTUP_EXIT=1 \
        timeout 300 valgrind --tool=callgrind --separate-threads=yes \
        --callgrind-out-file="$work/cg.%p" "$program" "$@") >/dev/null 2>&1 || true
    grep -q "^main-painted " "$work/probe" 2>/dev/null ||
        { echo "startup_instructions: $program did not reach its first paint" >&2; exit 1; }
    # The program's own files are those of the first process (a child it
    # forks has files of its own); thread 1 is its main thread.
    local pid
    pid=$(ls "$work" | sed -n 's/^cg\.\([0-9]*\)$/\1/p' | sort -n | head -1)
    main_ir=$(awk '/^summary:/ { print $2; exit }' "$work/cg.$pid-01")
    all_ir=$(cat "$work/cg.$pid"-* | awk '/^summary:/ { s += $2 } END { print s }')
}

for program in "$@"; do
    program=$(realpath "$program")
    counts "$bare" page "$(dirname "$program")/Data1.htm"
    floor=$main_ir
    printf '%-60s  main thread %6.1f M  all threads %6.1f M\n' \
        "bare with $(basename "$program")'s page" "$(awk -v v="$main_ir" 'BEGIN { print v / 1e6 }')" \
        "$(awk -v v="$all_ir" 'BEGIN { print v / 1e6 }')"
    counts "$program"
    printf '%-60s  main thread %6.1f M  all threads %6.1f M  %4.2f x bare\n' \
        "$program" "$(awk -v v="$main_ir" 'BEGIN { print v / 1e6 }')" \
        "$(awk -v v="$all_ir" 'BEGIN { print v / 1e6 }')" \
        "$(awk -v a="$main_ir" -v b="$floor" 'BEGIN { print a / b }')"
done

#!/usr/bin/env bash
# What the line scope costs while it follows the motion page at 25 frames a second: the CPU
# time of the raster lab over the same span with the scope hidden and then shown, on a
# virtual two-monitor desktop (the lab PC's monitor and TV).
#
#   bench/scope_cpu.sh [BUILD_DIR] [SECONDS]     (defaults: build, 20)
#
# Needs xvfb, xdotool and the two-screens tool beside the project.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" != "--inner" ]; then
    build=$(cd "${1:-$here/../build}" && pwd)
    seconds=${2:-20}
    exec "$here/../../shared/tools/two-screens" -- "$0" --inner "$build" "$seconds"
fi
build=$2 seconds=$3
cd "$build/rasterbench"
./rasterbench >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
sleep 3
main=$(xdotool search --name "Исследование" | head -1)
xdotool windowfocus "$main"
# The motion section, then 25 redraws a second and the fastest steps, typed into the edits.
xdotool mousemove 100 604 click 1
sleep 1
xdotool mousemove 237 672 click 1 key ctrl+a type 25
xdotool mousemove 237 732 click 1 key ctrl+a type 3
sleep 1

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
measure() {
    local a b
    a=$(ticks)
    sleep "$seconds"
    b=$(ticks)
    echo "scale=2; 100 * ($b - $a) / $hz / $seconds" | bc
}
closed=$(measure)
xdotool windowfocus "$main"
xdotool key F2
sleep 1
# A row in the middle of the picture, which the moving object crosses again and again.
xdotool key --repeat 38 --delay 20 Next
sleep 1
open=$(measure)
echo "motion page at 25 frames/s over ${seconds} s: scope hidden ${closed} %, scope shown ${open} % of one core"
echo "extra for the scope: $(echo "scale=2; $open - $closed" | bc) % of one core"

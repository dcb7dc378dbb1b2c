#!/usr/bin/env bash
# A newcomer's first launch: from a fresh clone of the repository to the first frame the window
# shows, through `make play`, on two cores (taskset), with the Debian packages already installed.
# Under a virtual X display when there is none.
#   bench/first_launch.sh [COMMIT]   (default HEAD of this checkout)
set -euo pipefail
commit=${1:-HEAD}
cores=${DT_CORES:-0,1}
source=$(git rev-parse --show-toplevel)
work=$(mktemp -d)
xvfb_pid="" make_pid=""
cleanup() {
    [[ -n $make_pid ]] && kill -- -"$make_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/virtual_display.sh"
[[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]] && start_virtual_display

echo "load: $(uptime | sed 's/.*load average: //'); $(git -C "$source" rev-parse --short "$commit") on cores $cores"
start=$EPOCHREALTIME
git clone -q --no-checkout "$source" "$work/game"
git -C "$work/game" checkout -q "$commit"
# A process group of its own, so the game and the build stop together at the end.
(cd "$work/game" && export CMAKE_BUILD_PARALLEL_LEVEL=2 &&
    exec setsid taskset -c "$cores" make play JOBS=2 ARGS="--prefs $work/prefs") >"$work/log" 2>&1 &
make_pid=$!
until grep -q "Window: first frame shown" "$work/log"; do
    kill -0 "$make_pid" 2>/dev/null || { echo "first_launch: make play ended without a window:" >&2; tail -20 "$work/log" >&2; exit 1; }
    sleep 0.2
done
end=$EPOCHREALTIME
awk -v a="$start" -v b="$end" -v n="$(grep -c '^\[[0-9]*/' "$work/log" || true)" \
    'BEGIN { printf "fresh clone to first window: %.0f s (%d build steps)\n", b - a, n }'

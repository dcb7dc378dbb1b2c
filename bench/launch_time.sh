#!/usr/bin/env bash
# Launch to first picture: from process start to the first presented frame of the screen the game
# starts in, with a window (under a virtual X display when there is none; Xvfb is installed for it
# as a benchmark-only package) and headless (the whole `--screenshot` process, PNG written).
#   bench/launch_time.sh [RUNS]   (default 7; build/release/dicetable must be built)
set -euo pipefail
game=${DT_GAME:-build/release/dicetable}
runs=${1:-7}
[[ -x $game ]] || { echo "launch_time: $game is not built (cmake --build --preset release)" >&2; exit 1; }
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

milliseconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) * 1000 }'; }
summary() { tr ' ' '\n' | sort -n | awk '{ v[NR] = $1 } END { printf "min %.1f ms, median %.1f ms, max %.1f ms", v[1], v[int((NR + 1) / 2)], v[NR] }'; }

# A window needs a display: a virtual one when the session has none.
source "$(dirname "$0")/virtual_display.sh"

first_window_frame() {
    local start end line
    start=$EPOCHREALTIME
    coproc GAME { exec "$game" --prefs "$work/prefs" 2>&1; }
    local pid=$GAME_PID
    local shown=""
    # A game that fails at start shows its error in a box and never logs the frame: give up.
    while IFS= read -r -t 20 -u "${GAME[0]}" line; do
        [[ $line == *"Window: first frame shown"* ]] && shown=yes && break
    done
    if [[ -z $shown ]]; then
        kill "$pid" 2>/dev/null || true
        echo "launch_time: the window showed no frame within 20 s" >&2
        exit 1
    fi
    end=$EPOCHREALTIME
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    milliseconds "$start" "$end"
}

headless_screenshot() {
    local start end
    start=$EPOCHREALTIME
    "$game" --screenshot "$work/first.png" --frames 1 >/dev/null
    end=$EPOCHREALTIME
    milliseconds "$start" "$end"
}

echo "load: $(uptime | sed 's/.*load average: //'); $runs runs each"
if [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
    start_virtual_display
    echo "window: on the virtual display $DISPLAY"
fi
first_window_frame >/dev/null  # the first run warms the file cache
window=() headless=()
for _ in $(seq "$runs"); do
    window+=("$(first_window_frame)")
    headless+=("$(headless_screenshot)")
done
echo "window, process start to first frame shown: $(echo "${window[*]}" | summary)"
echo "headless, whole --screenshot process:        $(echo "${headless[*]}" | summary)"

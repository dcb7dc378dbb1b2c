#!/usr/bin/env bash
# What the window costs while nobody touches it: each state below is held for SECONDS (default 20)
# under a virtual X display with a window manager (so the window can be minimised), and the game's
# share of one core (user and system time from /proc over the hold), its largest resident set seen
# (sampled every second) and the frames it presents a second (counted with strace on the main
# thread afterwards: each present is one writev of the picture to the X server) are printed.
#   bench/idle_cpu.sh [SECONDS] [STATE...]   states: menu turn cpus pause minimised gameover
#   DT_GAME=path/to/dicetable bench/idle_cpu.sh   (another build; its own scene files are used)
set -euo pipefail
game=${DT_GAME:-build/release/dicetable}
seconds=${1:-20}
shift || true
states=("$@")
((${#states[@]})) || states=(menu turn cpus pause minimised gameover)
[[ -x $game ]] || { echo "idle_cpu: $game is not built (cmake --build --preset release)" >&2; exit 1; }
scenes=$(cd "$(dirname "$game")/../.." && pwd)/assets/scenes
[[ -d $scenes ]] || { echo "idle_cpu: no scene folder at $scenes" >&2; exit 1; }

for tool in Xvfb xdotool openbox strace; do
    command -v "$tool" >/dev/null || DT_EXTRA_PACKAGES="xvfb xdotool openbox strace" bash scripts/deps.sh
done

work=$(mktemp -d)
xvfb_pid="" wm_pid="" game_pid=""
cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
    [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/virtual_display.sh"
start_virtual_display
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

# The game-over dialog as it stands over a match: the game scene with the dialog switched on from
# the start, over the first seat's dice waiting for a tap.
mkdir -p "$work/gameover-scenes"
cp "$scenes"/*.json "$work/gameover-scenes/"
jq '(.. | objects | select(.name? == "GameOverDialogue")) .active = true' "$scenes/3-game.json" \
    >"$work/gameover-scenes/3-game.json"

people=red=user,blue=user,yellow=user,green=user
cpus=red=cpu,blue=cpu,yellow=cpu,green=cpu

start_game() {
    "$game" --prefs "$work/prefs" "$@" >"$work/log" 2>&1 &
    game_pid=$!
    for _ in $(seq 300); do
        grep -q "Window: first frame shown" "$work/log" && return
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "idle_cpu: the window showed no frame within 30 s:" >&2
    tail -5 "$work/log" >&2
    exit 1
}

stop_game() {
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
}

game_window() { xdotool search --sync --pid "$game_pid" --name "Dice Table" | head -1; }

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
rss_mb() { awk '/^VmRSS/ { printf "%.0f", $2 / 1024 }' "/proc/$game_pid/status"; }

measure() {
    local state=$1 hz ticks0 ticks1 start end rss peak=0 writes
    hz=$(getconf CLK_TCK)
    ticks0=$(cpu_ticks)
    start=$EPOCHREALTIME
    for _ in $(seq "$seconds"); do
        sleep 1
        rss=$(rss_mb)
        ((rss > peak)) && peak=$rss
    done
    ticks1=$(cpu_ticks)
    end=$EPOCHREALTIME
    # The main thread only (strace -p without -f): the sound and picture threads write no frames.
    timeout 5 strace -e trace=writev -o "$work/strace" -p "$game_pid" 2>/dev/null || true
    writes=$(grep -c '^writev' "$work/strace" || true)
    awk -v s="$state" -v t0="$ticks0" -v t1="$ticks1" -v hz="$hz" -v a="$start" -v b="$end" \
        -v rss="$peak" -v w="$writes" \
        'BEGIN { printf "%-10s %6.2f %% of one core   RSS %4d MB   %5.1f presents/s\n", s, (t1 - t0) / hz / (b - a) * 100, rss, w / 5 }'
}

hold() {
    local state=$1
    case $state in
        menu) start_game --scene 1 && sleep 3 ;;
        turn) start_game --scene 3 --seats "$people" && sleep 3 ;;
        cpus) start_game --scene 3 --seats "$cpus" && sleep 3 ;;
        pause)
            start_game --scene 3 --seats "$people" && sleep 3
            xdotool windowactivate --sync "$(game_window)" key Escape
            sleep 2
            ;;
        minimised)
            start_game --scene 3 --seats "$people" && sleep 3
            xdotool windowminimize --sync "$(game_window)"
            sleep 2
            ;;
        gameover) start_game --scenes "$work/gameover-scenes" --scene 3 --seats "$people" && sleep 3 ;;
        *) echo "idle_cpu: no state '$state' (menu turn cpus pause minimised gameover)" >&2; exit 1 ;;
    esac
    measure "$state"
    stop_game
}

echo "load: $(uptime | sed 's/.*load average: //'); $game; each state held $seconds s"
for state in "${states[@]}"; do hold "$state"; done

#!/usr/bin/env bash
# Win rates of the CPU strengths against each other, played in the rules core (docs/cpu.md): one
# seat of the stronger kind against the others, four seats and two. The measured seat takes each
# colour in turn (four seats: a quarter of the matches each; two seats: Blue and Green, half each),
# on the same seeds, so no colour's place at the table leans the figure. Each rate comes with its
# 95 % interval (Wilson).
#   bench/cpu_strength.sh [MATCHES] [JOBS]   (defaults 100000 and 4; build/release/dicetable built)
set -euo pipefail
game=${DT_GAME:-build/release/dicetable}
matches=${1:-100000}
jobs=${2:-4}
[[ -x $game ]] || { echo "cpu_strength: $game is not built (cmake --build --preset release)" >&2; exit 1; }

# wins_of SEATS COLOUR N: matches of N won by COLOUR (Red, Blue, Yellow, Green) with those seats.
wins_of() {
    local out
    out=$("$game" --simulate "$3" --seed 1 --core --jobs "$jobs" --seats "$1")
    grep -q '^total: [0-9]* matches, 0 violations' <<<"$out" || { echo "cpu_strength: violations: $out" >&2; exit 1; }
    grep '^wins:' <<<"$out" | awk -v c="$2" '{ for (i = 2; i < NF; i += 2) if ($i == c) print $(i + 1) }'
}

# seats_with ONE OTHERS COLOUR SEATED: a seat list of the SEATED colours where COLOUR plays ONE and
# the others OTHERS; the colours not seated are empty.
seats_with() {
    local list="" colour
    for colour in red blue yellow green; do
        if [[ " $4 " != *" $colour "* ]]; then list+="$colour=none,"
        elif [[ $colour == "$3" ]]; then list+="$colour=cpu:$1,"
        else list+="$colour=cpu:$2,"; fi
    done
    echo "${list%,}"
}

row() {  # row LABEL ONE OTHERS "SEATED COLOURS"
    local won=0 played=0 colour share
    local -a seated=($4)
    share=$((matches / ${#seated[@]}))
    for colour in "${seated[@]}"; do
        won=$((won + $(wins_of "$(seats_with "$2" "$3" "$colour" "$4")" "${colour^}" "$share")))
        played=$((played + share))
    done
    awk -v l="$1" -v w="$won" -v n="$played" -v k="${#seated[@]}" 'BEGIN {
        z = 1.959964; p = w / n; d = 1 + z * z / n
        c = (p + z * z / (2 * n)) / d; h = z * sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / d
        printf "| %s | %d | %d | %.1f %% | %.1f … %.1f %% | %.0f %% |\n", l, n, w, 100 * p, 100 * (c - h), 100 * (c + h), 100 / k }'
}

echo "load: $(uptime | sed 's/.*load average: //'); $matches matches a row, seeds from 1"
echo "| match | matches | won | win rate | 95 % interval | equal share |"
echo "|---|---|---|---|---|---|"
row "one Hard against three Normal" hard normal "red blue yellow green"
row "one Normal against three Easy" normal easy "red blue yellow green"
row "one Hard against three Easy" hard easy "red blue yellow green"
row "Hard against Normal, two seats" hard normal "blue green"
row "Normal against Easy, two seats" normal easy "blue green"
row "Hard against Easy, two seats" hard easy "blue green"

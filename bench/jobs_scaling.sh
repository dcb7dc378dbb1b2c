#!/usr/bin/env bash
# Matches per second of `dicetable --simulate` over J worker processes, whole process timed (worker
# start and scene load included), for J = 1, 2, 4, 8 and the core count. The machine's load comes
# first, and the CPU seconds of each run beside its wall time: when the CPU seconds stay flat while
# the wall time stops falling, the other work on the machine holds the cores, not the run.
#   bench/jobs_scaling.sh [MATCHES]   (default 4000; build/release/dicetable must be built)
set -euo pipefail
game=${DT_GAME:-build/release/dicetable}
matches=${1:-4000}
[[ -x $game ]] || { echo "jobs_scaling: $game is not built (cmake --build --preset release)" >&2; exit 1; }
cores=$(nproc)
echo "load: $(uptime | sed 's/.*load average: //') on $cores cores; $matches matches from seed 1"
printf '%5s %8s %8s %11s %9s\n' jobs "wall s" "cpu s" matches/s speed-up
output=$(mktemp)
trap 'rm -f "$output"' EXIT
TIMEFORMAT='%R %U %S'
base=""
for jobs in 1 2 4 8 "$cores"; do
    timing=$({ time "$game" --simulate "$matches" --seed 1 --jobs "$jobs" >"$output"; } 2>&1)
    total=$(grep "^total:" "$output")
    [[ $total == "total: $matches matches, 0 violations"* ]] || { echo "jobs_scaling: unexpected totals: $total" >&2; exit 1; }
    read -r wall user system <<<"$timing"
    base=${base:-$wall}
    awk -v j="$jobs" -v w="$wall" -v u="$user" -v s="$system" -v n="$matches" -v b="$base" \
        'BEGIN { printf "%5d %8.3f %8.2f %11.0f %9.2f\n", j, w, u + s, n / w, b / w }'
done

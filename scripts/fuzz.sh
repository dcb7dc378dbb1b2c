#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset: clang with the address and undefined-behaviour
# sanitizers) and runs each for a time budget, all four side by side, one process each.
#   FUZZ_SECONDS=60     seconds per target (default 60)
#   FUZZ_TARGETS="a b"  which targets (default: drive scene prefs svg)
#   FUZZ_RESTART=1      go on after a crash until the budget is spent (default: stop at the first)
# Seeds come from the game's own files (and the reproducers) each run; what the fuzzers add is kept
# in build/fuzz/corpus/.
# Crashing inputs land in build/fuzz/findings/<target>/, the logs in build/fuzz/logs/, and a table of
# executions, coverage and crashes per target in build/fuzz/report.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
read -r -a targets <<<"${FUZZ_TARGETS:-drive scene prefs svg}"
restart=${FUZZ_RESTART:-0}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "fuzz: FUZZ_SECONDS must be a whole number of seconds, got '$seconds'" >&2; exit 2; }

DT_EXTRA_PACKAGES="clang libclang-rt-14-dev" bash scripts/deps.sh
[[ -f build/fuzz/build.ninja ]] || cmake --preset fuzz
CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4} cmake --build --preset fuzz

out=build/fuzz
# Seeds and findings belong to one run (keep a finding by copying it out); the corpus grows on.
rm -rf "$out/seeds" "$out/findings"
mkdir -p "$out/seeds" "$out/corpus" "$out/findings" "$out/logs"

# copy_seeds TARGET FILE...: the files, flattened into the target's seed folder.
copy_seeds() {
    local target=$1
    shift
    mkdir -p "$out/seeds/$target"
    local file
    for file in "$@"; do cp "$file" "$out/seeds/$target/$(echo "$file" | tr / _)"; done
}
shopt -s nullglob globstar
# A scenario without its expected answers, comments and start-up options: the commands alone.
mkdir -p "$out/seeds/drive"
for scenario in tests/scenarios/*.drive; do
    grep -v -e '^>' -e '^#' -e '^@' -e '^[[:space:]]*$' "$scenario" >"$out/seeds/drive/$(basename "$scenario")" || true
done
copy_seeds drive fuzz/seeds/drive/* tests/fixtures/fuzz/drive/*
copy_seeds scene assets/scenes/*.json tests/fixtures/*.json tests/fixtures/*/[0-9]*-*.json tests/fixtures/fuzz/scene/*
copy_seeds prefs fuzz/seeds/prefs/* tests/fixtures/fuzz/prefs/*
copy_seeds svg assets/sprites/**/*.svg tests/fixtures/**/*.svg

# Scratch files of the targets go to memory when there is a RAM disk.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# The libFuzzer dictionary of a target: the drive protocol's words, SVG's, or JSON's for the data files.
dictionary_of() {
    case $1 in
        drive | svg) echo "fuzz/$1.dict" ;;
        *) echo fuzz/json.dict ;;
    esac
}

# fuzz_one TARGET: runs it for the budget; with FUZZ_RESTART=1 starts again after each crash.
fuzz_one() {
    local target=$1 log="$out/logs/$1.log" start=$SECONDS left
    mkdir -p "$out/corpus/$target" "$out/findings/$target"
    : >"$log"
    while :; do
        left=$((seconds - (SECONDS - start)))
        ((left > 0)) || break
        if "$out/${target}_fuzz" "$out/corpus/$target" "$out/seeds/$target" -dict="$(dictionary_of "$target")" \
            -max_total_time="$left" -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="$out/findings/$target/" >>"$log" 2>&1; then
            break
        fi
        [[ $restart == 1 ]] || break
    done
}

echo "fuzz: running ${targets[*]} for $seconds s each (logs in $out/logs/)"
pids=()
for target in "${targets[@]}"; do
    [[ -x $out/${target}_fuzz ]] || { echo "fuzz: no target $target" >&2; exit 2; }
    fuzz_one "$target" &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

# One line per target: runs summed over restarts, coverage of the last run, findings.
report="$out/report.txt"
{
    printf '%-6s %12s %8s %8s %8s %8s\n' target executions cov ft corpus crashes
    for target in "${targets[@]}"; do
        log="$out/logs/$target.log"
        runs=$(grep -o '^stat::number_of_executed_units: [0-9]*' "$log" | awk '{s += $2} END {print s + 0}' || true)
        # A run cut short while still loading its corpus prints no status line: "-" then.
        last=$(grep -E "^#[0-9]+.*cov: " "$log" | tail -1 || true)
        cov=$(grep -o 'cov: [0-9]*' <<<"$last" | awk '{print $2}' || true)
        ft=$(grep -o 'ft: [0-9]*' <<<"$last" | awk '{print $2}' || true)
        corp=$(grep -o 'corp: [0-9]*' <<<"$last" | awk '{print $2}' || true)
        crashes=$(find "$out/findings/$target" -type f | wc -l)
        printf '%-6s %12s %8s %8s %8s %8s\n' "$target" "$runs" "${cov:--}" "${ft:--}" "${corp:--}" "$crashes"
    done
} | tee "$report"
if grep -qE ' [1-9][0-9]*$' "$report"; then
    echo "fuzz: crashing inputs are in $out/findings/; replay one with $out/<target>_fuzz FILE" >&2
    exit 1
fi

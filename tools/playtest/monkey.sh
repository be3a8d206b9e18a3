#!/usr/bin/env bash
# The long random run: many seeds, each a stretch of the monkey from launch, then the bot must still win a level from
# wherever the monkey left the game. Seeds run in parallel, each in its own playtest process and data folder; every
# trace, standard error and scenario is kept in the output folder. A run fails on a non-zero exit, which is also what
# a sanitizer report gives in the sanitized builds.
#
#   tools/playtest/monkey.sh [--playtest BIN] [--hours H] [--stretch SECONDS] [--jobs N] [--first-seed S] [--out DIR]
#
# Defaults: the asan build's playtest, 24 game hours, 900-second stretches, 4 jobs, seeds from 1, build/monkey-runs.
# The game hours are counted from the traces (monkey and bot alike); seeds are added until the stretches alone make
# the hours. Ends with one summary line; exits 1 when any seed failed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

playtest=build/asan/bin/playtest
hours=24
stretch=900
jobs=4
first=1
out=build/monkey-runs
while (($#)); do
    case "$1" in
        --playtest) playtest="$2"; shift 2 ;;
        --hours) hours="$2"; shift 2 ;;
        --stretch) stretch="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        --first-seed) first="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
        *) echo "monkey.sh: unknown argument '$1' (see --help)" >&2; exit 2 ;;
    esac
done
[[ -x "$playtest" ]] || { echo "monkey.sh: no playtest at '$playtest'; build it first" >&2; exit 2; }
seeds=$(awk -v h="$hours" -v s="$stretch" 'BEGIN { n = int(h * 3600 / s); if (n * s < h * 3600) n++; print n }')
last=$((first + seeds - 1))
mkdir -p "$out"

export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export PLAYTEST="$playtest" STRETCH="$stretch" OUT="$out"

# One seed: the scenario, the run, and a line "seed exit game-seconds wall-seconds" for the summary.
run_seed() {
    local seed="$1" scenario="$OUT/seed-$1.json"
    printf '{"seed": %d, "steps": [{"monkey": %s}, {"campaign": 1}]}\n' "$seed" "$STRETCH" >"$scenario"
    local status=0
    "$PLAYTEST" "$scenario" >"$OUT/seed-$seed.trace" 2>"$OUT/seed-$seed.err" || status=$?
    local end
    end=$(tail -n 1 "$OUT/seed-$seed.trace" 2>/dev/null || true)
    local t wall
    t=$(jq -r 'select(.kind == "end") | .t' <<<"$end" 2>/dev/null || true)
    wall=$(jq -r 'select(.kind == "end") | .wall_seconds' <<<"$end" 2>/dev/null || true)
    echo "$seed $status ${t:-0} ${wall:-0}" >"$OUT/seed-$seed.result"
    if ((status != 0)); then
        echo "seed $seed: exit $status: $(tail -n 3 "$OUT/seed-$seed.err" | tr '\n' ' ' | cut -c1-400)"
    else
        echo "seed $seed: ok, $(printf '%.0f' "${t:-0}") game seconds"
    fi
}
export -f run_seed

echo "monkey.sh: seeds $first to $last, $stretch s of monkey each, $jobs at a time, into $out"
started=$(date +%s)
seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c 'run_seed {}'
wall=$(($(date +%s) - started))

cat "$out"/seed-*.result | awk -v first="$first" -v last="$last" -v wall="$wall" '
    $1 >= first && $1 <= last { n++; game += $3; if ($2 != 0) { bad++; failed = failed " " $1 } }
    END {
        printf "monkey.sh: %d seeds, %.2f game hours, %d s wall, %d failed%s\n", n, game / 3600, wall, bad,
               bad ? ":" failed : ""
        exit bad ? 1 : 0
    }'

#!/usr/bin/env bash
# Runs the fuzz programs of build/fuzz/bin (cmake --preset fuzz && cmake --build --preset fuzz).
#   fuzz/run.sh short [target...]         each over its seed corpus, then 2000 seeded mutations (what test.sh runs)
#   fuzz/run.sh long SECONDS [target...]  each for SECONDS (600 for the full check), keeping what it finds
# Targets: prefs profile remote_cache remote_values stage_data raw_texture (all when none is named). New inputs
# worth keeping go to build/fuzz/work/<target>; a crash, hang or huge allocation leaves its input in
# build/fuzz/findings/ and makes the script exit non-zero.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mode="${1:-short}"
shift || true
seconds=0
if [[ "$mode" == long ]]; then
    seconds="${1:?fuzz/run.sh long needs a number of seconds}"
    shift
elif [[ "$mode" != short ]]; then
    echo "usage: fuzz/run.sh short [target...] | fuzz/run.sh long SECONDS [target...]" >&2
    exit 2
fi
targets=("$@")
((${#targets[@]})) || targets=(prefs profile remote_cache remote_values stage_data raw_texture)

export NL_ASSETS="${NL_ASSETS:-$PWD/assets}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# A hang is an input that takes 10 s; a huge allocation is one of 512 MB, or 2 GB in all.
limits=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 -max_len=16384 -print_final_stats=1)
findings="$PWD/build/fuzz/findings"
mkdir -p "$findings"
export NL_FUZZ_FINDINGS="$findings"
failed=()
for target in "${targets[@]}"; do
    program="build/fuzz/bin/fuzz_$target"
    corpus="fuzz/corpus/$target"
    if [[ ! -x "$program" ]]; then
        echo "fuzz/run.sh: $program is not built" >&2
        failed+=("$target")
        continue
    fi
    log="build/fuzz/$target.log"
    if [[ "$mode" == short ]]; then
        work="$(mktemp -d)"
        args=(-runs=2000 -seed=1)
    else
        work="build/fuzz/work/$target"
        mkdir -p "$work"
        args=(-max_total_time="$seconds")
    fi
    echo "==> fuzz_$target ($mode)"
    start=$SECONDS
    "$program" "$work" "$corpus" "${limits[@]}" "${args[@]}" -artifact_prefix="$findings/$target-" >"$log" 2>&1
    status=$?
    [[ "$mode" == short ]] && rm -rf "$work"
    grep -E "^(#[0-9]+.*(DONE|pulse)|stat::number_of_executed_units|stat::peak_rss_mb)" "$log" | tail -3
    if ((status != 0)); then
        echo "fuzz_$target FAILED after $((SECONDS - start)) s (exit $status); the log is $log:"
        grep -E "ERROR|==FileGuard==|SUMMARY|Test unit written" "$log" | head -8
        failed+=("$target")
    else
        echo "fuzz_$target passed in $((SECONDS - start)) s"
    fi
done
if ((${#failed[@]})); then
    echo "fuzz/run.sh: FAILED: ${failed[*]}"
    exit 1
fi
echo "fuzz/run.sh: all passed: ${targets[*]}"

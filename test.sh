#!/usr/bin/env bash
# Checks everything CI checks: formatting, the layer rule, every test under AddressSanitizer and UBSan, the
# threaded tests under ThreadSanitizer, and a short seeded fuzzing of every input the game parses. Needs no display,
# sound device or network. Exits non-zero when anything failed, ending with one line that names what.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

# No window and no sound in tests, wherever they run. OpenAL gets its silent back end for the same reason.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

failed=()
passed=()
step() { echo; echo "==> $*"; }
joined() { local IFS=,; local text="$*"; echo "${text//,/, }"; }

source tools/install_packages.sh
nl_install_packages || { echo "test.sh: FAILED: installing packages"; exit 1; }

step "Formatting (clang-format-19)"
mapfile -d '' sources < <(find src tests tools fuzz -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) \
    -print0 2>/dev/null | sort -z)
if ((${#sources[@]} == 0)); then
    echo "no sources to check"
elif clang-format-19 --dry-run -Werror "${sources[@]}"; then
    echo "${#sources[@]} files are formatted"
    passed+=(format)
else
    echo "Reformat with: clang-format-19 -i <file>"
    failed+=(format)
fi

step "Layer rule (tools/check_layers.sh)"
if tools/check_layers.sh; then passed+=(layers); else failed+=(layers); fi

# build_and_test PRESET WHAT [CTEST ARGS...]: configure, build everything, then run the preset's tests.
# When the filter matches nothing, ctest says "No tests were found!!!" and still exits 0, unless told
# --no-tests=error. That is right for the threaded tests, which may not exist yet, and wrong for the whole suite,
# where an empty run means test discovery broke.
build_and_test() {
    local preset="$1" what="$2"
    shift 2
    step "Configuring and building the $preset preset"
    if ! cmake --preset "$preset" --log-level=WARNING >/dev/null || ! cmake --build --preset "$preset"; then
        failed+=("$preset build")
        return
    fi
    step "Running $what (ctest --preset $preset)"
    local log="build/$preset/ctest.log" status=0
    ctest --preset "$preset" "$@" 2>&1 | tee "$log" || status=$?
    if ((status != 0)); then
        failed+=("$preset tests")
    elif grep -q "^No tests were found" "$log"; then
        echo "No tests matched the $preset preset's filter yet; nothing ran under it."
        passed+=("$preset tests (none yet)")
    else
        passed+=("$preset tests")
    fi
}

build_and_test asan "all tests under AddressSanitizer and UBSan" --no-tests=error
build_and_test tsan "the threaded tests (suites named Threaded...) under ThreadSanitizer"

# The files and remote values the game reads, each fuzzed over its seeds and 2000 seeded mutations. The long form,
# ten minutes a target: fuzz/run.sh long 600.
step "Configuring and building the fuzz preset"
if cmake --preset fuzz --log-level=WARNING >/dev/null && cmake --build --preset fuzz; then
    step "Fuzzing each input briefly (fuzz/run.sh short)"
    if fuzz/run.sh short; then passed+=(fuzz); else failed+=(fuzz); fi
else
    failed+=("fuzz build")
fi

echo
if ((${#failed[@]})); then
    echo "test.sh: FAILED: $(joined "${failed[@]}")"
    exit 1
fi
echo "test.sh: all passed: $(joined "${passed[@]}")"

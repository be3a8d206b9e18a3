#!/usr/bin/env bash
# Builds the game and starts it: ./play.sh [game options]
#   ./play.sh --build-only   builds the game and its tools into build/release/bin/ and stops
# Without a display it plays the tour scenario headless instead and says where its screenshots are.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

build_only=0
game_args=()
for arg in "$@"; do
    if [[ "$arg" == "--build-only" ]]; then build_only=1; else game_args+=("$arg"); fi
done

bin=build/release/bin
# The tools that ship beside the game; those not written yet are skipped.
tools=(playtest bench)

source tools/install_packages.sh
nl_install_packages

echo "==> Configuring (release preset)"
cmake --preset release --log-level=WARNING >/dev/null

targets=(nightlatch)
known="$(cmake --build --preset release --target help)"
for tool in "${tools[@]}"; do
    if grep -q "^$tool:" <<<"$known"; then targets+=("$tool"); fi
done
echo "==> Building ${targets[*]} into $bin/"
cmake --build --preset release --target "${targets[@]}"

if ((build_only)); then
    echo "==> Built ${targets[*]} in $bin/"
    exit 0
fi

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "==> No display (neither DISPLAY nor WAYLAND_DISPLAY is set): playing the tour headless instead of the game"
    ((${#game_args[@]})) && echo "    (the game options '${game_args[*]}' are not used for the tour)"
    scenario=assets/scenarios/tour.json
    if [[ " ${targets[*]} " != *" playtest "* ]]; then
        echo "Cannot play headless: this tree has no playtest tool yet, so $bin/playtest was not built." >&2
        exit 1
    fi
    if [[ ! -f "$scenario" ]]; then
        echo "Cannot play headless: the scenario $scenario is missing." >&2
        exit 1
    fi
    out=build/release/tour
    rm -rf "$out"
    mkdir -p "$out"
    echo "==> Running $bin/playtest $scenario --out $out"
    status=0
    "$bin/playtest" "$scenario" --out "$out" || status=$?
    echo "==> Screenshots are in $(pwd)/$out/"
    exit "$status"
fi

echo "==> Starting $bin/nightlatch ${game_args[*]}"
exec "$bin/nightlatch" "${game_args[@]}"

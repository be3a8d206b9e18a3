#!/usr/bin/env bash
# Contact sheets of the game's screens at three shapes, and the README's strip.
#   tools/sheets/screens.sh [--bin DIR] [--out DIR] [--strip FILE] [--no-play]
# Plays every scenario of assets/scenarios/ and assets/scenarios/sheets/ (but the Sandbox room's) with playtest at 3:4 (600 x 800), 9:16 (540 x 960) and 9:21
# (450 x 1050), then lays each shape's screenshots out on one sheet, labelled by file name:
# OUT/screens_3x4.png, OUT/screens_9x16.png, OUT/screens_9x21.png. With --strip, also writes a one-row strip of
# the 9:16 screenshots named in assets/scenarios/sheets/strip.txt (in that order) to FILE.
# --no-play lays the sheets and the strip out again from the screenshots of the last run in OUT.
# Needs playtest (built by ./play.sh --build-only into build/release/bin) and ImageMagick's montage.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

bin=build/release/bin
out=build/sheets
strip=""
play=1
while (($#)); do
    case "$1" in
        --bin) bin="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        --strip) strip="$2"; shift 2 ;;
        --no-play) play=0; shift ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
playtest="$bin/playtest"
((play == 0)) || [[ -x "$playtest" ]] || { echo "no $playtest: build it first (./play.sh --build-only)" >&2; exit 1; }
command -v montage >/dev/null || { echo "ImageMagick's montage is missing (tools/packages.txt lists it)" >&2; exit 1; }

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
shapes=("3x4 600 800" "9x16 540 960" "9x21 450 1050")
status=0
for shape in "${shapes[@]}"; do
    read -r name width height <<<"$shape"
    shots="$out/$name"
    if ((play)); then rm -rf "$shots"; fi
    mkdir -p "$shots/scenarios"
    for scenario in assets/scenarios/*.json assets/scenarios/sheets/*.json; do
        ((play)) || break
        base="$(basename "$scenario" .json)"
        [[ "$base" == sandbox ]] && continue
        # The same scenario at this shape: only its "screen" member changes.
        python3 - "$scenario" "$shots/scenarios/$base.json" "$width" "$height" <<'PY'
import json, sys
source, target, width, height = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
scenario = json.load(open(source))
scenario["screen"] = [width, height]
json.dump(scenario, open(target, "w"), indent=1)
PY
        mkdir -p "$shots/$base"
        echo "==> $name: $base"
        if ! "$playtest" "$shots/scenarios/$base.json" --out "$shots/$base" >"$shots/$base.trace" 2>"$shots/$base.err"; then
            echo "    did not finish: see $shots/$base.err" >&2
            tail -n 3 "$shots/$base.err" >&2
            status=1
        fi
    done
    mapfile -t pictures < <(find "$shots" -mindepth 2 -name '*.png' | sort)
    if ((${#pictures[@]})); then
        montage -label '%t' "${pictures[@]}" -background '#202028' -fill '#f0f0f0' -pointsize 14 \
            -tile 6x -geometry "$((width / 2))x$((height / 2))+6+6" "$out/screens_$name.png"
        echo "==> $out/screens_$name.png (${#pictures[@]} screens)"
    fi
done

if [[ -n "$strip" ]]; then
    pictures=()
    while read -r line; do
        [[ -z "$line" || "$line" == \#* ]] && continue
        pictures+=("$out/9x16/$line")
    done <assets/scenarios/sheets/strip.txt
    montage "${pictures[@]}" -tile "${#pictures[@]}x1" -geometry 180x320+4+0 -background '#0a0620' \
        -depth 8 -colors 256 -strip "$strip"
    echo "==> $strip"
fi
exit "$status"

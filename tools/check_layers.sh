#!/usr/bin/env bash
# Refuses an include that points up the layer order. A file in src/<layer>/ (and its tests in tests/<layer>/) may
# include project headers only as "<same or lower layer>/...", written relative to src/. tests/scenarios and tools/
# may include anything. Prints file:line for each offence and exits 1; exits 0 when there is none.
# Plain bash, grep and awk on purpose: it runs before anything else is installed.
set -euo pipefail

here="${BASH_SOURCE[0]}"
if [[ "$here" == */* ]]; then here="${here%/*}"; else here=.; fi
cd "$here/.."

# Lowest first. Keep in step with src/CMakeLists.txt.
layers="engine sdk foundation analytics presentation ads/core ads/networks gameplay stage level meta app"

dirs=()
for d in src tests; do [[ -d "$d" ]] && dirs+=("$d"); done
((${#dirs[@]})) || exit 0

# file:line:text for every quoted include (angle brackets are system and library headers).
{ grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${dirs[@]}" || true; } |
    awk -v layers="$layers" '
    BEGIN {
        n = split(layers, names, " ")
        for (i = 1; i <= n; i++) rank[names[i]] = i
        bad = 0
    }
    # The layer a path starting with a layer folder belongs to, or "" when it does not start with one.
    function layer_of(path,    parts, k) {
        k = split(path, parts, "/")
        if (parts[1] == "ads") return (k > 2 && (("ads/" parts[2]) in rank)) ? "ads/" parts[2] : "ads"
        return (k > 1 && (parts[1] in rank)) ? parts[1] : ""
    }
    function report(msg) { print where ": " msg; bad = 1 }
    {
        # grep -n gives file:line:text; file names have no colon here.
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2)
        line = rest; sub(/:.*/, "", line)
        text = substr(rest, length(line) + 2)
        inc = text; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
        where = file ":" line

        top = file; sub(/\/.*/, "", top)
        inner = substr(file, length(top) + 2)
        if (top == "tests" && inner ~ /^scenarios\//) next
        mine = layer_of(inner)
        if (mine == "" || mine == "ads") {
            if (top == "src") report("file is not inside a layer folder: " (inner ~ /^ads\// ? "src/ads/ holds only core/ and networks/" : "src/" inner))
            next  # tests/ folders that are not a layer (shared helpers) are not checked
        }
        if (inc ~ /(^|\/)\.\.(\/|$)/) { report("\"" inc "\" climbs with ..; write includes relative to src/"); next }
        theirs = layer_of(inc)
        if (theirs == "ads") { report("\"" inc "\" is in no layer (src/ads/ holds only core/ and networks/)"); next }
        if (theirs == "") {
            # A test may include its own helpers from tests/; a source file has only layer paths to include.
            if (top == "src") report("\"" inc "\" is not written as <layer>/... relative to src/")
            next
        }
        if (rank[theirs] > rank[mine]) report(mine " includes \"" inc "\" from the higher layer " theirs)
    }
    END { exit bad }
    ' || {
    echo "Layer check failed: a layer may include only itself and the layers below it (lowest first: $layers)." >&2
    exit 1
}
echo "Layer check: no include points up."

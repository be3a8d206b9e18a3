#!/usr/bin/env bash
# Installs the Debian packages in tools/packages.txt that are not installed yet.
# Run it directly or source it (play.sh and test.sh do). apt-get runs only when something is missing, and sudo only
# when we are not root. Elsewhere than Debian it prints the list and fails, since the names are Debian's.

nl_install_packages() {
    local root list
    local here="${BASH_SOURCE[0]}"
    if [[ "$here" == */* ]]; then here="${here%/*}"; else here=.; fi
    root="$(cd "$here/.." && pwd)"
    list="$root/tools/packages.txt"

    local wanted=()
    local line
    while IFS= read -r line || [[ -n "$line" ]]; do
        line="${line%%#*}"
        line="${line//[[:space:]]/}"
        [[ -n "$line" ]] && wanted+=("$line")
    done <"$list"

    if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
        echo "This is not a Debian system, so nothing was installed. The build needs these (Debian 12 names):" >&2
        printf '  %s\n' "${wanted[@]}" >&2
        echo "Install the equivalents with your package manager, then run this again." >&2
        return 1
    fi

    # One dpkg-query for the whole list; names it does not know are simply missing.
    local installed
    installed="$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${wanted[@]}" 2>/dev/null |
        awk '$1 == "ii" { print $2 }')" || true
    local missing=()
    local name
    for name in "${wanted[@]}"; do
        grep -qxF "$name" <<<"$installed" || missing+=("$name")
    done
    if ((${#missing[@]} == 0)); then
        echo "==> Packages: all ${#wanted[@]} from tools/packages.txt are installed"
        return 0
    fi

    local sudo=()
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "These packages are missing and sudo is not available; install them as root:" >&2
            printf '  %s\n' "${missing[@]}" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    echo "==> Packages: installing ${#missing[@]} missing: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    set -euo pipefail
    nl_install_packages
fi

#!/usr/bin/env bash
# Installs the Debian packages listed in tools/apt-packages.txt (or the lists given) that are not
# installed yet.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 0 ] && set -- tools/apt-packages.txt
mapfile -t wanted < <(cat "$@" | grep -vE '^\s*(#|$)')
missing=()
for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Regenerates every piece of authored content (levels, atlas, sounds, font), checks it, and writes review
# sheets into build/content-sheets/. Installs what it needs first; the results are committed files.
set -euo pipefail
cd "$(dirname "$0")/.."
installed() { dpkg-query -W -f='${Status} ${Package}\n' | awk '/^install ok installed/ {print $4}' | sort -u; }
mapfile -t missing < <(comm -23 <(grep -vE '^\s*(#|$)' tools/content-packages.txt | sort -u) <(installed))
command -v npm > /dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "content: installing ${missing[*]}"
    $sudo apt-get update -qq
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
npm ci --no-audit --no-fund --silent

# Debian's python on purpose: it is the one with python3-pil, python3-numpy and python3-fonttools.
py=/usr/bin/python3
$py tools/levels/make_levels.py > /dev/null
$py tools/sprites/make_atlas.py
$py tools/sounds/make_sounds.py
$py tools/promo/make_promo.py
# The atlas and the promotion pictures, recompressed losslessly: the browser's first download carries
# them. (Level pictures stay as the level tool writes them, RGBA.)
for png in assets/sprites/atlas.png assets/promo/*.png; do zopflipng -y "$png" "$png" > /dev/null; done
$py tools/make_font_subset.py
$py tools/check_content.py

sheets=build/content-sheets
mkdir -p "$sheets"
$py tools/contact_sheet.py levels classic "$sheets/classic.png"
$py tools/contact_sheet.py levels special "$sheets/special.png"
$py tools/contact_sheet.py levels special "$sheets/special_easy.png" --easy
$py tools/contact_sheet.py atlas "$sheets/atlas.png"

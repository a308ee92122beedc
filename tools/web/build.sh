#!/usr/bin/env bash
# `make web`: the game as a web page in build/web/. Installs the toolchain, builds the browser's
# copies of the libraries once into CACHE_DIR (kept outside build/, so a clean build reuses them),
# then builds the same sources as the desktop program with Emscripten.
#
#   tools/web/build.sh CACHE_DIR JOBS
set -euo pipefail
cd "$(dirname "$0")/../.."
cache=$1
jobs=$2

tools/install-deps.sh tools/apt-packages.txt tools/web/apt-packages.txt
# Debian's emscripten finds its JavaScript helpers only through the system module folder.
export NODE_PATH=/usr/share/nodejs
JOBS=$jobs tools/web/build-prefix.sh "$cache"

build=build/web-cmake
if [ ! -e "$build/build.ninja" ]; then
    emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DPB_BENCH=OFF \
        -DPB_WEB_PREFIX="$(realpath -m "$cache")/prefix" -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node > /dev/null
fi
cmake --build "$build" -j "$jobs"
tools/web/finish.py . build/web
echo "web: the page is build/web/pixelbricks.html (serve build/web/ over http, e.g. make web-serve)"

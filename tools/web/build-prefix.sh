#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2 and its image, mixer and ttf companions with
# zlib, ogg, vorbis and freetype; Box2D; SQLite; libimagequant and libqrencode) from
# Debian's source packages into one static WebAssembly prefix. Emscripten's own ports download at
# build time, which this game's builds may not do. Each library is built once; a stamp file marks it done, so later
# runs cost nothing.
#
#   tools/web/build-prefix.sh CACHE_DIR      (the prefix ends up in CACHE_DIR/prefix)
set -euo pipefail

cache=$(realpath -m "$1")
prefix=$cache/prefix
sources=$cache/sources
jobs=${JOBS:-$(nproc)}
mkdir -p "$prefix" "$sources" "$cache/stamps"

# Node 20 refuses the emulator options emcmake passes by default; try-run checks (libogg's type
# sizes among them) then fail quietly and give wrong answers.
cmake_args=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
            -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node
            -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
# Debian's emscripten finds its JavaScript helpers (acorn) only through the system module folder.
export NODE_PATH=/usr/share/nodejs
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=""

# Source packages come through a private apt state, so the machine's own sources stay as they are.
# A security update of zlib is not served as source; its previous version is pinned.
apt_source() {
    local apt=$cache/apt
    mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"
    cat > "$apt/parts/debian-src.sources" <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    local opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/parts"
                -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Sandbox::User=root)
    apt-get "${opts[@]}" update -qq
    (cd "$sources" && apt-get "${opts[@]}" source -qq "$@")
}

fetch_sources() {
    apt_source libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf zlib=1:1.2.13.dfsg-1 libogg libvorbis freetype box2d \
        sqlite3
}

# The level maker's libraries came after the others: a cache made before them fetches them apart.
fetch_maker_sources() { apt_source libimagequant; }

# Debian's packaging of qrencode is not served, its upstream tarball is; the library needs only that.
fetch_qr_sources() {
    apt_source --tar-only qrencode
    tar -xjf "$sources"/qrencode_*.orig.tar.bz2 -C "$sources"
}

src() { find "$sources" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

# step NAME COMMAND...: runs the build step once.
step() {
    local name=$1
    shift
    [ -e "$cache/stamps/$name" ] && return 0
    echo "web deps: $name"
    local log=$cache/$name.log
    if ! ("$@") > "$log" 2>&1; then
        tail -n 30 "$log"
        echo "web deps: $name failed; the whole log is $log" >&2
        exit 1
    fi
    touch "$cache/stamps/$name"
}

cmake_build() {
    local dir=$1
    shift
    rm -rf "$dir/web-build"
    emcmake cmake -S "$dir" -B "$dir/web-build" "${cmake_args[@]}" "$@"
    cmake --build "$dir/web-build" -j "$jobs"
    cmake --install "$dir/web-build"
}

# zlib's CMake build fails on Debian's tarball; its own configure script works.
build_zlib() {
    cd "$(src zlib)"
    CFLAGS=-O2 emconfigure ./configure --static --prefix="$prefix"
    emmake make -j "$jobs" libz.a
    emmake make install
}

build_sdl2() {
    cmake_build "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
}

# CMake reads a type's size out of the compiled test program, which for emcc is a script without
# the program's data, so libogg would find no 16-bit type; wasm32's sizes are given instead.
build_ogg() {
    local sizes=() pair
    for pair in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
        sizes+=("-DHAVE_${pair%:*}_SIZE=TRUE" "-D${pair%:*}_SIZE=${pair#*:}")
    done
    cmake_build "$(src libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${sizes[@]}"
}

build_vorbis() { cmake_build "$(src libvorbis)" -DOGG_ROOT="$prefix"; }

# Freetype uses the prefix's zlib: its own bundled copy would clash with it at link time.
build_freetype() {
    cmake_build "$(src freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
        -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
        -DZLIB_INCLUDE_DIR="$prefix/include"
}

build_box2d() {
    cmake_build "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

# The four formats a player may import a picture in, and no others: PNG and JPEG through SDL_image's
# stb_image backend (one header, no libjpeg), BMP and GIF through SDL_image's own readers; PNG files
# are written with SDL_image's built-in deflate. Every other reader stays out of the game's download.
build_sdl2_image() {
    local format formats=()
    for format in AVIF JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do formats+=("-DSDL2IMAGE_$format=OFF"); done
    cmake_build "$(src libsdl2-image)" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
        -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=ON "${formats[@]}"
}

build_sdl2_mixer() {
    cmake_build "$(src libsdl2-mixer)" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
        -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_WAVE=ON
}

build_sdl2_ttf() {
    cmake_build "$(src libsdl2-ttf)" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2TTF_SAMPLES=OFF \
        -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
        -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
}

# SQLite's amalgamation is generated on the host (it needs tclsh), then compiled for the browser:
# one thread, no extension loading, and no write-ahead log, whose shared-memory index the browser's
# in-memory files do not need; the store falls back to SQLite's rollback journal.
build_sqlite() {
    cd "$(src sqlite3)"
    mkdir -p web-build && cd web-build
    ../configure > /dev/null
    make -j "$jobs" sqlite3.c sqlite3.h
    emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
    cp sqlite3.h sqlite3ext.h "$prefix/include/"
}

# libimagequant's own build asks a configure script about SSE and OpenMP, which the browser has
# neither of; its few C files are compiled as they are.
build_imagequant() {
    cd "$(src libimagequant)"
    mkdir -p web-build
    local file objects=()
    for file in blur kmeans libimagequant mediancut mempool nearest pam; do
        emcc -O2 -DNDEBUG -c "$file.c" -o "web-build/$file.o"
        objects+=("web-build/$file.o")
    done
    emar rcs "$prefix/lib/libimagequant.a" "${objects[@]}"
    cp libimagequant.h "$prefix/include/"
}

build_qrencode() {
    cmake_build "$(src qrencode)" -DWITH_TOOLS=NO -DWITH_TESTS=NO -DWITHOUT_PNG=ON -DBUILD_SHARED_LIBS=OFF
}

# The header-only libraries are the machine's own; the prefix gets copies so that the build sees
# no host header folder.
copy_headers() {
    cp -r /usr/include/nlohmann /usr/include/CLI "$prefix/include/"
}

step sources fetch_sources
step zlib build_zlib
step sdl2 build_sdl2
step ogg build_ogg
step vorbis build_vorbis
step freetype build_freetype
step box2d build_box2d
step sdl2_image_four_formats build_sdl2_image
step sdl2_mixer build_sdl2_mixer
step sdl2_ttf build_sdl2_ttf
step sqlite build_sqlite
step headers copy_headers
step maker_sources fetch_maker_sources
step imagequant build_imagequant
step qr_sources fetch_qr_sources
step qrencode build_qrencode

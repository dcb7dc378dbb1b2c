#!/usr/bin/env bash
# Builds the SDL family for the browser, from Debian's source packages, with Emscripten:
# SDL2, SDL2_image (its own PNG and SVG loaders), SDL2_mixer (its own Ogg Vorbis decoder) and
# SDL2_ttf on FreeType, as static libraries with threads, installed into <cache>/prefix.
# Built once: a library whose stamp is there is not built again.
#   scripts/web-sdl.sh <cache folder>      (make web passes build/web-deps)
# Needs what `scripts/deps.sh web` installs (emscripten, dpkg-dev, a deb-src entry for apt-get source).
set -euo pipefail

cache=${1:?usage: web-sdl.sh <cache folder>}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
prefix=$cache/prefix
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Debian freezes the cache in its own folder; the system libraries for threads are built into ours.
export EM_CACHE=${EM_CACHE:-$cache/emcache} EM_FROZEN_CACHE=
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
# Every object of the page must share its memory between threads: the SDK of the house ads, the
# sound card's opener and the picture workers run on threads of their own.
flags="-pthread -O2"

# fetch <source package>: unpacks its newest source (Debian's patches applied) under src/, once.
fetch() {
    local package=$1 dir=$cache/src/$1
    [[ -f $dir/.unpacked ]] && return 0
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source --download-only "$package" >/dev/null) || {
        echo "web-sdl: apt-get source $package failed: is there a deb-src entry? (scripts/deps.sh web adds one)" >&2
        exit 1
    }
    (cd "$dir" && dpkg-source --no-check -x ./*.dsc tree >/dev/null)
    touch "$dir/.unpacked"
}

# build <source package> <cmake options...>: configures, builds and installs it into the prefix, once.
build() {
    local package=$1
    shift
    [[ -f $cache/stamps/$package ]] && return 0
    fetch "$package"
    echo "web-sdl: building $package"
    local tree=$cache/build/$package
    rm -rf "$tree" && mkdir -p "$cache/build"
    emcmake cmake -S "$cache/src/$package/tree" -B "$tree" -G Ninja -Wno-dev \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$tree.log" 2>&1 || { tail -40 "$tree.log" >&2; exit 1; }
    cmake --build "$tree" -j "$jobs" >>"$tree.log" 2>&1 || { tail -40 "$tree.log" >&2; exit 1; }
    cmake --install "$tree" >>"$tree.log" 2>&1 || { tail -40 "$tree.log" >&2; exit 1; }
    mkdir -p "$cache/stamps" && touch "$cache/stamps/$package"
}

build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON -DSDL_ATOMIC=ON
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
build libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_SAMPLES=OFF
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# The header-only libraries the game uses, from Debian's packages, beside them.
for header in nlohmann CLI; do
    [[ -d /usr/include/$header ]] || { echo "web-sdl: /usr/include/$header is missing (scripts/deps.sh installs it)" >&2; exit 1; }
    ln -sfn "/usr/include/$header" "$prefix/include/$header"
done
echo "web-sdl: the SDL family for the browser is in $prefix"

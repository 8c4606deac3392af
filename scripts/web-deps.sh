#!/usr/bin/env bash
# Installs the WebAssembly toolchain (Debian's emscripten, and fonttools, which cuts a page's
# fonts down to the glyphs it uses) and builds the C libraries Flipbook uses (zlib, libpng,
# FreeType, libsndfile, SDL2's audio converter) for it from Debian's source packages,
# once: the result is kept in a cache outside the checkout, keyed by the compiler's and the
# packages' versions. Prints the prefix they are installed in on its last line.
#
#   scripts/web-deps.sh            FLIPBOOK_WEB_CACHE picks the cache (~/.cache/flipbook-web)
#
# Exits 3, saying why, when the toolchain cannot be installed on this machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
cache=${FLIPBOOK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/flipbook-web}
sources=(zlib libpng1.6 freetype libsndfile libsdl2)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for p in emscripten node-acorn nodejs dpkg-dev cmake make python3 googletest fonttools; do
    installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    if ! { $sudo apt-get update -qq && \
           $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >&2; then
        echo "web-deps: cannot install ${missing[*]} here" >&2
        exit 3
    fi
fi

# The source packages come from the same archive as the binary ones.
src_list=/etc/apt/sources.list.d/flipbook-web-src.sources
if ! apt-get source --print-uris zlib >/dev/null 2>&1; then
    if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && [ ! -e "$src_list" ]; then
        sed -n '/^Types: deb$/,/^$/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null |
            sed 's/^Types: deb$/Types: deb-src/' | $sudo tee "$src_list" >/dev/null
    fi
    { $sudo apt-get update -qq || true; } >&2
    if ! apt-get source --print-uris zlib >/dev/null 2>&1; then
        echo "web-deps: no source packages can be had from this machine's archive" >&2
        exit 3
    fi
fi

# The emscripten optimiser is a node program that needs Debian's acorn, wherever node is from.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The recipe: raised whenever the way the libraries are built below changes.
recipe=4
# The first lines, read by programs that read all of their input: a reader that stops early
# breaks the writer's pipe, which pipefail counts as a failure.
versions=$(emcc --version | sed -n 1p)
for s in "${sources[@]}"; do
    versions+=" $(apt-cache showsrc "$s" | sed -n 's/^Version: //p' | sed -n 1p)"
done
key=$(printf 'recipe %s %s' "$recipe" "$versions" | sha256sum | cut -c1-16)
prefix=$cache/$key
mkdir -p "$cache"
# One build at a time; a second run waits for the first and takes its result.
exec 9>"$cache/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work=$cache/build-$key
rm -rf "$work" "$prefix"
mkdir -p "$work"
cd "$work"
for s in "${sources[@]}"; do
    echo "Fetching the source of $s" >&2
    apt-get source -qq "$s" >/dev/null 2>&1 || { echo "web-deps: cannot fetch $s" >&2; exit 1; }
done

# One CMake build per library, static, installed into the prefix.
# Its output goes to a log beside it, shown when the build fails.
build() {
    local dir=$1
    shift
    local log=$work/$dir.log
    if ! { emcmake cmake -S "$dir" -B "$dir/build-web" -DCMAKE_BUILD_TYPE=Release \
               -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
               -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
           cmake --build "$dir/build-web" -j "$jobs" &&
           cmake --install "$dir/build-web"; } >"$log" 2>&1; then
        tail -40 "$log" >&2
        echo "web-deps: building $dir failed (the whole log: $log)" >&2
        exit 1
    fi
}
folder() { find . -maxdepth 1 -type d -name "$1-*" -print -quit; }

echo "Building zlib" >&2
# Debian's zlib source lacks files its CMake script names; its few sources are compiled directly.
(
    cd "$(folder zlib)"
    mkdir -p build-web "$prefix/lib" "$prefix/include"
    for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
             inftrees trees uncompr zutil; do
        emcc -O2 -DHAVE_UNISTD_H -c "$c.c" -o "build-web/$c.o"
    done
    emar rcs "$prefix/lib/libz.a" build-web/*.o
    cp zlib.h zconf.h "$prefix/include/"
) >&2
# libpng and FreeType run once a picture or a font is read, not in a frame: compiled for size
# (a page's first frame moves by less than its run-to-run noise; docs/backends.md).
small=("-DCMAKE_C_FLAGS_RELEASE=-Oz -DNDEBUG")
echo "Building libpng" >&2
build "$(folder libpng1.6)" "${small[@]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DM_LIBRARY=
echo "Building FreeType" >&2
# Only the modules for the fonts a page takes (TrueType and OpenType: platform/windows finds
# .ttf and .otf files) and the grey renderer its text is drawn with; the bitmap, Type 1, PFR and
# SDF modules, which a page never uses, stay out of every page.
cat >"$(folder freetype)/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
# With the zlib above: without it FreeType compiles in a copy of its own, which clashes.
build "$(folder freetype)" "${small[@]}" -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
echo "Building libsndfile" >&2
build "$(folder libsndfile)" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
    -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF
echo "Building SDL2 (audio and its converter only)" >&2
build "$(folder libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_VIDEO=OFF -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF \
    -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_FILESYSTEM=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF \
    -DSDL_THREADS=OFF -DSDL_AUDIO=ON -DSDL_EVENTS=ON -DSDL_TIMERS=ON

touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"

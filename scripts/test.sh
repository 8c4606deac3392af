#!/usr/bin/env bash
# Checks the includes against the layer order and the layout of the C++ files, then builds and
# runs the whole test suite twice: a normal build, then one with AddressSanitizer and
# UndefinedBehaviorSanitizer (any report halts the run; leaks fail it). In between, installs the
# libraries static and shared and builds programs of one's own against each install: with CMake
# (the consumer game, a headless-only program that must not need SDL2, the README's example, the
# guide's cookbook recipes, and the example game) and with pkg-config (the game and the cookbook,
# which uses sprites, sound and text). Then the fuzz targets, built with clang, each for a short
# run. Last, the layers' tests as WebAssembly under node, the web install with programs of one's
# own built against it as pages, and the pages in headless Chromium. JOBS sets the number of
# parallel jobs (default: the number of cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Every include follows the layer order (docs/architecture.md); it needs no build.
python3 "$root/scripts/check-layers.py" "$root"
"$root/scripts/deps.sh"
"$root/scripts/check-format.sh"
jobs=${JOBS:-$(nproc)}
build=$root/build

cmake -S "$root" -B "$build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build/release" -j "$jobs"
ctest --test-dir "$build/release" --output-on-failure -j "$jobs" --timeout 600

# The shared libraries: built without tests, installed with versioned sonames.
cmake -S "$root" -B "$build/shared" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SHARED_LIBS=ON \
      -DFLIPBOOK_TESTS=OFF -DFLIPBOOK_BENCH=OFF
cmake --build "$build/shared" -j "$jobs"

for kind in static shared; do
    source_build=$build/release
    [ "$kind" = shared ] && source_build=$build/shared
    install=$build/install-$kind
    consumer=$build/consumer-$kind
    rm -rf "$install" "$consumer"
    cmake --install "$source_build" --prefix "$install" >/dev/null
    "$root/scripts/check-install.sh" "$install" "$kind"
    cmake -S "$root/tests/consumer" -B "$consumer" -DCMAKE_PREFIX_PATH="$install" \
          -DREADME="$root/README.md" -DGUIDE="$root/docs/guide.md"
    cmake --build "$consumer" -j "$jobs"
    "$consumer/flipbook-consumer" --frames 30
    "$consumer/flipbook-headless"
    "$consumer/flipbook-consumer-classes"
    # Its own picture by the relative path its web page uses too, run beside its assets/ folder.
    shown=$(cd "$consumer" && ./flipbook-consumer-assets)
    [ "$shown" = "assets/tile.png: 3x2, top left 10,20,30, bottom right 90,80,70" ] ||
        { echo "the picture program read: $shown" >&2; exit 1; }
    "$consumer/flipbook-cookbook"
    "$consumer/flipbook-cookbook" --png "$consumer/cookbook-frame.png"
    [ -s "$consumer/cookbook-frame.png" ] || { echo "the cookbook saved no frame" >&2; exit 1; }
    # The example game, as a program of one's own built against the install.
    rm -rf "$build/gems-$kind"
    cmake -S "$root/examples/gems" -B "$build/gems-$kind" -DCMAKE_PREFIX_PATH="$install"
    cmake --build "$build/gems-$kind" -j "$jobs"
    "$build/gems-$kind/flipbook-example-gems" --frames 30
    # grep reads all of readelf's output (-q would stop early, and pipefail would then count
    # readelf's broken pipe as no match).
    if readelf -d "$consumer/flipbook-headless" | grep 'libSDL2' >/dev/null; then
        echo "the headless-only program ($kind) needs SDL2" >&2
        exit 1
    fi

    # The same game through pkg-config, as a Makefile-built program would link it.
    pc_flags=()
    [ "$kind" = static ] && pc_flags=(--static)
    export PKG_CONFIG_PATH="$install/lib/pkgconfig"
    # shellcheck disable=SC2046  # pkg-config's words are meant to split
    c++ -std=c++20 -o "$consumer/flipbook-consumer-pc" "$root/tests/consumer/Game.cpp" \
        $(pkg-config --cflags --libs "${pc_flags[@]}" flipbook) \
        -Wl,-rpath,"$(pkg-config --variable=libdir flipbook)"
    "$consumer/flipbook-consumer-pc" --frames 30
    # The cookbook (sprites, sound and text) through pkg-config alone.
    # shellcheck disable=SC2046
    c++ -std=c++20 -o "$consumer/flipbook-cookbook-pc" -I"$root/tests/consumer" \
        "$root/tests/consumer/CookbookMain.cpp" "$root/tests/consumer/CookbookForm.cpp" \
        "$consumer/CookbookRecipes.cpp" \
        $(pkg-config --cflags --libs "${pc_flags[@]}" flipbook) \
        -Wl,-rpath,"$(pkg-config --variable=libdir flipbook)"
    "$consumer/flipbook-cookbook-pc"
    unset PKG_CONFIG_PATH
done

cmake -S "$root" -B "$build/asan" -DCMAKE_BUILD_TYPE=Debug -DFLIPBOOK_SANITIZE=ON -DFLIPBOOK_BENCH=OFF
cmake --build "$build/asan" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir "$build/asan" --output-on-failure -j "$jobs" --timeout 900

# The fuzz targets, built with clang and libFuzzer as scripts/fuzz.sh builds them, each run over
# its seed corpus and new inputs up to 2000 in all: a change that breaks the fuzz build, or a
# target that fails on its own seeds or soon after them, fails here.
FUZZ_RUNS=2000 FUZZ_BUILD_JOBS=$jobs FUZZ_PARALLEL=$jobs "$root/scripts/fuzz.sh"

# The web: the layers' tests as WebAssembly under node, then the demo's and the game's pages in
# headless Chromium, checked against the desktop build's headless frames. Skipped, saying so,
# only where the WebAssembly toolchain cannot be installed.
web_status=0
"$root/scripts/web-deps.sh" >/dev/null || web_status=$?
if [ "$web_status" -eq 3 ]; then
    echo "web: skipped, the WebAssembly toolchain cannot be installed on this machine"
    exit 0
fi
[ "$web_status" -eq 0 ] || exit "$web_status"
if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends chromium
fi
"$root/scripts/web-tests.sh"
# Programs of one's own as pages: tests/consumer (its picture program and the example game) built
# outside the tree against the web install, with the commands a user types; the browser checks
# take the game's page and the picture's from there, the demo's and the edit's from the tree (the
# tree's own game page, the same program, is not built again).
web_install=$build/web-install
web_consumer=$build/web-consumer
rm -rf "$web_install" "$web_consumer"
started=$SECONDS
"$root/scripts/web.sh" --install "$web_install"
cmake --build "$build/web" --target flipbook-demo-web flipbook-web-edit -j "$jobs"
emcmake cmake -S "$root/tests/consumer" -B "$web_consumer" -DCMAKE_FIND_ROOT_PATH="$web_install" \
    >/dev/null
cmake --build "$web_consumer" -j "$jobs"
echo "web install, the demo's page and pages of one's own built in $((SECONDS - started)) s"
"$root/tests/web/run.sh" "$web_consumer/gems:$web_consumer:$build/web/site" "$build/release"

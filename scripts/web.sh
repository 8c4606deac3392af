#!/usr/bin/env bash
# Builds the demo and the example game as web pages: build/web/site holds one page per program
# (demo.html, gems.html and the browser checks' edit.html, each with its .js and .wasm and the
# files it loads) and index.html. With --serve it then serves that folder on 127.0.0.1 (port
# 8000, or the one given) until stopped, each file compressed (the .br or .gz the build writes
# beside it) where the browser takes it.
# With --install it builds the libraries for the web instead and installs them in PREFIX, with
# their headers, the C libraries they link, the page's shell and JavaScript libraries and the CMake
# package, so that a program of one's own becomes a page outside the tree (README: "A page of
# one's own"):
#   emcmake cmake -S my-game -B build-web -DCMAKE_FIND_ROOT_PATH=PREFIX
#   cmake --build build-web
#
#   scripts/web.sh [--serve [PORT] | --install PREFIX]
#
# The toolchain and the C libraries come from scripts/web-deps.sh (Debian packages, built once).
# Exits 3, saying why, when the toolchain cannot be installed on this machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
serve=false
port=8000
install=""
usage() {
    echo "usage: scripts/web.sh [--serve [PORT] | --install PREFIX]" >&2
    exit 2
}
case "${1:-}" in
"") ;;
--serve)
    serve=true
    [ $# -ge 2 ] && port=$2 ;;
--install)
    if [ $# -ne 2 ] || [ -z "$2" ]; then usage; fi
    install=$(realpath -m "$2") ;;
*)
    usage ;;
esac

prefix=$("$root/scripts/web-deps.sh" | tail -1)
build=$root/build/web
# The same build tree as scripts/web-tests.sh's, so that the libraries are compiled once.
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DFLIPBOOK_WEB_PREFIX="$prefix" -DFLIPBOOK_TESTS=ON \
      >/dev/null
if [ -n "$install" ]; then
    cmake --build "$build" --target web_libraries -j "$jobs"
    cmake --install "$build" --prefix "$install" >/dev/null
    echo "Flipbook for web pages is installed in $install"
    exit 0
fi
cmake --build "$build" --target web_pages -j "$jobs"
echo "The pages are in $build/site"
if $serve; then
    echo "Serving them on http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 "$root/scripts/web-serve.py" "$build/site" "$port"
fi

#!/usr/bin/env bash
# Builds the demo and the example game as web pages: build/web/site holds one page per program
# (demo.html, gems.html, each with its .js and .wasm and the files it loads) and index.html. With
# --serve it then serves that folder on 127.0.0.1 (port 8000, or the one given) until stopped.
#
#   scripts/web.sh [--serve [PORT]]
#
# The toolchain and the C libraries come from scripts/web-deps.sh (Debian packages, built once).
# Exits 3, saying why, when the toolchain cannot be installed on this machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
serve=false
port=8000
case "${1:-}" in
"") ;;
--serve)
    serve=true
    [ $# -ge 2 ] && port=$2 ;;
*)
    echo "usage: scripts/web.sh [--serve [PORT]]" >&2
    exit 2 ;;
esac

prefix=$("$root/scripts/web-deps.sh" | tail -1)
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
build=$root/build/web
# The same build tree as scripts/web-tests.sh's, so that the libraries are compiled once.
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DFLIPBOOK_WEB_PREFIX="$prefix" -DFLIPBOOK_TESTS=ON \
      >/dev/null
cmake --build "$build" --target web_pages -j "$jobs"
echo "The pages are in $build/site"
if $serve; then
    echo "Serving them on http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 -m http.server --bind 127.0.0.1 --directory "$build/site" "$port"
fi

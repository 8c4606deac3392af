#!/usr/bin/env bash
# Builds the demo and runs it in a real window; `scripts/demo.sh gems` builds and runs the example
# game instead. JOBS sets the number of parallel build jobs (default: the number of cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
case "${1:-demo}" in
demo)
    cmake --build "$root/build/release" -j "${JOBS:-$(nproc)}" --target flipbook-demo
    exec "$root/build/release/flipbook-demo" ;;
gems)
    cmake --build "$root/build/release" -j "${JOBS:-$(nproc)}" --target flipbook-example-gems
    exec "$root/build/release/examples/gems/flipbook-example-gems" ;;
*)
    echo "usage: scripts/demo.sh [demo|gems]" >&2
    exit 2 ;;
esac

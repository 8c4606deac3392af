#!/usr/bin/env bash
# Builds the demo and runs it in a real window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build/release" -j "$(nproc)" --target flipbook-demo 2>/dev/null || {
    echo "The demo program is not built yet: flipbook-demo does not exist in this version." >&2
    exit 1
}
exec "$root/build/release/flipbook-demo"

#!/usr/bin/env bash
# Builds the demo and runs it in a real window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build/release" -j "$(nproc)" --target flipbook-demo
exec "$root/build/release/flipbook-demo"

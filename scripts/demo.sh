#!/usr/bin/env bash
# Builds the demo and runs it in a real window. JOBS sets the number of parallel build jobs
# (default: the number of cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build/release" -j "${JOBS:-$(nproc)}" --target flipbook-demo
exec "$root/build/release/flipbook-demo"

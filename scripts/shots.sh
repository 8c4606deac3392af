#!/usr/bin/env bash
# Makes the guide's pictures of the standard controls again, without a display:
# docs/controls-rest-{16,32}.png, docs/controls-active-{16,32}.png (the focus on a pressed
# button, a list item selected, the File menu open) and docs/controls-open-{16,32}.png (the combo
# box's list open: a drop-down closes an open menu, so it has a picture of its own). JOBS sets the
# number of parallel build jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build/release" -j "${JOBS:-$(nproc)}" --target flipbook-example-controls
"$root/build/release/examples/controls/flipbook-example-controls" --shots "$root/docs"

#!/usr/bin/env bash
# Fails when a C++ file of the repository is not laid out as .clang-format says, naming each
# place; `clang-format -i FILE` lays it out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "check-format: every C++ file is laid out as .clang-format says"

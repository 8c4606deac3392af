#!/usr/bin/env bash
# Builds and runs the whole test suite twice: a normal build, then one with AddressSanitizer and
# UndefinedBehaviorSanitizer (any report halts the run; leaks fail it). In between, installs the
# libraries and builds a small program of one's own against them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
jobs=$(nproc)
build=$root/build

cmake -S "$root" -B "$build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build/release" -j "$jobs"
ctest --test-dir "$build/release" --output-on-failure -j "$jobs" --timeout 600

rm -rf "$build/install" "$build/consumer"
cmake --install "$build/release" --prefix "$build/install" >/dev/null
cmake -S "$root/tests/consumer" -B "$build/consumer" -DCMAKE_PREFIX_PATH="$build/install"
cmake --build "$build/consumer" -j "$jobs"
"$build/consumer/flipbook-consumer" --frames 30
"$build/consumer/flipbook-consumer-classes"

cmake -S "$root" -B "$build/asan" -DCMAKE_BUILD_TYPE=Debug -DFLIPBOOK_SANITIZE=ON -DFLIPBOOK_BENCH=OFF
cmake --build "$build/asan" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir "$build/asan" --output-on-failure -j "$jobs" --timeout 900

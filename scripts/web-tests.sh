#!/usr/bin/env bash
# Builds the test programs of the layers below the host, the demo's and the example game's for
# WebAssembly (in build/web) and runs each under node, so that what the code assumes about
# pointer sizes, `long` and the standard library is checked on a 32-bit target too. Prints, per
# program and in total, how many tests passed, failed and were skipped (GoogleTest's own counts),
# and exits non-zero when any failed or a program did not finish. Which tests are left out there,
# and why, is in tests/WebAssembly.cmake.
#
#   scripts/web-tests.sh [PROGRAM...]     only the named programs (tests_vcl, ...)
#
# FLIPBOOK_WEB_SANITIZE=1 builds and runs them with AddressSanitizer and UndefinedBehaviorSanitizer
# instead (in build/web-asan; a few times slower), where any report stops the program.
#
# The toolchain and the C libraries come from scripts/web-deps.sh; where the toolchain cannot be
# installed this says that the tests are skipped, and exits 0.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
build=$root/build/web
options=()
if [ "${FLIPBOOK_WEB_SANITIZE:-0}" = 1 ]; then
    build=$root/build/web-asan
    options=("-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all"
             "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined")
fi

set +e
deps=$("$root/scripts/web-deps.sh")
status=$?
set -e
if [ "$status" -eq 3 ]; then
    echo "web tests skipped: the WebAssembly toolchain cannot be installed on this machine"
    exit 0
fi
[ "$status" -eq 0 ] || exit "$status"
prefix=$(tail -1 <<<"$deps")

started=$SECONDS
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DFLIPBOOK_WEB_PREFIX="$prefix" \
    -DFLIPBOOK_TESTS=ON "${options[@]}" >/dev/null
cmake --build "$build" --target web_tests -j "$jobs"
echo "web tests built in $((SECONDS - started)) s"

# GoogleTest's summary line "[  PASSED  ] 12 tests." (or FAILED, SKIPPED), its count or 0.
count() {
    sed -n "s/^\[  $1 *\] \([0-9]*\) tests\{0,1\}[,.].*/\1/p" "$2" | tail -1 | grep . || echo 0
}

environment=$(tr '\n' ' ' <"$build/web-test-environment.txt")
passed=0
failed=0
skipped=0
broken=()
started=$SECONDS
while read -r program arguments; do
    name=$(basename "$program" .js)
    if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then
        continue
    fi
    log=$build/$name.log
    begun=$SECONDS
    set +e
    # shellcheck disable=SC2086  # settings and GoogleTest options, split on blanks
    (cd "$build" && env $environment node --no-experimental-fetch "$program" $arguments) \
        >"$log" 2>&1
    status=$?
    set -e
    p=$(count PASSED "$log")
    f=$(count FAILED "$log")
    s=$(count SKIPPED "$log")
    passed=$((passed + p))
    failed=$((failed + f))
    skipped=$((skipped + s))
    echo "$name: $p passed, $f failed, $s skipped ($((SECONDS - begun)) s)"
    if [ "$f" -gt 0 ]; then
        sed -n '/tests\{0,1\}, listed below:$/,$p' "$log" | grep '^\[  FAILED  \] [^0-9]' || true
    fi
    if [ "$status" -ne 0 ] && [ "$f" -eq 0 ]; then
        echo "$name did not finish (exit status $status); the end of $log:"
        tail -20 "$log"
    fi
    [ "$status" -eq 0 ] || broken+=("$name")
done <"$build/web-test-programs.txt"

echo "web tests ran in $((SECONDS - started)) s"
echo "wasm: $passed passed, $failed failed, $skipped skipped"
[ ${#broken[@]} -eq 0 ]

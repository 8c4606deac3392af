#!/usr/bin/env bash
# Builds every fuzz target with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# into build/fuzz, then runs them side by side for SECONDS each (default 60), every one starting
# from its seed corpus fuzz/corpus/<name>. At the end prints per target the executions, the
# coverage reached and the findings (crash, leak, timeout or out-of-memory inputs).
#
#   scripts/fuzz.sh [SECONDS]          all targets
#   FUZZ_TARGETS="DIBFile FormReader" scripts/fuzz.sh 900
#   FUZZ_PARALLEL=5 scripts/fuzz.sh    at most 5 targets at a time (default: all at once)
#
# New inputs go to build/fuzz/corpus/<name> (the seeds in the tree stay as they are); findings
# go to build/fuzz/findings/<name>/, logs to build/fuzz/logs/<name>.log. Minimise a finding with
#   build/fuzz/fuzz_<name> -minimize_crash=1 -runs=10000 <file>
# and add it to fuzz/corpus/<name>/ once fixed: the test suite replays every corpus.
# Exits 1 when any target found something.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=$root/build/fuzz

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFLIPBOOK_FUZZ=ON -DFLIPBOOK_SANITIZE=ON -DFLIPBOOK_TESTS=OFF -DFLIPBOOK_BENCH=OFF >/dev/null
if [[ -n ${FUZZ_TARGETS:-} ]]; then
    read -r -a targets <<<"$FUZZ_TARGETS"
else
    targets=()
    for src in "$root"/fuzz/*.cpp; do
        name=$(basename "$src" .cpp)
        [[ $name == ReplayMain ]] || targets+=("$name")
    done
fi
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-8}" --target "${targets[@]/#/fuzz_}"
parallel=${FUZZ_PARALLEL:-${#targets[@]}}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

run_target() {
    local name=$1
    mkdir -p "$build/corpus/$name" "$build/findings/$name" "$build/logs"
    # -rss_limit_mb: a reader that asks for far more memory than its input justifies is a finding.
    "$build/fuzz_$name" "$build/corpus/$name" "$root/fuzz/corpus/$name" \
        -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$name/" >"$build/logs/$name.log" 2>&1 || true
}

running=0
for name in "${targets[@]}"; do
    run_target "$name" &
    running=$((running + 1))
    if ((running >= parallel)); then
        wait -n
        running=$((running - 1))
    fi
done
wait

status=0
printf '%-18s %14s %8s %8s %9s\n' target executions cov ft findings
for name in "${targets[@]}"; do
    log=$build/logs/$name.log
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*' || true)
    ft=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*' || true)
    findings=$(find "$build/findings/$name" -type f | wc -l)
    printf '%-18s %14s %8s %8s %9s\n' "$name" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$findings"
    if ((findings > 0)); then
        status=1
        find "$build/findings/$name" -type f -printf '    %p\n'
    fi
done
exit $status

#!/usr/bin/env bash
# Builds every fuzz target with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# into build/fuzz, then runs them side by side for SECONDS each (default 60), every one starting
# from its seed corpus fuzz/corpus/<name>. At the end prints per target the executions, the
# coverage reached, the findings (crash, leak, timeout or out-of-memory inputs) and the leaks
# the project's suppressions (fuzz/SoundLibraryLeaks.supp: known leaks inside the libraries we
# load, not in our code) let pass, by library.
#
#   scripts/fuzz.sh [SECONDS]          all targets
#   FUZZ_TARGETS="DIBFile FormReader" scripts/fuzz.sh 900
#   FUZZ_PARALLEL=5 scripts/fuzz.sh    at most 5 targets at a time (default: all at once)
#   FUZZ_RUNS=2000 scripts/fuzz.sh     each target for its corpus and new inputs up to 2000 in
#                                      all, instead of for a time (the test command does this)
#
# New inputs go to build/fuzz/corpus/<name> (the seeds in the tree stay as they are); findings
# go to build/fuzz/findings/<name>/, logs to build/fuzz/logs/<name>.log. Minimise a finding with
#   build/fuzz/fuzz_<name> -minimize_crash=1 -runs=10000 <file>
# and add it to fuzz/corpus/<name>/ once fixed: the test suite replays every corpus.
# Exits 1 when any target found something or did not finish.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=$root/build/fuzz

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFLIPBOOK_FUZZ=ON -DFLIPBOOK_SANITIZE=ON -DFLIPBOOK_TESTS=OFF -DFLIPBOOK_BENCH=OFF \
    "${launcher[@]}" >/dev/null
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
# Each leak check prints the suppressions it used; the summary adds them up.
export LSAN_OPTIONS=suppressions=$root/fuzz/SoundLibraryLeaks.supp:print_suppressions=1

limit=(-max_total_time="$seconds")
[[ -n ${FUZZ_RUNS:-} ]] && limit=(-runs="$FUZZ_RUNS")

run_target() {
    local name=$1
    mkdir -p "$build/corpus/$name" "$build/findings/$name" "$build/logs"
    # -rss_limit_mb: a reader that asks for far more memory than its input justifies is a finding.
    "$build/fuzz_$name" "$build/corpus/$name" "$root/fuzz/corpus/$name" \
        "${limit[@]}" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$name/" >"$build/logs/$name.log" 2>&1 || true
}

# Findings of earlier runs stay where they are; the summary counts this run's.
stamp=$build/run.stamp
touch "$stamp"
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

# The library that defines a symbol, among the shared libraries a target loads.
library_of() {
    local program=$1 symbol=$2 lib
    for lib in $(ldd "$program" | awk '$3 ~ /^\// {print $3}'); do
        # awk reads all of nm's output (grep -q would stop early, and pipefail would then count
        # nm's broken pipe as no match).
        if nm -D --defined-only "$lib" 2>/dev/null |
            awk -v s="$symbol" '{sub(/@.*/, "", $NF)} $NF == s {found = 1} END {exit !found}'; then
            basename "$lib" | sed 's/\.so.*//'
            return
        fi
    done
    echo "?"
}

# "count template" of every suppression a target's leak checks used, added up.
suppressed_leaks() {
    awk '/^Suppressions used:/ {in_table = 1; next}
         in_table && /^-/ {in_table = 0}
         in_table && $1 ~ /^[0-9]+$/ {count[$3] += $1}
         END {for (t in count) print count[t], t}' "$1"
}

status=0
printf '%-18s %14s %8s %8s %9s  %s\n' target executions cov ft findings 'suppressed leaks'
for name in "${targets[@]}"; do
    log=$build/logs/$name.log
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*' || true)
    ft=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*' || true)
    findings=$(find "$build/findings/$name" -type f -newer "$stamp" | wc -l)
    suppressed=""
    while read -r count template; do
        [[ -n $count ]] || continue
        library=$(library_of "$build/fuzz_$name" "$template")
        suppressed+="${suppressed:+, }$count in $library ($template)"
    done < <(suppressed_leaks "$log")
    printf '%-18s %14s %8s %8s %9s  %s\n' "$name" "${execs:-?}" "${cov:-?}" "${ft:-?}" \
        "$findings" "${suppressed:--}"
    if ((findings > 0)); then
        status=1
        find "$build/findings/$name" -type f -newer "$stamp" -printf '    %p\n'
    elif [[ -z $execs ]]; then
        # No final statistics: the target stopped without a finding file (a failed start).
        status=1
        echo "    did not finish: see $log"
    fi
done
exit $status

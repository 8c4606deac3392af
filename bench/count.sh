#!/bin/sh
# Instructions per draw (or per fill) of each side, counted by callgrind: repeatable where the
# clock is not. Usage: bench/count.sh BUILD_DIR [CASE...], a case being e.g. 24bit/keyed_cut/Draw;
# without cases every case of bench_Blits is counted.
set -eu
build=${1:?usage: bench/count.sh BUILD_DIR [CASE...]}
shift
bench="$build/bench/bench_Blits"
if [ $# -eq 0 ]; then
    set --
    for depth in 8 16 24 32; do
        for kind in keyed_cut keyed_whole opaque_cut opaque_whole; do
            for side in Draw Blt SDL; do set -- "$@" "${depth}bit/$kind/$side"; done
        done
        for kind in opaque_cut opaque_whole; do set -- "$@" "${depth}bit/$kind/memcpy"; done
        for side in Draw Blt SDL memcpy; do set -- "$@" "${depth}bit/fill/$side"; done
    done
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for case in "$@"; do
    valgrind --tool=callgrind --toggle-collect='*CountedPasses*' \
        --callgrind-out-file="$out/cg" "$bench" "--count=$case" >/dev/null 2>"$out/log"
    total=$(sed -n 's/^summary: //p' "$out/cg")
    # 100 passes of 1024 draws each, or 100 fills.
    case "$case" in
    */fill/*) per=$((total / 100)) ;;
    *) per=$((total / 102400)) ;;
    esac
    printf '%-28s %10s\n' "$case" "$per"
done

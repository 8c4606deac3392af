#!/bin/sh
# Runs the blit and sprite benchmarks with interleaved repetitions and prints one table of ratios
# (bench/README.md says what each one means).
#
#     bench/ratios.sh [BUILD_DIR] [REPETITIONS]     # defaults: build/release, 5
#
# Every benchmark runs REPETITIONS times; within a round each benchmark runs once, in a random
# order, so that both sides of a ratio see the same state of the machine. A ratio is the median
# of the rounds' ratios; "noise" is half the spread of those ratios, relative to the median.
set -eu
build=${1:-build/release}
reps=${2:-5}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# A program missing from the build leaves its rows empty.
filter_of() {
    case $1 in
    FormStreaming) echo 'Large' ;;
    *) echo '.' ;;
    esac
}
for bench in Blits Sprites AlphaBlits FormStreaming; do
    [ -x "$build/bench/bench_$bench" ] || continue
    "$build/bench/bench_$bench" --benchmark_repetitions="$reps" \
        --benchmark_enable_random_interleaving=true --benchmark_min_time=0.2 \
        --benchmark_filter="$(filter_of $bench)" \
        --benchmark_format=json --benchmark_out="$out/$bench.json" \
        --benchmark_out_format=json >/dev/null
done
python3 - "$out"/*.json <<'EOF'
import json, statistics, sys

runs = {}
peaks = {}
for path in sys.argv[1:]:
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
        runs.setdefault(b["run_name"], {})[b.get("repetition_index", 0)] = b["real_time"] * scale
        if "peak_per_byte" in b:
            peaks.setdefault(b["run_name"], []).append(b["peak_per_byte"])

def ratio(num, den):
    """Median of the rounds' num/den and the noise, or None when a side is missing."""
    a, b = runs.get(num), runs.get(den)
    if not a or not b:
        return None
    r = [a[i] / b[i] for i in a if i in b]
    m = statistics.median(r)
    return m, (max(r) - min(r)) / 2 / m

def cell(value, goal):
    if value is None:
        return "-"
    m, noise = value
    return "%.2f ±%2.0f%% %s" % (m, noise * 100, "ok" if goal(m) else "MISS")

depths = [8, 16, 24, 32]
rows = [
    ("keyed cut vs SDL RLE (Draw)", "keyed_cut", "SDL", "Draw", lambda m: m >= 2.5),
    ("keyed cut vs SDL RLE (Blt)", "keyed_cut", "SDL", "Blt", lambda m: m >= 2.5),
    ("keyed whole vs SDL RLE (Draw)", "keyed_whole", "SDL", "Draw", lambda m: m >= 1.2),
    ("keyed whole vs SDL RLE (Blt)", "keyed_whole", "SDL", "Blt", lambda m: m >= 1.2),
    ("opaque cut vs memcpy (Draw)", "opaque_cut", "memcpy", "Draw", lambda m: m >= 0.9),
    ("opaque cut vs memcpy (Blt)", "opaque_cut", "memcpy", "Blt", lambda m: m >= 0.9),
    ("opaque whole vs memcpy (Draw)", "opaque_whole", "memcpy", "Draw", lambda m: m >= 0.9),
    ("opaque cut vs SDL (Draw)", "opaque_cut", "SDL", "Draw", lambda m: m >= 1.0),
    ("Fill: ours / memset (Fill)", "fill", "Draw", "memcpy", lambda m: m <= 1.25),
    ("Fill: ours / memset (Blt)", "fill", "Blt", "memcpy", lambda m: m <= 1.25),
]
print("%-31s" % "blits (other/ours; fill ours/memset)" + "".join("%16s" % ("%d bit" % d) for d in depths))
for title, kind, num, den, goal in rows:
    cells = [cell(ratio("Blits/%dbit/%s/%s" % (d, kind, num), "Blits/%dbit/%s/%s" % (d, kind, den)), goal)
             for d in depths]
    print("%-31s" % title + "".join("%16s" % c for c in cells))

def median(name):
    r = runs.get(name)
    return statistics.median(r.values()) if r else None

def per_item(name, n, scale=1.0):
    """Median time of one item of the named run, and the spread of the rounds, or None."""
    r = runs.get(name)
    if not r:
        return None
    m = statistics.median(r.values())
    return m / n * scale, (max(r.values()) - min(r.values())) / 2 / m

def timed(value, goal=None):
    if value is None:
        return "-"
    m, noise = value
    return "%.1f ±%2.0f%%%s" % (m, noise * 100, "" if goal is None else " ok" if goal(m) else " MISS")

sizes = (1000, 10000, 100000, 1000000)
print()
print("%-31s" % "sprites (ns per sprite)" + "".join("%16s" % format(n, ",") for n in sizes))
walks = [("Move+Draw groups", "BM_MoveDraw"), ("Move+Draw groups, subclass", "BM_MoveDrawSubclass"),
         ("Move+Draw flat", "BM_MoveDrawFlat"), ("Move+Draw flat, subclass", "BM_MoveDrawFlatSubclass")]
for title, name in walks:
    print("%-31s" % title + "".join(
        "%16s" % timed(per_item("%s/%d" % (name, n), n), (lambda m: m <= 5) if n == 100000 else None)
        for n in sizes))
print("%-31s" % "plain loop" + "".join("%16s" % timed(per_item("BM_PlainLoop/%d" % n, n)) for n in sizes))
for title, name in walks:
    print("%-31s" % (title.replace("Move+Draw", "walk") + " / loop") + "".join(
        "%16s" % cell(ratio("%s/%d" % (name, n), "BM_PlainLoop/%d" % n), lambda m: m <= 3) for n in sizes))
for title, name in [("make (equal Z) + draw", "BM_MakeSprites"), ("remove oldest first", "BM_RemoveSprites")]:
    print("%-31s" % title + "".join("%16s" % timed(per_item("%s/%d" % (name, n), n)) for n in sizes))
    # Flat per sprite: the time per sprite at 1,000,000 over that at 1,000.
    big, small = per_item("%s/1000000" % name, 1e6), per_item("%s/1000" % name, 1e3)
    print("%-31s%16s" % ("  per sprite 1M / 1k", "-" if big is None or small is None else
                         "%.2f %s" % (big[0] / small[0], "ok" if big[0] / small[0] <= 2 else "MISS")))
print()
# Forms: us per component (or item), at most 10 at 100,000 (a form of 100,000 under 1 s); the
# time per component at 100,000 over that at 1,000 at most 2 (no cost that grows faster than
# N log N); the most memory a reading holds, over the file's size, under 10 (for the plain
# components and the items: a panel's object is far larger than its text).
form_sizes = (1000, 10000, 100000)
print("%-31s" % "forms (us per component)" + "".join("%16s" % format(n, ",") for n in form_sizes)
      + "%16s%16s" % ("100k / 1k", "peak / file"))
for title, name in [("read components", "ReadLargeForm"), ("write components", "WriteLargeForm"),
                    ("read panels", "ReadLargePanelForm"), ("write panels", "WriteLargePanelForm"),
                    ("read collection items", "ReadLargeCollection"),
                    ("write collection items", "WriteLargeCollection")]:
    line = "%-31s" % title + "".join(
        "%16s" % timed(per_item("%s/%d" % (name, n), n, 1e-3), (lambda m: m <= 10) if n == 100000 else None)
        for n in form_sizes)
    big, small = per_item("%s/100000" % name, 1e5), per_item("%s/1000" % name, 1e3)
    line += "%16s" % ("-" if big is None or small is None else
                      "%.2f %s" % (big[0] / small[0], "ok" if big[0] / small[0] <= 2 else "MISS"))
    peak = peaks.get("%s/100000" % name)
    goal = "" if "Panel" in name else " ok" if peak and max(peak) < 10 else " MISS"
    line += "%16s" % ("" if peak is None else "%.1f%s" % (max(peak), goal))
    print(line)
print()
line = "%-31s" % "32-bit frame / memset+memcpy"
for n in (1000, 10000, 100000):
    line += "%16s" % cell(ratio("BM_Frame/%d" % n, "BM_MemoryFrame/%d" % n), lambda m: m <= 1.3)
print(line)
print("%-31s%16s%16s" % ("10,000 keyed 32 x 32 sprites", "640 x 480", "1920 x 1080"))
print("%-31s" % "  frame / memset+memcpy" + "".join(
    "%16s" % cell(ratio("BM_Frame32x32/%s" % size, "BM_MemoryFrame32x32/%s" % size), lambda m: m <= 1.15)
    for size in ("640/480", "1920/1080")))
print()
print("%-31s%16s" % ("alpha blends (SDL/ours)", "32 bit"))
print("%-31s%16s" % ("whole 32 x 32 vs SDL BLEND", cell(ratio("alpha_whole/32/SDL", "alpha_whole/32/DrawAlpha"),
                                                           lambda m: m >= 1 / 1.5)))
print("%-31s%16s" % ("whole 32 x 32 vs pixman OVER", cell(ratio("alpha_whole/32/pixman", "alpha_whole/32/DrawAlpha"),
                                                             lambda m: m > 1)))
print("%-31s%16s" % ("turned 64 x 64 vs RenderCopyEx", cell(ratio("alpha_turned/32/SDL", "alpha_turned/32/DrawTransformed"),
                                                            lambda m: m >= 1 / 2)))
t = median("BM_DemoFrame")
print("%-31s%16s" % ("demo frame us (form shown)", "-" if t is None else "%.1f" % (t / 1e3)))
EOF

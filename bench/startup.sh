#!/bin/sh
# Start-up against a bare Qt Widgets window: both programs, built with their start-up probe, start
# alternately under Xvfb; for each the median time from process start to the main window's first
# paint and its peak resident memory, and the program's figures as ratios to the reference's.
# Then, separately, how long the program's start-up notice keeps it busy after that first paint.
#
#   bench/startup.sh [runs]        (default 15 runs of each; at least 10)
#   KORVANTI_BENCH_BUS=1 bench/startup.sh [runs]   (the same with a session bus of its own)
#   KORVANTI_BENCH_PAUSE=0 bench/startup.sh [runs]   (starts back to back, no pause before each)
#
# Builds into build/perf (Release, KORVANTI_STARTUP_PROBE=ON; BUILD_DIR overrides). Ends with
# status 1 when a goal is missed: start-up at most 1.25 times, peak memory at most 1.3 times the
# reference's.
set -eu
cd "$(dirname "$0")/.."
runs=${1:-15}
[ "$runs" -ge 10 ] || { echo "at least 10 runs of each" >&2; exit 2; }
build=${BUILD_DIR:-build/perf}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKORVANTI_STARTUP_PROBE=ON \
    -DKORVANTI_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target korvanti korvanti_reference startup_launcher \
    >/dev/null

. bench/display.sh

program=$build/korvanti
reference=$build/bench/reference/korvanti_reference
launcher=$build/bench/startup_launcher

# One start: appends "<paint ms> <frame ms> <peak kB>" to the file named by $1.
measure() {
    out=$1
    shift
    settle
    /usr/bin/time -v -o "$work/time" "$launcher" "$@" >"$work/points" 2>"$work/stderr" || {
        cat "$work/stderr" >&2
        exit 2
    }
    paint=$(awk '$1 == "paint" { print $2 }' "$work/points")
    frame=$(awk '$1 == "frame" { print $2 }' "$work/points")
    notice=$(awk '$1 == "notice" { print $2 }' "$work/points")
    peak=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time")
    echo "$paint $frame $peak $notice" >>"$out"
}

median() {  # column $1 of file $2
    cut -d' ' -f"$1" "$2" | sort -n | awk '{ v[NR] = $1 } END {
        if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Warm the file cache and the font cache; these starts are not counted.
measure "$work/warm" "$reference"
measure "$work/warm" "$program"

# Alternately, each taking the first place every other round.
: >"$work/reference"
: >"$work/program"
i=0
while [ "$i" -lt "$runs" ]; do
    if [ $((i % 2)) -eq 0 ]; then
        measure "$work/reference" "$reference"
        measure "$work/program" "$program"
    else
        measure "$work/program" "$program"
        measure "$work/reference" "$reference"
    fi
    i=$((i + 1))
done

# The notice: three starts that run on until it closes.
: >"$work/notice"
for _ in 1 2 3; do
    KORVANTI_PROBE_UNTIL=notice measure "$work/notice" "$program"
done

ref_paint=$(median 1 "$work/reference")
ref_frame=$(median 2 "$work/reference")
ref_peak=$(median 3 "$work/reference")
prog_paint=$(median 1 "$work/program")
prog_frame=$(median 2 "$work/program")
prog_peak=$(median 3 "$work/program")
notice_end=$(median 4 "$work/notice")
notice_frame=$(median 2 "$work/notice")
notice_peak=$(median 3 "$work/notice")

if [ -n "$bus" ]; then bus_setup="one of its own"; else bus_setup=none; fi
awk -v runs="$runs" -v bus="$bus_setup" -v rp="$ref_paint" -v rf="$ref_frame" -v rm="$ref_peak" \
    -v pp="$prog_paint" -v pf="$prog_frame" -v pm="$prog_peak" \
    -v ne="$notice_end" -v nf="$notice_frame" -v nm="$notice_peak" 'BEGIN {
    printf "session bus: %s\n", bus
    printf "medians of %d starts each          reference    program   ratio  goal\n", runs
    printf "first paint of the main window   %8.2f ms %8.2f ms  %5.2f  <= 1.25\n", rp, pp, pp / rp
    printf "first frame complete             %8.2f ms %8.2f ms  %5.2f\n", rf, pf, pf / rf
    printf "peak resident memory             %8d kB %8d kB  %5.2f  <= 1.3\n", rm, pm, pm / rm
    printf "start-up notice (3 starts): closes at %.0f ms, %.0f ms after the first frame; " \
           "peak memory %d kB\n", ne, ne - nf, nm
    missed = (pp / rp > 1.25) + (pm / rm > 1.3)
    print missed ? "goal missed" : "goals met"
    exit missed ? 1 : 0
}'

#!/bin/sh
# Two builds of the program against each other: in every round both start once under Xvfb, taking
# turns at starting first, and the median of the per-round differences in the time to the main
# window's first paint is reported with a 95 % bootstrap interval. For changes too small to show
# in the spread between runs of startup.sh.
#
#   bench/compare_startup.sh OLD NEW [rounds]     (default 200 rounds)
#   KORVANTI_BENCH_BUS=1 bench/compare_startup.sh ...   (with a session bus of its own)
#
# OLD and NEW are programs built with KORVANTI_STARTUP_PROBE=ON (as startup.sh builds them);
# the launcher comes from build/perf (BUILD_DIR overrides). Keep both in one folder: the program's
# folder is one of the places Qt looks for plugins. Needs python3 for the statistics.
set -eu
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { echo "usage: $0 OLD NEW [rounds]" >&2; exit 2; }
old=$1
new=$2
rounds=${3:-200}
launcher=${BUILD_DIR:-build/perf}/bench/startup_launcher
[ -x "$launcher" ] || { echo "no launcher at $launcher: run bench/startup.sh once" >&2; exit 2; }
command -v python3 >/dev/null || { echo "python3 is missing" >&2; exit 2; }

. bench/display.sh

paint() { settle; "$launcher" "$1" 2>/dev/null | awk '$1 == "paint" { print $2 }'; }

paint "$old" >/dev/null  # warm the caches
paint "$new" >/dev/null
i=0
while [ "$i" -lt "$rounds" ]; do
    if [ $((i % 2)) -eq 0 ]; then
        a=$(paint "$old")
        b=$(paint "$new")
    else
        b=$(paint "$new")
        a=$(paint "$old")
    fi
    echo "$a $b" >>"$work/rounds"
    i=$((i + 1))
done

python3 - "$work/rounds" <<'PY'
import random, statistics, sys
rounds = [tuple(map(float, line.split())) for line in open(sys.argv[1]) if len(line.split()) == 2]
differences = [new - old for old, new in rounds]
random.seed(1)
medians = sorted(statistics.median(random.choices(differences, k=len(differences)))
                 for _ in range(2000))
print("first paint, medians: old %.2f ms, new %.2f ms" % (
    statistics.median(o for o, _ in rounds), statistics.median(n for _, n in rounds)))
print("new - old per round: median %.2f ms, 95 %% interval %.2f to %.2f ms, %d rounds" % (
    statistics.median(differences), medians[50], medians[1949], len(differences)))
PY

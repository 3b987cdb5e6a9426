#!/bin/sh
# The program's size and the shared libraries it loads. It may name Qt Core, Gui, Widgets,
# PrintSupport and D-Bus (which Gui loads anyway) and the C and C++ runtime as its own needs, and
# the dynamic linker may load nothing beyond those and what they need in turn; the printing module
# it loads at its first print may name the same. Ends with status 1 when either does more.
#
#   bench/binary.sh        (builds a plain Release program in build/perf-plain; BUILD_DIR overrides)
set -eu
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build/perf-plain}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKORVANTI_BUILD_TESTS=OFF \
    -DKORVANTI_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target korvanti >/dev/null
program=$build/korvanti

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

strip -o "$work/stripped" "$program"
echo "program file: $(stat -c %s "$program") bytes, stripped $(stat -c %s "$work/stripped") bytes"
size "$program" | awk 'NR == 2 { printf "text %d, data %d, bss %d bytes\n", $1, $2, $3 }'

# Libraries by their names; ldd prints "name => path (address)" or "path (address)".
libraries() {
    ldd "$1" | awk '$2 == "=>" { print $1; next } { sub(".*/", "", $1); print $1 }' | sort -u
}

readelf -d "$program" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | sort >"$work/needed"
printf '%s\n' libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6 libQt6PrintSupport.so.6 \
    libQt6DBus.so.6 libstdc++.so.6 libm.so.6 libgcc_s.so.1 libc.so.6 | sort >"$work/allowed-needed"

# What the allowed Qt libraries and the runtime load on their own is what the program may load.
module=$build/libkorvanti-print.so
cat "$work/allowed-needed" >"$work/allowed"
for library in $(cat "$work/allowed-needed"); do
    path=$( (ldd "$program"; ldd "$module") | awk -v l="$library" '$1 == l { print $3; exit }')
    [ -n "$path" ] && libraries "$path" >>"$work/allowed"
done
sort -u -o "$work/allowed" "$work/allowed"
libraries "$program" >"$work/loaded"
# D-Bus is allowed only as long as Gui brings it in by itself.
gui=$(ldd "$program" | awk '$1 == "libQt6Gui.so.6" { print $3; exit }')
status=0
if ! libraries "$gui" | grep -qx libQt6DBus.so.6; then
    echo "Qt Gui no longer loads Qt D-Bus, which the program names"
    status=1
fi

echo "named needs ($(wc -l <"$work/needed")): $(tr '\n' ' ' <"$work/needed")"
echo "loaded by the dynamic linker: $(wc -l <"$work/loaded") libraries"
extra_needed=$(comm -23 "$work/needed" "$work/allowed-needed" | tr '\n' ' ')
if [ -n "$extra_needed" ]; then
    echo "needs beyond Qt Core, Gui, Widgets, PrintSupport, D-Bus and the runtime: $extra_needed"
    status=1
fi
extra_loaded=$(comm -23 "$work/loaded" "$work/allowed" | tr '\n' ' ')
if [ -n "$extra_loaded" ]; then
    echo "loaded beyond what those need: $extra_loaded"
    status=1
fi
# The printing module, which the program loads at its first print, may name the same.
echo "printing module: $(stat -c %s "$module") bytes"
readelf -d "$module" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | sort >"$work/module-needed"
echo "its named needs ($(wc -l <"$work/module-needed")): $(tr '\n' ' ' <"$work/module-needed")"
module_extra=$(comm -23 "$work/module-needed" "$work/allowed-needed" | tr '\n' ' ')
if [ -n "$module_extra" ]; then
    echo "the module needs beyond Qt Core, Gui, Widgets, PrintSupport, D-Bus and the runtime: $module_extra"
    status=1
fi
[ "$status" -eq 0 ] && echo "libraries: only Qt Core, Gui, Widgets, PrintSupport, D-Bus and what they need"
exit "$status"

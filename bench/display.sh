# Sourced by the start-up scripts: a scratch folder `$work`, removed at exit, and an Xvfb display
# of its own on the first free number, with Qt's X11 platform and a runtime folder in `$work`.
# With KORVANTI_BENCH_BUS=1 also a session bus of its own, as a desktop session has one; otherwise
# none, and both programs' bus library looks for one when they start (and finds none as long as
# `dbus-launch`, which would start one on the display, is not installed).
work=$(mktemp -d)
# Each start waits this long first (seconds; KORVANTI_BENCH_PAUSE overrides): the display server
# finishes with a client that has just ended only after it has gone, and a program started at once
# waits for that, which no user's start does.
pause=${KORVANTI_BENCH_PAUSE:-0.3}
settle() { sleep "$pause"; }
xvfb=""
bus=""
# Runs once, at exit; a process that has ended already must not stop the rest of it.
cleanup() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || :; fi
    if [ -n "$bus" ]; then kill "$bus" 2>/dev/null || :; fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS
if [ "${KORVANTI_BENCH_BUS:-0}" = 1 ]; then
    command -v dbus-daemon >/dev/null || {
        echo "KORVANTI_BENCH_BUS=1 needs dbus-daemon" >&2
        exit 2
    }
    dbus-daemon --session --fork --nopidfile --print-address=4 --print-pid=5 \
        4>"$work/bus-address" 5>"$work/bus-pid" 2>"$work/bus-errors" || :
    bus=$(cat "$work/bus-pid")
    [ -s "$work/bus-address" ] || {
        echo "the session bus did not start:" >&2
        cat "$work/bus-errors" >&2
        exit 2
    }
    DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus-address")
    export DBUS_SESSION_BUS_ADDRESS
fi

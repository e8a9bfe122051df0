#!/usr/bin/env bash
# Start-up time of the window (process start to the window mapped on the X server) and the
# resident memory of the idle window, under Xvfb, with the full default data. Run by hand:
#   bench/window_startup.sh [path/to/kestrix] [runs]
# The first run of each series starts on empty folders (the data folder is filled and the roster
# caches are written); the others start as a user's later starts do. Without a sound server
# the window first says so and waits for OK: point PULSE_SERVER at one for true figures.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in xvfb-run xdotool; do
    command -v "$tool" > /dev/null || { echo "window_startup.sh: $tool is missing" >&2; exit 1; }
done
if [ -z "${KESTRIX_IN_XVFB:-}" ]; then
    exec env KESTRIX_IN_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

program="$(realpath "${1:-build/release/src/app/kestrix}")"
runs="${2:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME"

for run in $(seq 1 "$runs"); do
    start=$(date +%s%N)
    "$program" > "$work/log.txt" 2>&1 &
    pid=$!
    shown=""
    for _ in $(seq 1 2000); do
        if xdotool search --onlyvisible --name '^Q9XJW Kestrix$' > /dev/null 2>&1; then
            shown=$(date +%s%N)
            break
        fi
        box="$(xdotool search --onlyvisible --name '^Sound$' 2> /dev/null | head -1 || true)"
        [ -n "$box" ] && xdotool windowfocus --sync "$box" key Return
    done
    [ -n "$shown" ] || { echo "run $run: the window did not appear" >&2; kill $pid; exit 1; }
    sleep 5
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    kill $pid
    wait $pid 2> /dev/null || true
    printf 'run %d: window shown %4d ms after start, idle resident memory %6d KiB\n' \
        "$run" $(( (shown - start) / 1000000 )) "$rss"
done

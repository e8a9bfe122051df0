#!/usr/bin/env bash
# Start-up time of the window (process start to the window mapped on the X server), and the
# resident memory and CPU share of the idle window, under Xvfb, with the full default data.
# Run by hand: bench/window_startup.sh [path/to/kestrix] [runs]
# The first run starts on empty folders (the data folder is filled and the roster caches are
# written); the others start as a user's later starts do. Without a sound server the window
# first says so and waits for OK: point PULSE_SERVER at one for true figures.
set -euo pipefail
cd "$(dirname "$0")/.."
ARGS=("$@")
program="$(realpath "${1:-build/release/src/app/kestrix}")"
runs="${2:-5}"
set --  # no further tools: a bare `source` would hand on this script's arguments as tools
source scripts/kestrix-in-xvfb.sh

for run in $(seq 1 "$runs"); do
    start=$(date +%s%N)
    StartKestrix "$program"
    WaitForWindow > /dev/null
    shown=$(date +%s%N)
    sleep 1
    cpu_before=$(CpuTicks $pid)
    sleep 5
    cpu_after=$(CpuTicks $pid)
    rss=$(ResidentKiB $pid)
    kill $pid
    wait $pid 2> /dev/null || true
    printf 'run %d: window shown %4d ms after start; idle: %6d KiB resident, %s %% CPU\n' \
        "$run" $(((shown - start) / 1000000)) "$rss" "$(CoreShare $((cpu_after - cpu_before)) 5000)"
done

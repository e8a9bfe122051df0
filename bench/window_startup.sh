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
source scripts/kestrix-in-xvfb.sh bc

program="$(realpath "${1:-build/release/src/app/kestrix}")"
ticks=$(getconf CLK_TCK)
for run in $(seq 1 "${2:-5}"); do
    start=$(date +%s%N)
    StartKestrix "$program"
    WaitForWindow > /dev/null
    shown=$(date +%s%N)
    sleep 1
    cpu_before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep 5
    cpu_after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    kill $pid
    wait $pid 2> /dev/null || true
    printf 'run %d: window shown %4d ms after start; idle: %6d KiB resident, %.1f %% CPU\n' \
        "$run" $(((shown - start) / 1000000)) "$rss" \
        "$(echo "($cpu_after - $cpu_before) * 100 / $ticks / 5" | bc -l)"
done

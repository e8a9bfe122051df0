#!/usr/bin/env bash
# What a new user hears: starts Kestrix with the README's run command (scripts/start.sh, fresh
# settings and data) under Xvfb on a sound server of its own, opens "Run Contest", presses F1
# and records 20 s of what the window plays, then reads the Morse in it with
# scripts/read_morse.py: the operator's CQ, then the callers, each at its own pitch.
# Usage: scripts/hear_start.sh   (needs xvfb-run, xdotool, PulseAudio with parec and pactl)
set -euo pipefail
cd "$(dirname "$0")/.."
ARGS=("$@")
source scripts/kestrix-in-xvfb.sh pulseaudio parec pactl python3

# scripts/start.sh installs and builds before it starts the window: that is done here first,
# in the foreground, so that the wait for the window is only for the window's own start.
scripts/install-deps.sh
cmake --preset release > /dev/null
cmake --build --preset release --target kestrix kestrix_data
StartSoundServer start
StartKestrix scripts/start.sh
window="$(WaitForWindow)"
sleep 2
ClickPage "$window" "Run Contest"
sleep 1
from=$(($(stat -c %s "$work/heard.raw") / 4 * 4))
xdotool key F1
sleep 20
tail -c +$((from + 1)) "$work/heard.raw" > "$work/after-f1.raw"
# The receiver is muted while the CQ goes out: its spaces are exact silence, and the callers
# come in with the receiver's noise (on by default) right after it.
quiet=$(python3 scripts/read_morse.py "$work/after-f1.raw" 0 --end-of-silence)
echo "after F1 (the CQ):"
python3 scripts/read_morse.py "$work/after-f1.raw" 0 0 "$quiet"
echo "then (the callers):"
python3 scripts/read_morse.py "$work/after-f1.raw" 0 "$quiet" 20

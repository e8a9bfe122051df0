#!/usr/bin/env bash
# Whether the live sound drops out under CPU load: plays a pile-up in the real window under
# Xvfb, on a sound server of its own with a silent sink that is recorded, while N CPU-bound
# processes run (the load of a parallel build). It presses F1 once, records SECONDS of the
# callers in the receiver's noise after the CQ and counts the holes of exact digital silence
# in it (scripts/dropout_check.py); then it sends a CQ and stops it with Esc KEYS times, each
# in a quiet moment, for the time from key to tone at the device (the X server and the
# recorder included). The run's replay record gives the sound's own figures.
# Usage: scripts/dropout_check.sh [--hogs N] [--wpm W] [--seconds S] [--keys K]
#                                 [--program path/to/kestrix]
# (needs xvfb-run, xdotool, PulseAudio with parec and pactl, python3)
set -euo pipefail
cd "$(dirname "$0")/.."
ARGS=("$@")
hogs=8 wpm=30 seconds=40 keys=12 program=build/release/src/app/kestrix
while [ $# -gt 0 ]; do
    case "$1" in
        --hogs) hogs="$2"; shift ;;
        --wpm) wpm="$2"; shift ;;
        --seconds) seconds="$2"; shift ;;
        --keys) keys="$2"; shift ;;
        --program) program="$2"; shift ;;
        *) echo "$(basename "$0"): unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
if [ $((wpm % 2)) -ne 0 ] || [ "$wpm" -lt 12 ] || [ "$wpm" -gt 60 ]; then
    echo "$(basename "$0"): --wpm takes an even speed from 12 to 60" >&2
    exit 2
fi
program="$(realpath "$program")"
source scripts/kestrix-in-xvfb.sh pulseaudio parec pactl python3

StartSoundServer dropouts

# WPX, eight callers at the operator's speed, receiver noise on.
config="$XDG_CONFIG_HOME/Q9XJW Software"
mkdir -p "$config"
cat > "$config/Kestrix.conf" << EOF
[Setup]
Style=9
Contestants=7
Working%20Speed=$(((wpm - 12) / 2))
Initial%20Speed=$(((wpm - 12) / 2))
Max%20Speed=0
Rx%20Noise=4
Duration=4
EOF
replays="$HOME/Documents/Q9XJW Software/Kestrix/Replays"

Recorded() {
    stat -c %s "$work/heard.raw"
}

StartKestrix "$program"
window="$(WaitForWindow)"
sleep 1
ClickPage "$window" "Run Contest"
sleep 1
for _ in $(seq 1 "$hogs"); do
    (while :; do :; done) &
    helpers="$helpers $!"
done
sleep 1
cq=$(Recorded)
xdotool key F1
# The CQ lasts a few seconds (about 25 words' length at 12 WPM); the callers then call again
# and again, unanswered.
sleep $((12 * 30 / wpm + 3 + seconds))

offsets=()
for _ in $(seq 1 "$keys"); do
    xdotool key Escape
    for _ in $(seq 1 50); do
        python3 scripts/dropout_check.py --quiet "$work/heard.raw" && break
        sleep 0.2
    done
    offsets+=("$(Recorded)")
    xdotool key F1
    sleep 1
done
xdotool key Escape
sleep 0.5
kill $helpers 2> /dev/null || true
helpers=""
ClickPage "$window" "Configure Contest"
sleep 1
kill "$pid"
wait "$pid" 2> /dev/null || true

echo "$hogs CPU-bound processes on $(nproc) cores, $wpm WPM:"
python3 scripts/dropout_check.py "$work/heard.raw" "$cq" "$seconds" "${offsets[@]}"
record="$(ls -t "$replays"/*.replay 2> /dev/null | head -1)"
if [ -n "$record" ]; then
    echo "the run's record:" $(grep -E '^(late-frames|underrun-frames|device-underflows) ' "$record")
    awk '$1 == "lead" {first = $2} $1 == "l" {n++; if ($3 > most) most = $3; last = $3}
         END {printf "the lead: %d frames at the start, %d changes, at most %d, %d at the end\n",
                     first, n, n ? most : first, n ? last : first}' "$record"
fi

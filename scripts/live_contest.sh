#!/usr/bin/env bash
# Plays contest runs in the real window under Xvfb, on a sound server of its own with a silent
# sink that is recorded: scripts/play_contest.py listens, reads the Morse and works a few
# contacts with the keyboard (xdotool). Each run's replay record is then played again with
# kestrix-render --replay, which says whether it gives the window's log and score line.
# With --pileup eight stations call, with QRM and DQRM: the script copies little then and logs
# what it made of them, which the replay must still agree with. The window's resident memory
# and CPU share are printed for every run, and the frames from a key to its tone at the mixer
# (scripts/key_to_tone.py, from the replay's sound).
# Usage: scripts/live_contest.sh [--so2r] [--pileup] [--runs N] [--contacts N]
#                                [--screenshot FILE] [--program path/to/kestrix]
# (needs xvfb-run, xdotool, ImageMagick's import, PulseAudio with parec and pactl, python3)
set -euo pipefail
cd "$(dirname "$0")/.."
ARGS=("$@")
so2r=0 pileup=0 runs=1 contacts=3 screenshot="" program=build/release/src/app/kestrix
while [ $# -gt 0 ]; do
    case "$1" in
        --so2r) so2r=1 ;;
        --pileup) pileup=1 ;;
        --runs) runs="$2"; shift ;;
        --contacts) contacts="$2"; shift ;;
        --screenshot) screenshot="$(realpath -m "$2")"; shift ;;
        --program) program="$2"; shift ;;
        *) echo "$(basename "$0"): unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
program="$(realpath "$program")"
render="$(dirname "$program")/../render/kestrix-render"
source scripts/kestrix-in-xvfb.sh import pulseaudio parec pactl python3

StartSoundServer contest

# WPX, one caller at the operator's 30 WPM (eight with --pileup), no receiver noise.
config="$XDG_CONFIG_HOME/Q9XJW Software"
mkdir -p "$config"
cat > "$config/Kestrix.conf" << EOF
[Setup]
Style=9
Contestants=$((pileup ? 7 : 0))
Working%20Speed=9
Initial%20Speed=9
Max%20Speed=0
Rx%20Noise=0
Duration=4
SO2R%20Enabled=$so2r
QRM=$pileup
DQRM=$pileup
EOF
replays="$HOME/Documents/Q9XJW Software/Kestrix/Replays"

matched=0
for run in $(seq 1 "$runs"); do
    StartKestrix "$program"
    window="$(WaitForWindow)"
    sleep 1
    ClickPage "$window" "Run Contest"
    sleep 1
    shot=()
    [ "$run" = 1 ] && [ -n "$screenshot" ] && shot=(--screenshot "$screenshot" --window "$window")
    # The window's resident memory (largest seen) and CPU share while it plays.
    cpu_before=$(CpuTicks "$pid")
    began=$(date +%s%N)
    ( peak=0; while kill -0 "$pid" 2> /dev/null; do
          rss=$(ResidentKiB "$pid")
          [ "$rss" -gt "$peak" ] && { peak=$rss; echo "$peak" > "$work/peak"; }
          sleep 0.5
      done ) &
    sampler=$!
    anyway=()
    [ "$pileup" = 1 ] && anyway=(--log-anyway)
    python3 scripts/play_contest.py --recording "$work/heard.raw" --contacts "$contacts" \
        "${anyway[@]}" "${shot[@]}" || true
    cpu_after=$(CpuTicks "$pid")
    ms=$((($(date +%s%N) - began) / 1000000))
    printf 'run %d: window at most %d KiB resident, %s %% of a core over %d s of play\n' \
        "$run" "$(cat "$work/peak")" "$(CoreShare $((cpu_after - cpu_before)) "$ms")" \
        $(((ms + 500) / 1000))
    ClickPage "$window" "Configure Contest"
    sleep 1
    kill "$pid"
    wait "$pid" 2> /dev/null || true
    wait "$sampler" 2> /dev/null || true
    record="$(ls -t "$replays"/*.replay | head -1)"
    echo "run $run: $(grep -c '^log ' "$record") log lines, late frames" \
        "$(sed -n 's/^late-frames //p' "$record"), record $(basename "$record")"
    if "$render" --replay "$record" --out "$work/replay.wav"; then
        matched=$((matched + 1))
    fi
    python3 scripts/key_to_tone.py "$record" "$work/replay.wav"
    cp "$record" "${KESTRIX_KEEP_REPLAYS:-$work}/" 2> /dev/null || true
done
echo "$matched of $runs runs replayed to the window's log and score line"

#!/usr/bin/env bash
# The golden check: seeded runs of every contest, the QRM generator, the Morse renderer and
# replays of runs played in the window, each reduced to the SHA-256 of what it printed (the
# run log and the score line) and of every sample it rendered. A change of structure must
# leave every line of expected.txt as it is; a change that means to alter a run updates the
# file (--update) and says why in its commit.
# Usage: tests/golden/golden.sh [--update] path/to/kestrix-render [data folder]
# (the data folder defaults to the one the build made beside the program)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
update=0
if [ "${1:-}" = --update ]; then update=1; shift; fi
render="$(realpath "$1")"
data=(--data-folder "$(realpath "${2:-$(dirname "$render")/../../data}")")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One case: runs kestrix-render with the given options and prints the case's line.
Case() {
    local name="$1"; shift
    local status=0
    "$render" "$@" --out "$work/sound.wav" > "$work/printed.txt" 2> /dev/null || status=$?
    printf '%s exit=%d printed=%s sound=%s\n' "$name" "$status" \
        "$(sha256sum < "$work/printed.txt" | cut -c1-16)" \
        "$( [ -f "$work/sound.wav" ] && sha256sum < "$work/sound.wav" | cut -c1-16 || echo none)"
    rm -f "$work/sound.wav"
}

Cases() {
    local contests=("ARRL FD" "ARRL Sweepstakes" "CQ WW" "CWOps CWT" "EU VHF Field Day" "IOTA"
                    "NAQCC Sprint" "NAQP" "SKCC Sprint" "WPX")
    local seed=11 c name
    for c in "${contests[@]}"; do
        name="${c// /_}"
        Case "run/$name" --contest-run "$c" --minutes 3 --accuracy 85 --seed $seed "${data[@]}"
        Case "run-so2r-qrm-dqrm/$name" --contest-run "$c" --minutes 3 --accuracy 75 \
            --so2r --qrm --dqrm --seed $((seed + 1)) "${data[@]}"
        Case "run-esm/$name" --contest-run "$c" --minutes 2 --accuracy 60 --esm \
            --seed $((seed + 2)) "${data[@]}"
        Case "qrm/$name" --qrm --contest "$c" --seconds 20 --seed $((seed + 3)) "${data[@]}"
        seed=$((seed + 10))
    done
    Case text/plain --text "CQ TEST DQ9XJW 5NN 001" --wpm 28 --pitch 650
    Case text/effects --text "TU DQ9XJW 599 14" --wpm 18 --pitch 500 --noise 6 --strength S4 \
        --chirp --buzz --qrm-tone 700:3000 --left
    Case text/staccato --text "R 73 EE" --wpm 40 --pitch 900 --staccato --noise 9 --right
    local record
    for record in "$here"/replays/*.replay; do
        [ -e "$record" ] || continue
        Case "replay/$(basename "$record" .replay)" --replay "$record" "${data[@]}"
    done
}

if [ "$update" = 1 ]; then
    Cases > "$here/expected.txt"
    echo "golden: wrote $(wc -l < "$here/expected.txt") cases to $here/expected.txt"
    exit 0
fi
Cases > "$work/actual.txt"
if diff -u "$here/expected.txt" "$work/actual.txt"; then
    echo "golden: all $(wc -l < "$work/actual.txt") cases as expected"
else
    echo "golden: the cases above changed (- expected, + now)" >&2
    exit 1
fi

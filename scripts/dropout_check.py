#!/usr/bin/env python3
"""Reads a recording of what the window played (raw 16-bit stereo at 44.1 kHz) for
scripts/dropout_check.sh: the holes of exact digital silence in the receiver's noise after the
CQ, and the time from each key to its first tone.
Usage: dropout_check.py FILE CQ_KEY_BYTE SECONDS [KEY_BYTE ...]
       dropout_check.py --quiet FILE   (exit status 0 when its last half second has no tone)
With the receiver's noise on, nothing the window plays is exactly silent but the spaces of the
operator's own messages (the receiver is muted while it sends): a run of silent frames
anywhere else is sound that never reached the device."""
import array
import os
import statistics
import sys

RATE = 44100
HOLE = 32  # frames of exact silence that no noise gives by chance (it holds a value 8 frames)
PIECE = RATE // 100  # the silent pieces of a muted receiver are found 10 ms at a time
CQ_OVER = int(2.5 * RATE)  # longer than any Morse character and its spaces at 12 WPM
LOUD = 2500  # above any receiver noise, below a keyed tone
QUIET_BEFORE = RATE // 2


def frames(path, start):
    with open(path, "rb") as f:
        f.seek(start)
        data = f.read()
    both = array.array("h")
    both.frombytes(data[: len(data) // 4 * 4])
    return both


def silent_runs(both, least):
    """(first frame, length) of every run of at least `least` frames silent on both channels."""
    runs, start = [], None
    n = len(both) // 2
    for i in range(n):
        if both[2 * i] == 0 and both[2 * i + 1] == 0:
            if start is None:
                start = i
        elif start is not None:
            if i - start >= least:
                runs.append((start, i - start))
            start = None
    if start is not None and n - start >= least:
        runs.append((start, n - start))
    return runs


def end_of_cq(runs):
    """The frame where the muted receiver's last space of the CQ ends: the end of the first
    silent piece that no further one follows within CQ_OVER."""
    pieces = [r for r in runs if r[1] >= PIECE]
    for i, (start, length) in enumerate(pieces):
        end = start + length
        if i + 1 == len(pieces) or pieces[i + 1][0] - end > CQ_OVER:
            return end
    return None


def key_to_tone(path, key_byte):
    """Milliseconds from the key (the recording's length when it was pressed) to the first loud
    frame after it; None when something sounded just before it or nothing came."""
    left = frames(path, max(0, key_byte - 4 * QUIET_BEFORE))[0::2]
    before = min(QUIET_BEFORE, key_byte // 4)
    if any(abs(s) > LOUD for s in left[:before]):
        return None
    tone = next((i for i in range(before, min(len(left), before + RATE)) if abs(left[i]) > LOUD),
                None)
    return None if tone is None else (tone - before) * 1000 / RATE


def quiet_at_end(path):
    """No loud frame in the recording's last half second."""
    size = os.path.getsize(path) // 4 * 4
    return all(abs(s) <= LOUD for s in frames(path, max(0, size - 4 * QUIET_BEFORE)))


def main():
    if sys.argv[1] == "--quiet":
        sys.exit(0 if quiet_at_end(sys.argv[2]) else 1)
    path, cq_key, seconds = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    both = frames(path, cq_key)
    runs = silent_runs(both, HOLE)
    cq_end = end_of_cq(runs)
    if cq_end is None:
        sys.exit("dropout_check: the CQ's muted spaces were not found")
    last = cq_end + int(seconds * RATE)
    holes = [length for start, length in runs if cq_end < start < last]
    heard = min(last, len(both) // 2) - cq_end
    print(f"holes of digital silence in {heard / RATE:.1f} s of noise after the CQ: {len(holes)}"
          + (f", {' '.join(str(h) for h in holes)} frames (longest {max(holes) / RATE * 1000:.1f} ms)"
             if holes else ""))
    delays = [d for d in (key_to_tone(path, int(k)) for k in sys.argv[4:]) if d is not None]
    if delays:
        print(f"key to tone at the device, {len(delays)} keys: median {statistics.median(delays):.0f}"
              f" ms (min {min(delays):.0f}, max {max(delays):.0f})")


if __name__ == "__main__":
    main()

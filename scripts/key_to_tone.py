#!/usr/bin/env python3
"""Key to tone at the mixer, from a run played in the window: its replay record gives the
frame of each key (F1, Insert, "+"), and the replay's sound (kestrix-render --replay --out,
which plays the very timeline of the live run) the frame of the first tone after it. Keys
pressed while something was sounding, or within a word space of it, are left out: the tone
after them may be the rest of a message."""
import array
import struct
import sys

KEYS = {("d", 112), ("d", 45), ("p", 43)}  # F1, Insert, "+"
LOUD = 2000
QUIET_BEFORE = 22050  # half a second: longer than a word space at 12 WPM


def left_channel(wav_path):
    with open(wav_path, "rb") as f:
        data = f.read()
    pos = 12
    while pos + 8 <= len(data):
        chunk, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        if chunk == b"data":
            samples = array.array("h")
            samples.frombytes(data[pos + 8:pos + 8 + size // 4 * 4])
            return samples[0::2]
        pos += 8 + size + (size & 1)
    sys.exit("key_to_tone: no sound in " + wav_path)


def main():
    record, wav = sys.argv[1], sys.argv[2]
    left = left_channel(wav)
    frames = []
    for line in open(record, encoding="latin-1"):
        fields = line.split()
        if len(fields) > 2 and (fields[0], int(fields[2]) if fields[2].isdigit() else -1) in KEYS:
            frames.append(int(fields[1]))
    delays = []
    for key in frames:
        if any(abs(s) > LOUD for s in left[max(0, key - QUIET_BEFORE):key + 441]):
            continue  # something was sounding already
        tone = next((i for i in range(key, min(len(left), key + 44100)) if abs(left[i]) > LOUD),
                    None)
        if tone is not None:
            delays.append(tone - key)
    if delays:
        print(f"key to tone at the mixer: {len(delays)} keys, {min(delays)} / "
              f"{sum(delays) / len(delays):.0f} / {max(delays)} frames (min / mean / max)")


if __name__ == "__main__":
    main()

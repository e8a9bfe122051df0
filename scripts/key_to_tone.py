#!/usr/bin/env python3
"""Key to tone at the mixer, from a run played in the window: its replay record gives the
frame of each key (F1, Insert, "+"), and the replay's sound (kestrix-render --replay --out,
which plays the very timeline of the live run) the frame of the first tone after it. Keys
pressed while something was sounding, or within a word space of it, are left out: the tone
after them may be the rest of a message."""
import array
import sys
import wave

KEYS = {("d", 112), ("d", 45), ("p", 43)}  # F1, Insert, "+"
LOUD = 2000
QUIET_BEFORE = 22050  # half a second: longer than a word space at 12 WPM


def left_channel(wav_path):
    try:
        with wave.open(wav_path, "rb") as wav:
            channels = wav.getnchannels()
            data = wav.readframes(wav.getnframes())
    except (OSError, EOFError, wave.Error) as error:
        sys.exit(f"key_to_tone: no sound in {wav_path}: {error}")
    samples = array.array("h")
    samples.frombytes(data[: len(data) // 2 * 2])
    return samples[0::channels]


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

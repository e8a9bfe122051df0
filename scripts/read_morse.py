#!/usr/bin/env python3
"""Reads the Morse in a recording of what Kestrix played (raw 16-bit stereo at 44.1 kHz): finds
the pitches present between two times and reads each on its own, so that stations calling on
top of one another come apart. With --end-of-silence it prints instead where the channel's last
stretch of exact silence ends (a muted receiver), in seconds.
Usage: read_morse.py FILE CHANNEL FROM_SECONDS TO_SECONDS
       read_morse.py FILE CHANNEL --end-of-silence"""
import math
import sys

from morse_listen import RATE, end_of_silence, marks_of, samples, words_of_marks

WIN, HOP = 1102, 220  # 25 ms windows: callers 40 Hz apart stay apart


def power(x, f):
    w = 2*math.pi*f/RATE; c = 2*math.cos(w); s1 = s2 = 0.0
    for v in x:
        s0 = v + c*s1 - s2; s2 = s1; s1 = s0
    return s1*s1 + s2*s2 - c*s1*s2


def pitches(x):
    """The pitches present: peaks of the spectrum of 0.2 s pieces, in steps of 5 Hz."""
    chunks = [x[i:i+8820] for i in range(0, len(x)-8820, 8820)]
    freqs = list(range(400, 900, 5))
    spectrum = [sum(power(c, f) for c in chunks) for f in freqs]
    top = max(spectrum)
    return [freqs[i] for i in range(1, len(freqs)-1) if spectrum[i] >= spectrum[i-1]
            and spectrum[i] > spectrum[i+1] and spectrum[i] > top/30]


def main():
    path, channel = sys.argv[1], int(sys.argv[2])
    x = samples(path, 0, channel)
    if sys.argv[3:] == ["--end-of-silence"]:
        print(f"{end_of_silence(x):.2f}")
        return
    begin = float(sys.argv[3])
    x = x[int(begin*RATE):int(float(sys.argv[4])*RATE)]
    for f in pitches(x):
        env = [power(x[i:i+WIN], f) for i in range(0, len(x)-WIN, HOP)]
        srt = sorted(env); lo = srt[len(srt)//10]+1; hi = srt[-len(srt)//10]
        marks, _ = marks_of(env + [0], max(hi/8, math.sqrt(lo*hi)), 3)
        if len(marks) < 4:
            continue
        unit = sorted(m[1] for m in marks)[len(marks)//5]  # dots are the shortest marks
        text = " ".join(words_of_marks(marks, unit))
        print(f"{f} Hz from {begin + marks[0][0]*HOP/RATE:.2f} s, "
              f"~{round(60/(unit*HOP/RATE*50))} WPM: {text}")


if __name__ == "__main__":
    main()

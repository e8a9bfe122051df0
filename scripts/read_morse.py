#!/usr/bin/env python3
"""Reads the Morse in a recording of what Kestrix played (raw 16-bit stereo at 44.1 kHz): finds
the pitches present between two times and reads each on its own, so that stations calling on
top of one another come apart.
Usage: read_morse.py FILE CHANNEL FROM_SECONDS TO_SECONDS"""
import array
import math
import sys

from morse_listen import words_of_marks

RATE = 44100


def power(x, f):
    w = 2*math.pi*f/RATE; c = 2*math.cos(w); s1 = s2 = 0.0
    for v in x:
        s0 = v + c*s1 - s2; s2 = s1; s1 = s0
    return s1*s1 + s2*s2 - c*s1*s2


data = open(sys.argv[1], "rb").read()
s = array.array("h"); s.frombytes(data[:len(data)//4*4])
x = s[int(sys.argv[2])::2][int(float(sys.argv[3])*RATE):int(float(sys.argv[4])*RATE)]
# the pitches: 0.2 s pieces in steps of 5 Hz
chunks = [x[i:i+8820] for i in range(0, len(x)-8820, 8820)]
freqs = list(range(400, 900, 5))
spectrum = [sum(power(c, f) for c in chunks) for f in freqs]
top = max(spectrum)
peaks = [freqs[i] for i in range(1, len(freqs)-1)
         if spectrum[i] >= spectrum[i-1] and spectrum[i] > spectrum[i+1] and spectrum[i] > top/30]
WIN, HOP = 1102, 220  # 25 ms windows: callers 40 Hz apart stay apart
for f in peaks:
    env = [power(x[i:i+WIN], f) for i in range(0, len(x)-WIN, HOP)]
    srt = sorted(env); lo = srt[len(srt)//10]+1; hi = srt[-len(srt)//10]
    th = max(hi/8, math.sqrt(lo*hi))
    marks, st = [], None
    for i, e in enumerate(env + [0]):
        if e > th and st is None: st = i
        elif e <= th and st is not None:
            if i - st >= 3: marks.append((st, i-st))
            st = None
    if len(marks) < 4: continue
    unit = sorted(m[1] for m in marks)[len(marks)//5]  # dots are the shortest marks
    text = " ".join(words_of_marks(marks, unit))
    print(f"{f} Hz from {float(sys.argv[3]) + marks[0][0]*HOP/RATE:.2f} s, ~{round(60/(unit*HOP/RATE*50))} WPM: {text}")

#!/usr/bin/env python3
"""Plays a Kestrix drill page as an operator would: listens to what the window plays (raw
16-bit stereo at 44.1 kHz, recorded from the sound server into a growing file), reads the
Morse, types an answer with xdotool and presses Enter. Answers follow a plan of R (right) and
W (wrong, one character changed); then a screenshot is taken while the next item plays."""
import argparse
import os
import subprocess
import sys
import time

from morse_listen import UNCUT, wait_for_words


def hear(path, start, wpm):
    """Waits until an item has been played to its end after `start`; returns its text."""
    words = wait_for_words(path, start, wpm, 2000, timeout=30)
    if not words:
        sys.exit("copy_drill: nothing was heard")
    return words[-1]  # what came before is an earlier item


def wrong(text):
    last = text[-1]
    swap = "8" if last.isdigit() and last != "8" else ("3" if last.isdigit() else "X")
    return text[:-1] + (swap if swap != last else "Q")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--recording", required=True)
    parser.add_argument("--plan", required=True)
    parser.add_argument("--wpm", type=int, default=24)
    parser.add_argument("--numbers", action="store_true")
    parser.add_argument("--screenshot", required=True)
    parser.add_argument("--window", required=True)
    parser.add_argument("--tab", required=True, help="X,Y of the page's tab in the window")
    args = parser.parse_args()

    start, wpm, floor = os.path.getsize(args.recording), args.wpm, max(args.wpm - 5, 12)
    x, y = args.tab.split(",")
    subprocess.run(["xdotool", "mousemove", "--window", args.window, x, y, "click", "1"],
                   check=True)
    for answer in args.plan:
        heard = hear(args.recording, start, wpm)
        if args.numbers:
            heard = "".join(UNCUT.get(c, c) for c in heard)
        typed = heard if answer == "R" else wrong(heard)
        print(f"heard {heard} at {wpm} WPM, typed {typed}", flush=True)
        subprocess.run(["xdotool", "type", "--delay", "60", typed.lower()], check=True)
        time.sleep(0.3)
        start = os.path.getsize(args.recording)
        subprocess.run(["xdotool", "key", "Return"], check=True)
        wpm = min(wpm + 1, args.wpm) if answer == "R" else max(wpm - 1, floor)
    time.sleep(1.5)
    subprocess.run(["import", "-window", args.window, args.screenshot], check=True)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Works contacts on the Kestrix run page as an operator would: listens to what the window
plays (raw 16-bit stereo at 44.1 kHz, recorded from the sound server into a growing file; the
main radio in the left ear), reads the Morse, and answers with the keyboard through xdotool:
F1, the caller's callsign, Insert, Space, its serial number, "+". For a run with one calling
station at the operator's own speed and no receiver noise (WPX)."""
import argparse
import os
import subprocess
import sys
import time

from morse_listen import UNCUT, wait_for_words


def hear(path, start, wpm, at_least):
    """The words played after byte `start`, once at least `at_least` were heard and the sound
    has been quiet for a while; None when that did not happen in time."""
    return wait_for_words(path, start, wpm, 1500, click_units=1 / 3, at_least=at_least,
                          quiet_units=12)


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "50", text.lower()], check=True)


def contact(args, own_call):
    """One contact: CQ, the caller copied and answered, its number logged. False when nobody
    called or the exchange did not come; with --log-anyway what was made of the pile-up is
    logged all the same (most likely wrong)."""
    start = os.path.getsize(args.recording)
    key("F1")
    cq = ["CQ", "TEST", own_call]
    heard = hear(args.recording, start, args.wpm, len(cq) + 1) or []
    # The end of the last contact's "TU" may come before the CQ, run into its first word.
    after = next((i + len(cq) for i in range(len(heard))
                  if heard[i].endswith(cq[0]) and heard[i + 1:i + len(cq)] == cq[1:]), None)
    if after is None or after >= len(heard):
        print(f"no caller after the CQ: {heard}", flush=True)
        if not args.log_anyway:
            return False
    call = heard[after] if after is not None and after < len(heard) else "K1ABC"
    call = call.replace("#", "") or "K1ABC"
    start = os.path.getsize(args.recording)
    type_text(call)
    key("Insert")
    sent = [call, "5NN"]
    heard = hear(args.recording, start, args.wpm, len(sent) + 3)
    if not heard or heard[:2] != sent:
        print(f"no exchange from {call}: {heard}", flush=True)
        if not args.log_anyway:
            return False
        heard = heard or ["1"]
    number = "".join(UNCUT.get(c, c) for c in heard[-1] if c.isalnum()).lstrip("0") or "1"
    print(f"worked {call}, number {heard[-1]} ({number})", flush=True)
    key("space")
    type_text(number)
    key("plus")
    time.sleep(0.5)
    return True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--recording", required=True)
    parser.add_argument("--contacts", type=int, default=3)
    parser.add_argument("--wpm", type=int, default=30)
    parser.add_argument("--call", default="DQ9XJW")
    parser.add_argument("--log-anyway", action="store_true")
    parser.add_argument("--screenshot", help="taken after the contacts, with the run going on")
    parser.add_argument("--window")
    args = parser.parse_args()

    worked, tries = 0, 0
    while worked < args.contacts and tries < 3 * args.contacts:
        tries += 1
        if contact(args, args.call):
            worked += 1
        else:
            key("Escape", "F12")  # start over with a fresh CQ
            time.sleep(2)
    if args.screenshot:
        time.sleep(1)
        subprocess.run(["import", "-window", args.window, args.screenshot], check=True)
    print(f"{worked} contacts in {tries} tries", flush=True)
    sys.exit(0 if worked == args.contacts else 1)


if __name__ == "__main__":
    main()

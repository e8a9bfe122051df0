"""What the scripts that play Kestrix's pages by ear share: the Morse table, a recording of what
the window plays (raw 16-bit stereo at 44.1 kHz) read into samples and levels, marks found in
levels and read into words, and the wait for words to be played."""
import array
import time

MORSE = {
    ".-": "A", "-...": "B", "-.-.": "C", "-..": "D", ".": "E", "..-.": "F", "--.": "G",
    "....": "H", "..": "I", ".---": "J", "-.-": "K", ".-..": "L", "--": "M", "-.": "N",
    "---": "O", ".--.": "P", "--.-": "Q", ".-.": "R", "...": "S", "-": "T", "..-": "U",
    "...-": "V", ".--": "W", "-..-": "X", "-.--": "Y", "--..": "Z", "-----": "0",
    ".----": "1", "..---": "2", "...--": "3", "....-": "4", ".....": "5", "-....": "6",
    "--...": "7", "---..": "8", "----.": "9", "-..-.": "/", "..--..": "?",
}
UNCUT = {"T": "0", "A": "1", "N": "9"}  # cut digits read back
RATE = 44100
BLOCK = 64  # frames per level reading


def samples(path, start=0, channel=0):
    """One channel (0 left, 1 right) of the recording at `path`, from byte offset `start`."""
    with open(path, "rb") as f:
        f.seek(start)
        data = f.read()
    both = array.array("h")
    both.frombytes(data[: len(data) // 4 * 4])
    return both[channel::2]


def levels(path, start):
    """Mean magnitude of the left channel per block of frames, from byte offset `start`."""
    left = samples(path, start)
    return [sum(map(abs, left[i:i + BLOCK])) // BLOCK for i in range(0, len(left) - BLOCK, BLOCK)]


def end_of_silence(channel):
    """Seconds from the start of `channel` to the end of its last 10 ms of exact silence (0 when
    there is none): a muted receiver is silent, its noise never is."""
    piece = RATE // 100
    silent = [i for i in range(0, len(channel) - piece, piece) if not any(channel[i:i + piece])]
    return (silent[-1] + piece) / RATE if silent else 0.0


def unit_blocks(wpm):
    """The length of a dot at `wpm` words a minute, in level blocks."""
    return 1.2 * RATE / wpm / BLOCK


def marks_of(level, threshold, min_len=0):
    """The marks (start, length) where `level` is above `threshold`, leaving out those shorter
    than `min_len` (clicks), and whether a mark is still sounding at the end."""
    marks, start = [], None
    for i, value in enumerate(level):
        if value > threshold and start is None:
            start = i
        elif value <= threshold and start is not None:
            if i - start >= min_len:
                marks.append((start, i - start))
            start = None
    return marks, start is not None


def words_of_marks(marks, unit):
    """The words keyed by marks (start, length), with dots `unit` long: a dash is longer than
    two dots, a letter space than two, a word space than five."""
    words, word, symbol = [], "", ""
    for i, (start, length) in enumerate(marks):
        if i:
            gap = start - marks[i - 1][0] - marks[i - 1][1]
            if gap > 2 * unit:
                word += MORSE.get(symbol, "#")
                symbol = ""
            if gap > 5 * unit:
                words.append(word)
                word = ""
        symbol += "-" if length > 2 * unit else "."
    if marks:
        words.append(word + MORSE.get(symbol, "#"))
    return words


def wait_for_words(path, start, wpm, threshold, click_units=0.0, at_least=1, quiet_units=10,
                   timeout=15.0):
    """The words keyed at `wpm` after byte `start` of the growing recording at `path`, once at
    least `at_least` were heard and it has been quiet for `quiet_units` dots since; None when
    that did not happen within `timeout` seconds. Marks are where the level is above
    `threshold`; those shorter than `click_units` dots are clicks."""
    unit = unit_blocks(wpm)
    deadline = time.time() + timeout
    while time.time() < deadline:
        time.sleep(0.25)
        level = levels(path, start)
        marks, sounding = marks_of(level, threshold, click_units * unit)
        words = words_of_marks(marks, unit)
        quiet = len(level) - sum(marks[-1]) if marks else len(level)
        if len(words) >= at_least and not sounding and quiet > quiet_units * unit:
            return words
    return None

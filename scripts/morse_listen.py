"""What the scripts that play Kestrix's pages by ear share: the Morse table and the level of
a recording of what the window plays (raw 16-bit stereo at 44.1 kHz, the left channel)."""
import array

MORSE = {
    ".-": "A", "-...": "B", "-.-.": "C", "-..": "D", ".": "E", "..-.": "F", "--.": "G",
    "....": "H", "..": "I", ".---": "J", "-.-": "K", ".-..": "L", "--": "M", "-.": "N",
    "---": "O", ".--.": "P", "--.-": "Q", ".-.": "R", "...": "S", "-": "T", "..-": "U",
    "...-": "V", ".--": "W", "-..-": "X", "-.--": "Y", "--..": "Z", "-----": "0",
    ".----": "1", "..---": "2", "...--": "3", "....-": "4", ".....": "5", "-....": "6",
    "--...": "7", "---..": "8", "----.": "9", "-..-.": "/", "..--..": "?",
}
UNCUT = {"T": "0", "A": "1", "N": "9"}  # cut digits read back
BLOCK = 64  # frames per level reading


def levels(path, start):
    """Mean magnitude of the left channel per block of frames, from byte offset `start`."""
    with open(path, "rb") as f:
        f.seek(start)
        data = f.read()
    samples = array.array("h")
    samples.frombytes(data[: len(data) // 4 * 4])
    left = samples[0::2]
    return [sum(map(abs, left[i:i + BLOCK])) // BLOCK for i in range(0, len(left) - BLOCK, BLOCK)]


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

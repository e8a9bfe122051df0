/*
 * Maps characters to Morse patterns and turns a pattern into its length in units and the frame
 * positions of its marks. A dot takes two units and a dash four, each including the one-unit gap
 * after it; a word space adds five, and each keyed piece closes with two more.
 */
#include "audio/morse_table.h"

namespace kestrix {

namespace {

constexpr MorseTableEntry kLetters[26] = {
    {'a', ".-"},   {'b', "-..."}, {'c', "-.-."}, {'d', "-.."},  {'e', "."},    {'f', "..-."},
    {'g', "--."},  {'h', "...."}, {'i', ".."},   {'j', ".---"}, {'k', "-.-"},  {'l', ".-.."},
    {'m', "--"},   {'n', "-."},   {'o', "---"},  {'p', ".--."}, {'q', "--.-"}, {'r', ".-."},
    {'s', "..."},  {'t', "-"},    {'u', "..-"},  {'v', "...-"}, {'w', ".--"},  {'x', "-..-"},
    {'y', "-.--"}, {'z', "--.."},
};

constexpr MorseTableEntry kDigits[10] = {
    {'0', "-----"}, {'1', ".----"}, {'2', "..---"}, {'3', "...--"}, {'4', "....-"},
    {'5', "....."}, {'6', "-...."}, {'7', "--..."}, {'8', "---.."}, {'9', "----."},
};

constexpr MorseTableEntry kSlash{'/', "-..-."};
constexpr MorseTableEntry kQuestion{'?', "..--.."};
constexpr MorseTableEntry kWordSpace{' ', " "};
// TCWSender recognizes an idle piece by comparing with this entry's address, so idle is the one
// entry whose pattern holds '?'.
constexpr MorseTableEntry kIdle{'\0', "?"};

}  // namespace

const MorseTableEntry& FindMorseEntry(char c) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') return kLetters[c - 'a'];
    if (c >= '0' && c <= '9') return kDigits[c - '0'];
    if (c == '/') return kSlash;
    if (c == '?') return kQuestion;
    return kWordSpace;
}

const MorseTableEntry& IdleMorseEntry() { return kIdle; }

int UnitFrames(int wpm) {
    if (wpm <= 0) return 0;
    // 52,920,000 / (wpm × 1000) is 44,100 × 1.2 / wpm: at 20 WPM, 2646 frames or 60 ms.
    return 52'920'000 / (wpm * 1000);
}

int PieceUnits(std::string_view pattern) {
    int count = 0;
    for (char symbol : pattern) {
        switch (symbol) {
            case '-': count += 4; break;
            case '.': count += 2; break;
            case ' ': count += 5; break;
            // Sets rather than adds, so the idle pattern counts exactly one unit and then skips
            // the closing two below.
            case '?': count = 1; break;
            default: break;
        }
    }
    if (count > 1) count += 2;
    return count;
}

MorseLayout PieceLayout(std::string_view pattern, int unitFrames) {
    MorseLayout layout;
    if (unitFrames <= 0) return layout;
    int cursor = 0;
    for (char symbol : pattern) {
        switch (symbol) {
            case '.':
                layout.marks.push_back({cursor, unitFrames});
                cursor += 2 * unitFrames;
                break;
            case '-':
                layout.marks.push_back({cursor, 3 * unitFrames});
                cursor += 4 * unitFrames;
                break;
            case ' ': cursor += 5 * unitFrames; break;
            default: break;
        }
    }
    // For ".-" at 2646 frames per unit the marks are {0, 2646} and {5292, 7938}, and the piece is
    // (2 + 4 + 2) × 2646 = 21168 frames; the idle piece has no marks and one unit.
    layout.frames = PieceUnits(pattern) * unitFrames;
    return layout;
}

}  // namespace kestrix

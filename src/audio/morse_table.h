#pragma once

#include <string_view>
#include <vector>

namespace kestrix {

inline constexpr int kSampleRate = 44100;

// One character of the table and the pattern keyed for it: '.' dot, '-' dash, ' ' word
// space, '?' the idle unit (only in the idle entry).
struct MorseTableEntry {
    char Character;
    std::string_view Pattern;
};

struct MorseMark {
    int start;   // first frame of the mark inside the piece
    int length;  // frames
};

struct MorseLayout {
    std::vector<MorseMark> marks;
    int frames = 0;  // length of the whole piece
};

// The entry keyed for one byte of text. Never fails: anything unknown is a word space.
const MorseTableEntry& FindMorseEntry(char c);
const MorseTableEntry& IdleMorseEntry();

// Frames per Morse unit at this speed (PARIS timing, rounded down); 0 for speeds <= 0.
int UnitFrames(int wpm);

// Length of a piece in units: marks and gaps of the pattern plus two closing units
// (none for the idle piece).
int PieceUnits(std::string_view pattern);

// Where the marks of a piece lie. A unit of 0 or less lays out nothing.
MorseLayout PieceLayout(std::string_view pattern, int unitFrames);

}  // namespace kestrix

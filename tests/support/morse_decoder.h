#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrix::testing {

// A plain Morse decoder for test audio: finds key-down runs by the mean magnitude over a
// short window, then reads dots, dashes and gaps against the given unit length.
// Word spaces come out as single blanks; leading and trailing blanks are dropped.
struct DecodeOptions {
    int unitFrames = 2205;  // 24 WPM
    int channel = 0;        // 0 left, 1 right
    int threshold = 0;      // mean magnitude that counts as key down; 0: 40 % of the peak
};

std::string DecodeMorse(const std::vector<int16_t>& stereo, const DecodeOptions& options);

// Key-down runs as (start frame, length) pairs.
std::vector<std::pair<size_t, size_t>> FindMarks(const std::vector<int16_t>& stereo,
                                                 const DecodeOptions& options);

}  // namespace kestrix::testing

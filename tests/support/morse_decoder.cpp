/*
 * Decodes Morse from test audio. FindMarks takes one channel of interleaved stereo, smooths its
 * magnitude over 64 frames and finds runs above a threshold. It merges runs split by short
 * dropouts and drops runs too short to count. DecodeMorse reads each run as a dot or dash by its
 * length in units and each gap as an element, letter or word break. It looks up each finished
 * pattern in a reverse of the Morse table, writing '#' where no character matches.
 */
#include "support/morse_decoder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "audio/morse_table.h"

namespace kestrix::testing {

std::vector<std::pair<size_t, size_t>> FindMarks(const std::vector<int16_t>& stereo,
                                                 const DecodeOptions& o) {
    const size_t frames = stereo.size() / 2;
    constexpr size_t kWindow = 64;  // about 1.5 ms: several cycles of any CW pitch
    std::vector<long long> level(frames);
    long long sum = 0, peak = 0;
    for (size_t f = 0; f < frames; ++f) {
        // Samples are interleaved, so frame f of the chosen channel sits at index 2f + channel.
        sum += std::abs(stereo[2 * f + o.channel]);
        if (f >= kWindow) sum -= std::abs(stereo[2 * (f - kWindow) + o.channel]);
        // The sum is always divided by the full window, so the first 63 frames read lower than
        // their true mean.
        level[f] = sum / static_cast<long long>(kWindow);
        peak = std::max(peak, level[f]);
    }
    // With a peak of 10000, the default threshold is 4000.
    const long long threshold = o.threshold > 0 ? o.threshold : peak * 2 / 5;

    // Runs above the threshold; flickers of noise around it (a quarter unit) are ignored.
    const size_t minimum = static_cast<size_t>(std::max(o.unitFrames / 4, 1));
    std::vector<std::pair<size_t, size_t>> marks;
    bool down = false;
    size_t start = 0;
    auto close = [&](size_t end) {
        // A gap shorter than the minimum since the last mark joins this run to it. Otherwise the
        // run is kept only if it is at least the minimum long.
        if (!marks.empty() && start - (marks.back().first + marks.back().second) < minimum)
            marks.back().second = end - marks.back().first;
        else if (end - start >= minimum)
            marks.emplace_back(start, end - start);
    };
    for (size_t f = 0; f < frames; ++f) {
        bool on = level[f] > threshold;
        if (on && !down) start = f;
        if (!on && down) close(f);
        down = on;
    }
    // A run still high at the end is closed at the last frame.
    if (down) close(frames);
    return marks;
}

std::string DecodeMorse(const std::vector<int16_t>& stereo, const DecodeOptions& o) {
    // The reverse map is built once. Characters whose pattern is a blank have no code and are
    // skipped. Upper-case letters come first and emplace keeps the first entry, so letters decode
    // in upper case.
    static const std::map<std::string, char> patterns = [] {
        std::map<std::string, char> m;
        for (int c = 0; c < 256; ++c) {
            const MorseTableEntry& e = FindMorseEntry(static_cast<char>(c));
            if (e.Pattern != " ") m.emplace(std::string(e.Pattern), static_cast<char>(std::toupper(c)));
        }
        return m;
    }();

    std::string text, symbol;
    auto flush = [&] {
        if (symbol.empty()) return;
        auto it = patterns.find(symbol);
        text += it == patterns.end() ? '#' : it->second;
        symbol.clear();
    };
    const auto marks = FindMarks(stereo, o);
    const double unit = o.unitFrames;
    for (size_t i = 0; i < marks.size(); ++i) {
        if (i > 0) {
            double gap = static_cast<double>(marks[i].first - marks[i - 1].first - marks[i - 1].second);
            // Element gaps are about one unit, letter gaps three and word gaps seven, so the cuts
            // at 2 and 5 units fall between them. With a unit of 2205, a gap over 4410 frames ends
            // a letter and a gap over 11025 also adds a blank.
            if (gap > 2.0 * unit) flush();
            if (gap > 5.0 * unit) text += ' ';
        }
        // A dash is about three units long and a dot one, so a mark over two units reads as a
        // dash.
        symbol += static_cast<double>(marks[i].second) > 2.0 * unit ? '-' : '.';
    }
    flush();
    return text;
}

}  // namespace kestrix::testing

/*
 * Builds the pipe-separated score record for a league server, encodes it as bit-reversed
 * hexadecimal and checks the server's answer. LeagueUpdateArgument chains LeagueRecord and
 * EncodeLeagueRecord, with the ending zero byte included.
 */
#include "trainer/league_record.h"

#include <array>

#include "refdata/text.h"

namespace kestrix {

namespace {

// Built at compile time: bit b of i becomes bit 7 - b, so 0x01 maps to 0x80 and 0x03 to 0xC0.
constexpr std::array<unsigned char, 256> BitReversalTable() {
    std::array<unsigned char, 256> table{};
    for (unsigned i = 0; i < table.size(); ++i) {
        unsigned reversed = 0;
        for (unsigned bit = 0; bit < 8; ++bit)
            if (i & (1u << bit)) reversed |= 0x80u >> bit;
        table[i] = static_cast<unsigned char>(reversed);
    }
    return table;
}

constexpr std::array<unsigned char, 256> kBitReversed = BitReversalTable();

}  // namespace

std::string LeagueUserName(std::string_view chosen, std::string_view callsign) {
    std::string name;
    for (char c : chosen.empty() ? callsign : chosen)
        if (c != '|') name += c;
    return name;
}

std::string LeagueRecord(const LeagueScore& score) {
    const std::string head = Printf("%d|", score.slot);
    const std::string tail = Printf("|%d|%d|%d", score.runQsos, score.so2rQsos, score.score);
    const std::string_view name = score.name;
    // The room for the name, after one byte for the ending zero. With slot 3 and numbers 40, 2 and
    // 215, "3|" and "|40|2|215" take 11 bytes, leaving 116.
    const size_t room = kLeagueRecordMax - 1 - head.size() - tail.size();
    return head + std::string(name.substr(0, room)) + tail;
}

std::string EncodeLeagueRecord(std::string_view record) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(record.size() * 2);
    for (char c : record) {
        // Each byte is bit-reversed and then written high nibble first: 'A' (0x41) becomes 0x82,
        // giving "82".
        const unsigned char reversed = kBitReversed[static_cast<unsigned char>(c)];
        hex += kDigits[reversed >> 4];
        hex += kDigits[reversed & 0x0f];
    }
    return hex;
}

std::string LeagueUpdateArgument(const LeagueScore& score) {
    const std::string record = LeagueRecord(score);
    // c_str() guarantees a zero byte after the data, so size() + 1 encodes it too, as the final
    // "00".
    return EncodeLeagueRecord(std::string_view(record.c_str(), record.size() + 1));
}

bool LeagueAnswerSucceeded(std::string_view answer) {
    // The marker holds no line end, so finding it in the whole answer is finding it in a line.
    return answer.find(kLeagueSuccessMarker) != std::string_view::npos;
}

}  // namespace kestrix

/*
 * Holds the exchange tables of the FD contests and draws random entries from them with the
 * caller's RandomNumber. The classes split into a common head of kCommonFDClassCount entries and a
 * rare tail. A section comes from the Canadian list for calls starting with V, and otherwise from
 * the row of the call's first digit.
 */
#include "sim/arrl_tables.h"

#include <algorithm>
#include <cctype>

namespace kestrix {

const std::array<std::string_view, 49> kFDClasses{
    "1A",  "2A",  "3A",  "4A", "5A", "6A",  "1B",  "2B",  "1C",  "1D",  "1E",  "2E",  "1F",
    "2F",  "3F",  "7A",  "8A", "9A", "10A", "11A", "12A", "13A", "14A", "15A", "16A", "17A",
    "18A", "19A", "20A", "2C", "3C", "2D",  "3D",  "4D",  "5D",  "3E",  "4E",  "5E",  "6E",
    "7E",  "4F",  "5F",  "6F", "7F", "8F",  "9F",  "10F", "11F", "12F",
};

// U and M each appear twice, so each of them is reached by two indexes of the draw.
const std::array<std::string_view, 8> kPrecedences{"Q", "A", "B", "U", "U", "M", "M", "S"};

const std::array<std::string_view, 9> kCanadianSections{"MAR", "SK", "NL", "AB", "QC",
                                                        "BC",  "MB", "ON", "NT"};

// Rows are indexed by call-area digit and padded with empty entries up to kSectionPlaces;
// RandomCallAreaSection draws again until it lands on a listed section.
const std::array<std::array<std::string_view, kSectionPlaces>, 10> kARRLSections{{
    {"CO", "IA", "KS", "MN", "MO", "NE", "ND", "SD"},
    {"CT", "EMA", "ME", "NH", "RI", "VT", "WMA"},
    {"ENY", "NLI", "NNJ", "NNY", "SNJ", "WNY"},
    {"DE", "EPA", "MDC", "WPA"},
    {"AL", "GA", "KY", "NC", "NFL", "SC", "SFL", "WCF", "TN", "VA", "PR", "VI"},
    {"AR", "LA", "MS", "NM", "NTX", "OK", "STX", "WTX"},
    {"EB", "LAX", "ORG", "SB", "SCV", "SDG", "SF", "SJV", "SV", "PAC"},
    {"AZ", "EWA", "ID", "MT", "NV", "OR", "UT", "WWA", "WY", "AK"},
    {"MI", "OH", "WV"},
    {"IL", "IN", "WI"},
}};

std::string RandomFDClass(RandomNumber& random) {
    // The rare tail is drawn from only when Random(9) returns 0; otherwise the index comes from
    // the common head.
    if (random.Random(9) != 0) {
        return std::string(kFDClasses[static_cast<size_t>(random.Random(kCommonFDClassCount - 1))]);
    }
    const int rare = static_cast<int>(kFDClasses.size()) - kCommonFDClassCount;
    return std::string(
        kFDClasses[static_cast<size_t>(kCommonFDClassCount + random.Random(rare - 1))]);
}

std::string RandomPrecedence(RandomNumber& random) {
    return std::string(kPrecedences[static_cast<size_t>(random.Random(7))]);
}

std::string RandomCanadianSection(RandomNumber& random) {
    return std::string(kCanadianSections[static_cast<size_t>(random.Random(8))]);
}

std::string RandomCallAreaSection(int digit, RandomNumber& random) {
    // A digit outside 0 to 9 has no row and gives an empty string.
    if (digit < 0 || digit > 9) return {};
    const auto& row = kARRLSections[static_cast<size_t>(digit)];
    // Every row has listed sections, and the generator runs through all its states, so the
    // loop ends.
    std::string_view section;
    while (section.empty()) section = row[static_cast<size_t>(random.Random(kSectionPlaces - 1))];
    return std::string(section);
}

std::string RandomSectionForCall(std::string_view callsign, RandomNumber& random) {
    // A call whose first digit is 3 draws from DE, EPA, MDC and WPA; a call with no digit gets an
    // empty string.
    if (!callsign.empty() && callsign.front() == 'V') return RandomCanadianSection(random);
    auto digit = std::find_if(callsign.begin(), callsign.end(),
                              [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (digit == callsign.end()) return {};
    return RandomCallAreaSection(*digit - '0', random);
}

}  // namespace kestrix

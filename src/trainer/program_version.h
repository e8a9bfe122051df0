#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrix {

// A version as the about box shows it and the maker's version page announces it: three
// 16-bit numbers, compared in order.
struct ProgramVersion {
    std::int16_t major = 0;
    std::int16_t minor = 0;
    std::int16_t build = 0;

    auto operator<=>(const ProgramVersion&) const = default;
};

// "Version %d.%d.%d".
std::string VersionText(const ProgramVersion& version);

// The version announced by a version page: the first line that begins with ">" and holds a
// "<" after it, read as ">major.minor.build<". Each number takes its characters as digits
// without checking them (16-bit, wrapping); nothing is read past the line. No such line: none.
std::optional<ProgramVersion> ParseVersionAnswer(std::string_view answer);

}  // namespace kestrix

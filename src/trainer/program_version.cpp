#include "trainer/program_version.h"

#include "refdata/text.h"

namespace kestrix {

namespace {

bool IsVersionLine(std::string_view line) {
    return line.size() > 1 && line[0] == '>' && line.find('<', 1) != std::string_view::npos;
}

// Reads a number from `at` up to `stop` or `end`, and steps over the stop.
std::int16_t ReadNumber(std::string_view line, size_t& at, char stop, size_t end) {
    int value = 0;
    for (; at < end && line[at] != stop; ++at)
        value = static_cast<std::int16_t>(value * 10 + (line[at] - '0'));
    ++at;
    return static_cast<std::int16_t>(value);
}

}  // namespace

std::string VersionText(const ProgramVersion& version) {
    return Printf("Version %d.%d.%d", version.major, version.minor, version.build);
}

std::optional<ProgramVersion> ParseVersionAnswer(std::string_view answer) {
    for (std::string_view line : SplitLines(answer)) {
        if (!IsVersionLine(line)) continue;
        size_t at = 1;
        ProgramVersion version;
        version.major = ReadNumber(line, at, '.', line.size());
        version.minor = ReadNumber(line, at, '.', line.size());
        // The line's last character is never part of the third number.
        version.build = ReadNumber(line, at, '<', line.size() - 1);
        return version;
    }
    return std::nullopt;
}

}  // namespace kestrix

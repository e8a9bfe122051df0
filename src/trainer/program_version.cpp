#include "trainer/program_version.h"

#include <cstdio>

namespace kestrix {

namespace {

// The lines of a text, split at CR LF, LF or CR.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        if (!visit(text.substr(0, end))) return;
        if (end == std::string_view::npos) return;
        const size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        text.remove_prefix(next);
    }
}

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
    char text[48];
    std::snprintf(text, sizeof text, "Version %d.%d.%d", version.major, version.minor,
                  version.build);
    return text;
}

std::optional<ProgramVersion> ParseVersionAnswer(std::string_view answer) {
    std::optional<ProgramVersion> found;
    ForEachLine(answer, [&found](std::string_view line) {
        if (!IsVersionLine(line)) return true;
        size_t at = 1;
        ProgramVersion version;
        version.major = ReadNumber(line, at, '.', line.size());
        version.minor = ReadNumber(line, at, '.', line.size());
        // The line's last character is never part of the third number.
        version.build = ReadNumber(line, at, '<', line.size() - 1);
        found = version;
        return false;
    });
    return found;
}

}  // namespace kestrix

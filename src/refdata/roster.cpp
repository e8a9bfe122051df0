/*
 * Shared roster helpers: filling fixed text fields, the look-up key, the cache path beside a text
 * file, and the line and column splitting every LoadFromLines relies on.
 */
#include "refdata/roster.h"

#include <algorithm>
#include <filesystem>

namespace kestrix {

void SetField(RosterField& field, std::string_view text) {
    std::memset(field, 0, kRosterFieldSize);
    // A zero byte ends the text early; otherwise find gives npos and min keeps 15. Example: 17
    // letters store the first 15, and the sixteenth byte stays zero from the memset.
    text = text.substr(0, std::min(text.find('\0'), kRosterFieldSize - 1));
    std::copy(text.begin(), text.end(), field);
}

std::string RosterKey(TCallsign callsign) {
    std::string text = callsign.GetCall();
    std::replace(text.begin(), text.end(), '-', '/');
    // The call is rebuilt from the slashed text so that ExtractCoreCallsign sees "/" separators.
    callsign = text;
    std::string core;
    callsign.ExtractCoreCallsign(core);
    return UpperCase(core);
}

std::string CachePathFor(const std::string& textPath) {
    // Only the file's own extension goes: a folder named like "my.txt files" stays intact.
    std::filesystem::path path(textPath);
    // The comparison is upper-cased, so ".Csv" matches too. Example: "a/naqcc.dat" gives
    // "a/naqcc.bin", and "x.lst" gives "x.lst.bin".
    const std::string extension = UpperCase(path.extension().string());
    if (extension == ".CSV" || extension == ".DAT" || extension == ".TXT") {
        return textPath.substr(0, textPath.size() - extension.size()) + ".bin";
    }
    return textPath + ".bin";
}

std::string RosterLine(std::string_view line) { return UpperCase(Trim(line)); }

std::vector<std::string_view> SplitColumns(std::string_view line, char separator) {
    std::vector<std::string_view> columns;
    for (size_t at = 0;;) {
        size_t end = line.find(separator, at);
        // An npos count takes the rest of the line. "A,B," gives "A", "B", "" and an empty line
        // gives one empty column.
        columns.push_back(line.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos) return columns;
        at = end + 1;
    }
}

std::string_view Column(const std::vector<std::string_view>& columns, size_t index) {
    return index < columns.size() ? columns[index] : std::string_view();
}

}  // namespace kestrix

/*
 * Builds the five club rosters from their text files. Each LoadFromLines clears the roster and
 * hands AddLines a parser that fills one member from a prepared line's columns, returning false to
 * drop the line. The four fixed-record managers read the file through LoadTextWithCache, which
 * parses it, writes the binary cache and reports the count. CWops reads text only; it then sorts
 * its members and drops repeated callsigns.
 */
#include "refdata/member_rosters.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kestrix {

namespace {

// Reads line[0] unchecked, so the line must not be empty; AddLines calls the parsers only for
// non-empty lines.
bool IsComment(std::string_view line) { return line[0] == '#' || line[0] == '!'; }

// Compared after upper-casing, so "--" is a placeholder for an empty field.
std::string_view EmptyIfDashes(std::string_view text) { return text == "--" ? "" : text; }

// NAQCC columns: a run of blanks is one separator (a tab is not).
std::vector<std::string_view> SplitAtBlankRuns(std::string_view line) {
    // Example: "12  SMITH K1ABC" gives "12", "SMITH", "K1ABC"; a tab inside a column stays part of
    // that column.
    std::vector<std::string_view> columns;
    size_t at = 0;
    while (at < line.size()) {
        // A missing blank (npos) is held to the line's end, so the last column runs to the end.
        size_t end = std::min(line.find(' ', at), line.size());
        columns.push_back(line.substr(at, end - at));
        // Skips the whole run of blanks; blanks at the very end stop the loop without adding an
        // empty column.
        at = line.find_first_not_of(' ', end);
        if (at == std::string_view::npos) break;
    }
    return columns;
}

// Reads the text file into the roster, writes its cache and reports. False, with nothing
// written or reported, when the file cannot be read. A consumed text file goes only once
// the cache holds every member, so the roster is never lost.
template <class Manager>
bool LoadTextWithCache(Manager& roster, const std::string& path, const char* message,
                       bool consumeText = false) {
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) {
        // Loading no lines clears the roster, so a failed read never leaves members from an
        // earlier load.
        roster.LoadFromLines({});
        return false;
    }
    roster.LoadFromLines(lines);
    // The text is removed only when consumeText is set and the cache was fully written; a failed
    // removal is ignored and not reported.
    if (roster.WriteCache(path) && consumeText) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    // The message is a printf format whose %d takes the member count.
    DebugOutput(Printf(message, roster.Count()));
    return true;
}

}  // namespace

// Each text goes through SetField, so anything past 15 characters is cut off.
TNAQPMember::TNAQPMember(std::string_view callsign, std::string_view name,
                         std::string_view location) {
    SetField(Callsign, callsign);
    SetField(Name, name);
    SetField(Location, location);
}

TCWOpsMember::TCWOpsMember(std::string callsign, std::string number, std::string name,
                           std::string fourthColumn)
    : Callsign(std::move(callsign)),
      Number(std::move(number)),
      Name(std::move(name)),
      FourthColumn(std::move(fourthColumn)) {}

// SKCC

TSKCCManager::TSKCCManager() : TCachedRoster("SKCC members loaded and contains %d records") {}

bool TSKCCManager::LoadFromText(const std::string& path) {
    // Only SKCC passes consumeText, so only its text file is deleted after a good cache write.
    return LoadTextWithCache(*this, path, "SKCC members loaded and contains %d records", true);
}

void TSKCCManager::LoadFromLines(const std::vector<std::string>& lines) {
    Members.clear();
    // Starting at index 1 skips the header line.
    AddLines(lines, 1, [](std::string_view line, TSKCCMember& member) {
        const auto columns = SplitColumns(line, ',');
        const std::string_view name = Trim(Column(columns, 2));
        // Lines are already upper-cased, so "[sk]" written in lower case is also caught; such a
        // line is dropped before any field is set.
        if (name.find("[SK]") != std::string_view::npos) return false;
        SetField(member.Number, Trim(Column(columns, 0)));
        SetField(member.Callsign, Trim(Column(columns, 1)));
        SetField(member.Name, name);
        SetField(member.City, Trim(Column(columns, 3)));
        SetField(member.Location, Trim(Column(columns, 4)));
        return true;
    });
}

// NAQCC

TNAQCCManager::TNAQCCManager() : TCachedRoster("NAQCC members loaded and contains %d records") {}

bool TNAQCCManager::LoadFromText(const std::string& path) {
    return LoadTextWithCache(*this, path, "NAQCC members loaded and contains %d records");
}

void TNAQCCManager::LoadFromLines(const std::vector<std::string>& lines) {
    Members.clear();
    AddLines(lines, 0, [](std::string_view line, TNAQCCMember& member) {
        const auto columns = SplitAtBlankRuns(line);
        const std::string_view number = Column(columns, 0), name = Column(columns, 1);
        // The callsign (third column) may be empty; only number and name are required. Columns
        // after the fourth are ignored.
        if (number.empty() || name.empty()) return false;
        SetField(member.Number, number);
        SetField(member.Name, name);
        SetField(member.Callsign, Trim(Column(columns, 2)));
        // The location is not trimmed, unlike the callsign.
        SetField(member.Location, Column(columns, 3));
        return true;
    });
}

// NAQP

TNAQPManager::TNAQPManager() : TCachedRoster("NAQP members loaded and contains %d records") {}

bool TNAQPManager::LoadFromText(const std::string& path) {
    return LoadTextWithCache(*this, path, "NAQP loaded and contains %d records");
}

void TNAQPManager::LoadFromLines(const std::vector<std::string>& lines) {
    Members.clear();
    AddLines(lines, 0, [](std::string_view line, TNAQPMember& member) {
        // The comment test comes before splitting, so a line starting with "#" is dropped whatever
        // follows.
        if (IsComment(line)) return false;
        const auto columns = SplitColumns(line, ',');
        const std::string_view callsign = Trim(Column(columns, 0));
        const std::string_view name = Column(columns, 1), location = Column(columns, 2);
        // Only the callsign is trimmed; a name or location of blanks between commas counts as
        // present.
        if (callsign.empty() || name.empty() || location.empty()) return false;
        // The "--" test comes after the emptiness test. Example: "K1ABC,--,MA" is kept with an
        // empty name.
        member = TNAQPMember(callsign, EmptyIfDashes(name), location);
        return true;
    });
}

// ARRL Sweepstakes

TARRLSSCWManager::TARRLSSCWManager()
    : TCachedRoster("ARRLl SS CW  members loaded and contains %d records") {}

bool TARRLSSCWManager::LoadFromText(const std::string& path) {
    return LoadTextWithCache(*this, path, "ARRL SS CW loaded and contains %d records");
}

void TARRLSSCWManager::LoadFromLines(const std::vector<std::string>& lines) {
    Members.clear();
    AddLines(lines, 0, [](std::string_view line, TARRLSSCWMember& member) {
        if (IsComment(line)) return false;
        const auto columns = SplitColumns(line, ',');
        const std::string_view callsign = Trim(Column(columns, 0));
        const std::string_view section = Column(columns, 1), third = Column(columns, 2);
        const std::string_view check = Column(columns, 3);
        // LeadingInt gives 0 for an empty or non-numeric check, so only a negative number is
        // rejected. Example: "K1ABC,CT,A,-5" is dropped and "K1ABC,CT,A,X" is kept.
        if (callsign.empty() || section.empty() || third.empty() || LeadingInt(check) < 0) {
            return false;
        }
        SetField(member.Callsign, callsign);
        SetField(member.Section, EmptyIfDashes(section));
        SetField(member.ThirdColumn, third);
        SetField(member.Check, check);
        return true;
    });
}

// CWops

bool TCWOpsManager::LoadFromText(const std::string& path) {
    std::vector<std::string> lines;
    // A failed read empties the roster and reports nothing; CWops has no cache because its members
    // hold std::string rather than fixed records.
    if (!ReadTextLines(path, lines)) {
        Members.clear();
        return false;
    }
    LoadFromLines(lines);
    DebugOutput(Printf("CWOps loaded and contains %d records", Count()));
    return true;
}

void TCWOpsManager::LoadFromLines(const std::vector<std::string>& lines) {
    Members.clear();
    AddLines(lines, 0, [](std::string_view line, TCWOpsMember& member) {
        const auto columns = SplitColumns(line, ',');
        const std::string_view callsign = Trim(Column(columns, 0));
        const std::string_view number = Column(columns, 1), name = Column(columns, 2);
        if (callsign.empty() || number.empty() || name.empty()) return false;
        // Whole strings are stored, with no 15-character limit; the fourth column is kept
        // untrimmed.
        member = TCWOpsMember(std::string(callsign), std::string(number),
                              std::string(EmptyIfDashes(name)), std::string(Column(columns, 3)));
        return true;
    });
    // Sorted by callsign byte by byte; the stable sort keeps the first of equal callsigns
    // in front, and unique keeps the front one.
    auto byCallsign = [](const TCWOpsMember& a, const TCWOpsMember& b) {
        return a.Callsign < b.Callsign;
    };
    // Example: "K1ABC,1,AL" then "K1ABC,2,BOB" sort as equals in file order, so the member with
    // number 1 comes first.
    std::stable_sort(Members.begin(), Members.end(), byCallsign);
    // unique keeps the first member of each run of equal callsigns and erase drops the rest.
    Members.erase(std::unique(Members.begin(), Members.end(),
                              [](const TCWOpsMember& a, const TCWOpsMember& b) {
                                  return a.Callsign == b.Callsign;
                              }),
                  Members.end());
}

}  // namespace kestrix

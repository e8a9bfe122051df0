#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "refdata/roster.h"

namespace kestrix {

// The five club rosters. Member texts are upper case. The four fixed records are stored in
// memory and in their caches byte for byte: 16-byte zero-terminated text fields in the
// order shown, no padding.

struct TSKCCMember {  // "SKCC Members.csv": Number,Callsign,Name,City,Location (header line)
    RosterField Callsign = {};
    RosterField Number = {};
    RosterField Name = {};
    RosterField City = {};
    RosterField Location = {};
};

struct TNAQCCMember {  // "naqcc.dat": Number Name Callsign Location, split at runs of blanks
    RosterField Callsign = {};
    RosterField Number = {};
    RosterField Name = {};
    RosterField Location = {};
};

struct TNAQPMember {  // "naqpcw.txt": Callsign,Name,Location
    TNAQPMember() = default;
    TNAQPMember(std::string_view callsign, std::string_view name, std::string_view location);

    RosterField Callsign = {};
    RosterField Name = {};
    RosterField Location = {};
};

struct TARRLSSCWMember {  // "SScw.txt": Callsign,Section,ThirdColumn,Check
    RosterField Callsign = {};
    RosterField Section = {};
    RosterField ThirdColumn = {};
    RosterField Check = {};
};

struct TCWOpsMember {  // "CWops.csv": Callsign,Number,Name,FourthColumn; no cache
    TCWOpsMember() = default;
    TCWOpsMember(std::string callsign, std::string number, std::string name,
                 std::string fourthColumn);

    std::string Callsign;
    std::string Number;
    std::string Name;
    std::string FourthColumn;
};

static_assert(sizeof(TSKCCMember) == 80 && sizeof(TNAQCCMember) == 64 &&
              sizeof(TNAQPMember) == 48 && sizeof(TARRLSSCWMember) == 64);

// Each manager: LoadFromText reads the text file (false, and an empty roster, when it cannot
// be read), writes the cache where there is one and reports the count; LoadFromLines builds
// the roster from the file's lines alone. Lines are upper-cased and trimmed first; empty ones
// are skipped. Members keep file order unless said otherwise.

// Silent keys ("[SK]" in the name) are left out. The text file is consumed: it is deleted
// once its cache is safely written, and kept when the cache cannot be written.
class TSKCCManager : public TCachedRoster<TSKCCMember> {
public:
    static constexpr const char* kTextFile = "SKCC Members.csv";
    TSKCCManager();
    bool LoadFromText(const std::string& path);
    void LoadFromLines(const std::vector<std::string>& lines);  // the first line is a header
};

// Needs a number and a name.
class TNAQCCManager : public TCachedRoster<TNAQCCMember> {
public:
    static constexpr const char* kTextFile = "naqcc.dat";
    TNAQCCManager();
    bool LoadFromText(const std::string& path);
    void LoadFromLines(const std::vector<std::string>& lines);
};

// Needs all three columns; "#" and "!" start comment lines; a name "--" is stored empty.
class TNAQPManager : public TCachedRoster<TNAQPMember> {
public:
    static constexpr const char* kTextFile = "naqpcw.txt";
    TNAQPManager();
    bool LoadFromText(const std::string& path);
    void LoadFromLines(const std::vector<std::string>& lines);
};

// Needs callsign, section and third column, and a check that does not read as negative;
// "#" and "!" start comment lines; a section "--" is stored empty.
class TARRLSSCWManager : public TCachedRoster<TARRLSSCWMember> {
public:
    static constexpr const char* kTextFile = "SScw.txt";
    TARRLSSCWManager();
    bool LoadFromText(const std::string& path);
    void LoadFromLines(const std::vector<std::string>& lines);
};

// Needs callsign, number and name; a name "--" is stored empty. Sorted by callsign; of two
// members with one callsign the first in the file stays.
class TCWOpsManager : public TRoster<TCWOpsMember> {
public:
    static constexpr const char* kTextFile = "CWops.csv";
    bool LoadFromText(const std::string& path);
    void LoadFromLines(const std::vector<std::string>& lines);
};

}  // namespace kestrix

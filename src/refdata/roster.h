#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/notices.h"
#include "refdata/callsign.h"
#include "refdata/text.h"

namespace kestrix {

// What every club roster shares: members in a list that does not change once loaded,
// look-up by core callsign, member by index; and, for the rosters with fixed-size records
// of 16-byte text fields, a binary cache that is a raw dump of those records.

constexpr size_t kRosterFieldSize = 16;
using RosterField = char[kRosterFieldSize];

// Clears the field and stores at most 15 characters of the text, zero-terminated.
void SetField(RosterField& field, std::string_view text);

// The upper-cased core callsign a roster is searched by: "-" read as "/", then portable
// prefixes and suffixes taken off (K1ABC-P, I3/K1ABC and k1abc all give K1ABC).
std::string RosterKey(TCallsign callsign);

// The cache beside a roster text: its .csv/.dat/.txt extension replaced by .bin.
std::string CachePathFor(const std::string& textPath);

// A text line as the rosters read it: upper-cased and trimmed.
std::string RosterLine(std::string_view line);
// Columns split at every separator; missing columns are empty.
std::vector<std::string_view> SplitColumns(std::string_view line, char separator);
std::string_view Column(const std::vector<std::string_view>& columns, size_t index);

template <class Member>
class TRoster {
public:
    int Count() const { return static_cast<int>(Members.size()); }

    const Member* GetMember(int index) const {
        if (index < 0 || index >= Count()) return nullptr;
        return &Members[static_cast<size_t>(index)];
    }

    // The first member, in roster order, whose callsign is the key of `callsign`.
    const Member* FindMember(TCallsign callsign) const {
        const std::string key = RosterKey(callsign);
        for (const Member& member : Members) {
            if (std::string_view(member.Callsign) == key) return &member;
        }
        return nullptr;
    }

protected:
    // Takes the lines from `first` on, skips the ones that are empty once prepared, and
    // keeps each member that `parse` accepts.
    template <class Parse>
    void AddLines(const std::vector<std::string>& lines, size_t first, Parse parse) {
        for (size_t i = first; i < lines.size(); ++i) {
            const std::string line = RosterLine(lines[i]);
            Member member{};
            if (!line.empty() && parse(line, member)) Members.push_back(std::move(member));
        }
    }

    std::vector<Member> Members;
};

template <class Member>
class TCachedRoster : public TRoster<Member> {
    static_assert(sizeof(Member) % kRosterFieldSize == 0, "records are whole text fields");

public:
    // Reads the cache and reports; false (and an empty roster, nothing reported) when the
    // file cannot be read.
    bool LoadFromCache(const std::string& path) {
        std::string bytes;
        if (!ReadFileBytes(path, bytes)) {
            this->Members.clear();
            return false;
        }
        LoadFromCacheBytes(bytes);
        DebugOutput(Printf(cacheMessage_, this->Count()));
        return true;
    }

    // One member per record in file order; a short last record is padded with zeros.
    // Every field is made zero-terminated and zero after its text, whatever the bytes.
    void LoadFromCacheBytes(std::string_view bytes) {
        this->Members.clear();
        this->Members.reserve((bytes.size() + sizeof(Member) - 1) / sizeof(Member));
        for (size_t at = 0; at < bytes.size(); at += sizeof(Member)) {
            char* raw = reinterpret_cast<char*>(&this->Members.emplace_back());
            std::memcpy(raw, bytes.data() + at, std::min(sizeof(Member), bytes.size() - at));
            for (char* field = raw; field < raw + sizeof(Member); field += kRosterFieldSize) {
                field[kRosterFieldSize - 1] = '\0';
                const size_t length = std::strlen(field);
                std::memset(field + length, 0, kRosterFieldSize - length);
            }
        }
    }

    // The records one after the other, no header: what the cache file holds.
    std::string CacheBytes() const {
        return std::string(reinterpret_cast<const char*>(this->Members.data()),
                           this->Members.size() * sizeof(Member));
    }

    // Writes the cache beside the text file; true only once it is complete and in place.
    bool WriteCache(const std::string& textPath) const {
        return WriteFileAtomically(CachePathFor(textPath), CacheBytes());
    }

protected:
    explicit TCachedRoster(const char* cacheMessage) : cacheMessage_(cacheMessage) {}

private:
    const char* cacheMessage_;
};

}  // namespace kestrix

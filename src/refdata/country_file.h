#pragma once

#include <bitset>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrix {

// One entity of the country file (CTY.DAT), parsed from one record's text:
//   name: CQ zone: ITU zone: continent: latitude: longitude: time offset: primary prefix:
//   prefix, =exact call, prefix(zone)[itu]<lat/lon>{continent}, ... [: island refs] ;
struct CTYRecord {
    CTYRecord() = default;
    explicit CTYRecord(std::string_view text);

    std::string Name;
    int CQZone = 0;
    int ITUZone = 0;
    std::string Continent;
    double Latitude = 0;
    double Longitude = 0;  // west positive, as in the file
    double TimeOffset = 0;
    std::string PrimaryPrefix;
    std::vector<std::string> Prefixes;        // upper case, file order, may hold empty texts
    std::vector<std::string> IOTAReferences;  // upper case, sorted, no duplicates

    static constexpr size_t kMaxFieldLength = 255;  // longer fields and tokens are cut
};

// One entry of the look-up table: a trimmed prefix (or exact callsign) and its entity.
struct CTYPrefixRecord {
    const CTYRecord* Record = nullptr;
    std::string Prefix;
};

// Answers which entity a callsign belongs to. Loaded once; a missing or unreadable file
// leaves it answering none for good.
class CTYCheck {
public:
    CTYCheck() = default;
    CTYCheck(const CTYCheck&) = delete;
    CTYCheck& operator=(const CTYCheck&) = delete;
    CTYCheck(CTYCheck&&) = default;
    CTYCheck& operator=(CTYCheck&&) = default;

    // Reads the file from the data folder that the roster owner holds, or from `folder`.
    void LoadCountryFile(const std::string& fileName);
    void LoadCountryFile(const std::string& folder, const std::string& fileName);
    // Builds the records from the file's lines, as loading does after reading the file.
    void LoadFromLines(const std::vector<std::string>& lines);

    // The entity of a callsign (given in upper case), or nullptr. The record lives as long
    // as this object. Answers like the walk below, through an index.
    const CTYRecord* FindCountry(const char* callsign);
    const CTYRecord* FindCountry(const std::string& callsign) { return FindCountry(callsign.c_str()); }
    // The reference answer: the sorted prefix table walked from its end.
    const CTYRecord* FindCountryLinear(const char* callsign);

    // The key a callsign is looked up by: at most 31 characters, portable suffixes cut,
    // call-area designators applied, a leading W before a digit made K.
    static std::string LookupKey(const char* callsign);
    static constexpr size_t kMaxKeyLength = 31;

    bool IsLoaded() const { return !Records.empty(); }

    std::string Key;                           // the key of the latest look-up
    std::vector<CTYPrefixRecord> PrefixList;   // sorted byte-wise; equal prefixes in file order
    std::vector<CTYRecord> Records;            // file order

private:
    void Clear();
    void BuildIndex();

    // Each non-empty prefix once, answering the entity of its last entry in PrefixList.
    std::unordered_map<std::string_view, const CTYRecord*> index_;
    std::bitset<CTYRecord::kMaxFieldLength + 1> prefixLengths_;
};

}  // namespace kestrix

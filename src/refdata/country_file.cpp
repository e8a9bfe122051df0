#include "refdata/country_file.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <filesystem>
#include <system_error>

#include "platform/notices.h"
#include "refdata/contest_utilities.h"
#include "refdata/text.h"

namespace kestrix {

namespace {


std::string Cut(std::string_view text) {
    return std::string(text.substr(0, CTYRecord::kMaxFieldLength));
}

std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

double LeadingDouble(std::string_view text) {
    text = SkipBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) {
        return 0;
    }
    return value;
}

// Walks a record's text from one delimiter to the next.
class RecordText {
public:
    explicit RecordText(std::string_view text) : text_(text) {}

    // The characters up to the next ':' (or the end); the ':' is passed over.
    std::string_view Field() { return UpTo(text_.find(':', pos_)); }

    // A list runs to the next ';' or ':' (or the end). Says whether a ':' ended it.
    std::string_view List(bool& endedByColon) {
        size_t end = text_.find_first_of(";:", pos_);
        endedByColon = end != std::string_view::npos && text_[end] == ':';
        return UpTo(end);
    }

private:
    std::string_view UpTo(size_t end) {
        if (end == std::string_view::npos) end = text_.size();
        std::string_view part = text_.substr(pos_, end - pos_);
        pos_ = std::min(end + 1, text_.size());
        return part;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

char ClosingBracket(char c) {
    switch (c) {
        case '(': return ')';
        case '[': return ']';
        case '<': return '>';
        case '{': return '}';
        default: return '\0';
    }
}

// Tokens of a prefix list. "," and "=" end a token (an empty one too); overrides in
// brackets and "&" leave no trace; `skipAllControls` drops every character up to ' '
// instead of the blank alone.
void ParseList(std::string_view list, bool skipAllControls, std::vector<std::string>& tokens) {
    std::string token;
    for (size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        if (c == ',' || c == '=') {
            tokens.push_back(UpperCase(token));
            token.clear();
        } else if (char closing = ClosingBracket(c)) {
            i = list.find(closing, i + 1);
            if (i == std::string_view::npos) break;
        } else if (c == '&' || c == ' ' ||
                   (skipAllControls && static_cast<unsigned char>(c) <= ' ')) {
            continue;
        } else if (token.size() < CTYRecord::kMaxFieldLength) {
            token += c;
        }
    }
    if (!token.empty()) tokens.push_back(UpperCase(token));
}

}  // namespace

CTYRecord::CTYRecord(std::string_view text) {
    RecordText record(text);
    Name = Cut(record.Field());
    CQZone = LeadingInt(Cut(record.Field()));
    ITUZone = LeadingInt(Cut(record.Field()));
    Continent = Cut(SkipBlanks(record.Field()));
    Latitude = LeadingDouble(Cut(record.Field()));
    Longitude = LeadingDouble(Cut(record.Field()));
    TimeOffset = LeadingDouble(Cut(record.Field()));
    PrimaryPrefix = Cut(SkipBlanks(record.Field()));

    bool islandsFollow = false;
    ParseList(record.List(islandsFollow), false, Prefixes);
    if (islandsFollow) {
        bool ignored = false;
        ParseList(record.List(ignored), true, IOTAReferences);
        std::sort(IOTAReferences.begin(), IOTAReferences.end());
        IOTAReferences.erase(std::unique(IOTAReferences.begin(), IOTAReferences.end()),
                             IOTAReferences.end());
    }
}

void CTYCheck::LoadCountryFile(const std::string& fileName) {
    LoadCountryFile(ContestUtilities().DataFolder, fileName);
}

void CTYCheck::LoadCountryFile(const std::string& folder, const std::string& fileName) {
    const std::filesystem::path path = std::filesystem::path(folder) / fileName;
    DebugOutput(path.string());
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Clear();
        DebugOutput(Printf("CTY Check file: \"%s\" not found in directory:\"%s\"",
                           fileName.c_str(), folder.c_str()));
        return;
    }
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) {
        Clear();
        DebugOutput("Exceptin processing CTY.DAT");
        return;
    }
    LoadFromLines(lines);
}

void CTYCheck::LoadFromLines(const std::vector<std::string>& lines) {
    Clear();
    try {
        // Lines are joined with nothing between them until the text holds a ";".
        std::vector<CTYRecord> records;
        std::string text;
        for (const std::string& line : lines) {
            text += line;
            if (line.find(';') != std::string::npos) {
                records.emplace_back(text);
                text.clear();
            }
        }
        if (!text.empty()) records.emplace_back(text);
        Records = std::move(records);
        DebugOutput(Printf("CTY Check: %d records", static_cast<int>(Records.size())));

        for (const CTYRecord& record : Records) {
            for (const std::string& prefix : record.Prefixes) {
                PrefixList.push_back(CTYPrefixRecord{&record, std::string(Trim(prefix))});
            }
        }
        // Stable, so equal prefixes stay in file order and the later entry sorts last.
        std::stable_sort(PrefixList.begin(), PrefixList.end(),
                         [](const CTYPrefixRecord& a, const CTYPrefixRecord& b) {
                             return a.Prefix < b.Prefix;
                         });
        BuildIndex();
        DebugOutput(Printf("CTY Check: %d records and %d prefixes",
                           static_cast<int>(Records.size()), static_cast<int>(PrefixList.size())));
    } catch (const std::exception&) {
        Clear();
        DebugOutput("Exceptin processing CTY.DAT");
    }
}

void CTYCheck::Clear() {
    index_.clear();
    prefixLengths_.reset();
    PrefixList.clear();
    Records.clear();
}

void CTYCheck::BuildIndex() {
    index_.reserve(PrefixList.size());
    for (const CTYPrefixRecord& entry : PrefixList) {
        if (entry.Prefix.empty()) continue;
        index_[entry.Prefix] = entry.Record;  // a later equal prefix overrides
        prefixLengths_.set(entry.Prefix.size());
    }
}

std::string CTYCheck::LookupKey(const char* callsign) {
    std::string key;
    for (size_t i = 0; callsign != nullptr && i < kMaxKeyLength && callsign[i] != '\0'; ++i) {
        key += callsign[i];
    }
    // Each suffix is looked for once, in this order, so K1ABC/M/P loses /P and then /M.
    for (std::string_view suffix : {"/P", "/M", "/MM", "/QRP", "/QRPP", "/A"}) {
        size_t at = key.find(suffix);
        if (at != std::string::npos && at + suffix.size() == key.size()) key.erase(at);
    }
    if (size_t slash = key.find('/'); slash != std::string::npos) {
        if (slash + 1 < key.size() && IsDigit(key[slash + 1])) {
            // The designator replaces the prefix's call-area digit, the first digit after the
            // call's leading digits (K1ABC/4 -> K4ABC/4, 4X5KE/3 -> 4X3KE/3). Without one the
            // search ends at the designator, which then stays as it is.
            const size_t from = key.find_first_not_of("0123456789");
            key[key.find_first_of("0123456789", from)] = key[slash + 1];
        } else if (key.size() - (slash + 1) <= slash) {
            return key.substr(slash + 1);  // K1ABC/VE3 -> VE3, taken as it stands
        }
    }
    if (key.size() >= 2 && key[0] == 'W' && IsDigit(key[1])) key[0] = 'K';
    return key;
}

const CTYRecord* CTYCheck::FindCountry(const char* callsign) {
    Key = LookupKey(callsign);
    // Every matching prefix is a leading part of the key, so the longest one wins.
    for (size_t length = Key.size(); length > 0; --length) {
        if (!prefixLengths_[length]) continue;
        auto found = index_.find(std::string_view(Key).substr(0, length));
        if (found != index_.end()) return found->second;
    }
    return nullptr;
}

const CTYRecord* CTYCheck::FindCountryLinear(const char* callsign) {
    Key = LookupKey(callsign);
    for (auto entry = PrefixList.rbegin(); entry != PrefixList.rend(); ++entry) {
        if (!entry->Prefix.empty() && Key.starts_with(entry->Prefix)) return entry->Record;
    }
    return nullptr;
}

}  // namespace kestrix

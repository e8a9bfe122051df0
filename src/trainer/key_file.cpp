#include "trainer/key_file.h"

#include <algorithm>
#include <system_error>

#include "platform/notices.h"
#include "refdata/text.h"
#include "sim/key_table.h"

namespace kestrix {

namespace fs = std::filesystem;

KeyTable DefaultKeyTableOf(int classNumber) {
    const KeyTable* table = BuiltInKeyTable(classNumber);
    return table ? *table : KeyTable{};
}

KeyTables DefaultKeyTables() {
    KeyTables tables;
    for (int c = 0; c < kContestCount; ++c) tables[static_cast<size_t>(c)] = DefaultKeyTableOf(c);
    return tables;
}

namespace {

constexpr const char* kDamagedSuffix = ".damaged";

// Every record names its key, the same in every table, and the editor never changes a name;
// so a record that does not is no record of ours, whatever its other bytes hold.
bool Readable(const KeyTable& table) {
    const KeyTable& names = *BuiltInKeyTable(0);
    for (size_t r = 0; r < table.size(); ++r) {
        const KeyAssignment& key = table[r];
        if (key.KeyName != names[r].KeyName || key.Action < 0 || key.Action >= kKeyActionCount)
            return false;
    }
    return true;
}

// "ARRL FD", "ARRL FD and WPX", "ARRL FD, CQ WW and WPX": in the order of the contest list.
std::string ContestNames(const std::vector<int>& classNumbers) {
    std::vector<int> rows;
    for (int c : classNumbers) rows.push_back(CatalogueRowOfClass(c));
    std::sort(rows.begin(), rows.end());
    std::string names;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) names += i + 1 == rows.size() ? " and " : ", ";
        names += CatalogueRow(rows[i])->DisplayName;
    }
    return names;
}

// A copy of the file beside it under the first free name; empty when none could be made.
fs::path KeepDamagedCopy(const fs::path& path) {
    for (int n = 1; n < 100; ++n) {
        fs::path copy = path;
        copy += kDamagedSuffix + (n == 1 ? std::string() : Printf("-%d", n));
        // Never over an earlier copy: a name that is taken goes on to the next.
        std::error_code ec;
        if (fs::copy_file(path, copy, fs::copy_options::none, ec)) return copy;
        if (!fs::exists(copy, ec)) break;
    }
    return {};
}

}  // namespace

KeyTables ParseKeyFile(std::span<const uint8_t> bytes, std::vector<int>* unreadable) {
    KeyTables tables;
    for (size_t c = 0; c < tables.size(); ++c) {
        const size_t start = c * kKeyTableSize;
        if (start + kKeyTableSize <= bytes.size())
            tables[c] = ParseKeyTable(bytes.subspan(start, kKeyTableSize));
        if (start + kKeyTableSize > bytes.size() || !Readable(tables[c])) {
            tables[c] = DefaultKeyTableOf(static_cast<int>(c));
            if (unreadable) unreadable->push_back(static_cast<int>(c));
        }
    }
    return tables;
}

std::string SerialiseKeyFile(const KeyTables& tables) {
    std::string bytes;
    bytes.reserve(kKeyFileSize);
    for (const KeyTable& table : tables) {
        const KeyTableBytes block = SerialiseKeyTable(table);
        bytes.append(block.begin(), block.end());
    }
    return bytes;
}

KeyTables LoadKeyFile(const fs::path& folder) {
    const fs::path path = folder / kKeyFileName;
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        KeyTables tables = DefaultKeyTables();
        SaveKeyFile(folder, tables, "Kestrix");
        return tables;
    }
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        ShowMessage(Printf("Cannot read the key assignments in\n%s\n\nEvery contest has its "
                           "built-in keys until Kestrix is closed; the file is left as it is.",
                           path.string().c_str()),
                    "Kestrix", NoticeKind::Warning);
        return DefaultKeyTables();
    }
    std::vector<int> unreadable;
    const KeyTables tables = ParseKeyFile(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), &unreadable);
    if (unreadable.empty()) return tables;

    std::string text = Printf(
        "The key assignments of %s in\n%s\ncould not be read, so %s the built-in keys again.",
        ContestNames(unreadable).c_str(), path.string().c_str(),
        unreadable.size() == 1 ? "this contest has" : "these contests have");
    // The file goes on disk again only once the user's own is safe beside it.
    const fs::path copy = KeepDamagedCopy(path);
    if (copy.empty()) {
        text += "\n\nThe file is left as it is: no copy of it could be kept beside it.";
    } else if (WriteFileAtomically(path, SerialiseKeyFile(tables))) {
        text += Printf("\n\nThe file as it was is kept as\n%s", copy.string().c_str());
    } else {
        text += Printf(
            "\n\nThe file cannot be written, so it is left as it is (a copy is kept as"
            "\n%s).",
            copy.string().c_str());
    }
    ShowMessage(text, "Kestrix", NoticeKind::Warning);
    return tables;
}

bool SaveKeyFile(const fs::path& folder, const KeyTables& tables, const std::string& caption) {
    const fs::path path = folder / kKeyFileName;
    if (WriteFileAtomically(path, SerialiseKeyFile(tables))) return true;
    ShowMessage(Printf("Cannot write the key assignments to\n%s\n\nThe keys work as they are "
                       "until Kestrix is closed, but they are not saved.",
                       path.string().c_str()),
                caption, NoticeKind::Error);
    return false;
}

}  // namespace kestrix

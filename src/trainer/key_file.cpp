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

KeyTables ParseKeyFile(std::span<const uint8_t> bytes) {
    KeyTables tables;
    for (size_t c = 0; c < tables.size(); ++c) {
        const size_t start = c * kKeyTableSize;
        tables[c] = ParseKeyTable(start < bytes.size() ? bytes.subspan(start) : bytes.last(0));
        for (KeyAssignment& key : tables[c])
            if (key.Action < 0 || key.Action >= kKeyActionCount) key.Action = kActionUnassigned;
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
        DebugOutput(
            Printf("Cannot read \"%s\": the built-in keys are used", path.string().c_str()));
        return DefaultKeyTables();
    }
    const size_t length = std::min(bytes.size(), kKeyFileSize);
    if (length < kKeyFileSize)
        DebugOutput(Printf("\"%s\" holds %zu bytes, not %zu: the keys after them are unassigned",
                           path.string().c_str(), length, kKeyFileSize));
    return ParseKeyFile(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), length));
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

/*
 * Builds typed reads and writes on the text-only Read and Write that each store supplies. The
 * in-memory store keeps everything in one map under a joined "group/key" name.
 */
#include "platform/settings_store.h"

#include <charconv>

namespace kestrix {

std::string SettingsStore::ReadString(const std::string& group, const std::string& key,
                                      const std::string& fallback) const {
    return Read(group, key).value_or(fallback);
}

int SettingsStore::ReadInt(const std::string& group, const std::string& key,
                           int fallback) const {
    auto text = Read(group, key);
    if (!text) return fallback;
    int value = 0;
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, value);
    // The whole text must parse: "12" gives 12, while "12px", " 12", "+12" or an out-of-range
    // number gives the fallback.
    return (ec == std::errc() && ptr == end) ? value : fallback;
}

bool SettingsStore::ReadBool(const std::string& group, const std::string& key,
                             bool fallback) const {
    auto text = Read(group, key);
    if (!text) return fallback;
    // Only these four exact spellings count; "True" or "yes" give the fallback.
    if (*text == "true" || *text == "1") return true;
    if (*text == "false" || *text == "0") return false;
    return fallback;
}

void SettingsStore::WriteInt(const std::string& group, const std::string& key, int value) {
    Write(group, key, std::to_string(value));
}

void SettingsStore::WriteBool(const std::string& group, const std::string& key, bool value) {
    // Writes the spelling that ReadBool tests first, so the value reads back unchanged.
    Write(group, key, value ? "true" : "false");
}

std::optional<std::string> MemorySettingsStore::Read(const std::string& group,
                                                     const std::string& key) const {
    // Groups and keys are joined with "/", so group "A/B" with key "C" and group "A" with key
    // "B/C" share one entry.
    auto it = values_.find(group + "/" + key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemorySettingsStore::Write(const std::string& group, const std::string& key,
                                const std::string& value) {
    values_[group + "/" + key] = value;
}

}  // namespace kestrix

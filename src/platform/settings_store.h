#pragma once

#include <map>
#include <optional>
#include <string>

namespace kestrix {

// Named values in groups ("Setup", "Contests/ARRL_FD"). The window backs this with the
// platform's settings; tests use the in-memory store. Values are text; the typed helpers
// fall back to the default when a value is missing or does not parse.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::optional<std::string> Read(const std::string& group,
                                            const std::string& key) const = 0;
    virtual void Write(const std::string& group, const std::string& key,
                       const std::string& value) = 0;
    // Makes what was written outlast the program; false when some of it could not be written.
    virtual bool Sync() { return true; }
    // Where the values are kept, as the user would look for them.
    virtual std::string Location() const { return "memory"; }

    std::string ReadString(const std::string& group, const std::string& key,
                           const std::string& fallback) const;
    int ReadInt(const std::string& group, const std::string& key, int fallback) const;
    bool ReadBool(const std::string& group, const std::string& key, bool fallback) const;
    void WriteInt(const std::string& group, const std::string& key, int value);
    void WriteBool(const std::string& group, const std::string& key, bool value);
};

class MemorySettingsStore final : public SettingsStore {
public:
    std::optional<std::string> Read(const std::string& group,
                                    const std::string& key) const override;
    void Write(const std::string& group, const std::string& key,
               const std::string& value) override;

    const std::map<std::string, std::string>& Values() const { return values_; }

private:
    std::map<std::string, std::string> values_;  // "group/key" -> value
};

}  // namespace kestrix

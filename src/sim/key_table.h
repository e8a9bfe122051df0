#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "sim/keyboard.h"

namespace kestrix {

// ---- Action codes: what a key does in the run loop.

enum KeyAction : int32_t {
    kActionUnassigned = 0,
    kActionSendCQ = 1,
    kActionSendSerialNumber = 2,
    kActionSendConfirmation = 3,
    kActionMyCall = 4,
    kActionHisCall = 5,
    kActionRequestCallsign = 6,
    kActionRequestSerialNumber = 7,
    kActionSendCallNumberReport = 8,
    kActionLogQso = 9,
    kActionLogQsoThenSendMorse = 10,
    kActionProgressLogging = 11,
};
inline constexpr int kKeyActionCount = 12;

// The key editor's text of an action code; empty for a code outside 0 to 11.
std::string_view KeyActionText(int32_t action);

// ---- One key record, laid out as in the key file.

// An 8-bit text in a fixed 32-byte field, ended by a zero byte. Assigning keeps at most 31
// characters and zeroes the rest of the field; the bytes of a parsed field are kept as read,
// so a table read from a file writes back unchanged.
class KeyText {
public:
    static constexpr size_t kSize = 32;
    static constexpr size_t kMaxLength = kSize - 1;

    // Implicit, so that a table of records reads like the table it is.
    constexpr KeyText() = default;
    constexpr KeyText(std::string_view text) {
        for (size_t i = 0; i < text.size() && i < kMaxLength && text[i] != '\0'; ++i) {
            bytes_[i] = text[i];
        }
    }
    constexpr KeyText(const char* text) : KeyText(std::string_view(text)) {}
    KeyText(const std::string& text) : KeyText(std::string_view(text)) {}

    // The text up to its ending zero; a field without one ends at its last byte.
    std::string Text() const;

    const std::array<char, kSize>& Bytes() const { return bytes_; }
    static KeyText FromBytes(std::span<const uint8_t, kSize> bytes);

    bool operator==(const KeyText&) const = default;

private:
    std::array<char, kSize> bytes_{};
};

struct KeyAssignment {
    static constexpr size_t kSize = 100;
    static constexpr size_t kKeyNameOffset = 0;
    static constexpr size_t kKeyLabelOffset = 32;
    static constexpr size_t kActionOffset = 64;  // 32-bit signed, little-endian
    static constexpr size_t kMorseTextOffset = 68;

    KeyText KeyName;   // "F1" to "F12", "Insert", "Enter", "+"
    KeyText KeyLabel;  // caption of the key's button and hints
    int32_t Action = kActionUnassigned;
    KeyText MorseText;  // message template

    bool operator==(const KeyAssignment&) const = default;
};

// ---- A contest's table: F1 .. F12, Insert, Enter, "+".

inline constexpr int kKeyTableRecords = 15;
inline constexpr size_t kKeyTableSize = kKeyTableRecords * KeyAssignment::kSize;  // 1500
using KeyTable = std::array<KeyAssignment, kKeyTableRecords>;
using KeyTableBytes = std::array<uint8_t, kKeyTableSize>;

// Record of a key: F1..F12 give 0..11, Insert 12, Enter 13, "+" 14; any other key -1.
int KeyRecordIndex(KeyCode key);

// The same 1500 bytes on every platform.
KeyTableBytes SerialiseKeyTable(const KeyTable& table);
// Reads the first 1500 bytes; shorter input fills only the start of the table, the rest
// staying zero (empty texts, action 0). Any bytes are accepted.
KeyTable ParseKeyTable(std::span<const uint8_t> bytes);

// ---- Built-in tables, every byte after a text's ending zero being zero.

// The built-in table of a class number; nullptr for a number that is no contest's.
const KeyTable* BuiltInKeyTable(int classNumber);

}  // namespace kestrix

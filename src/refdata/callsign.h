#pragma once

#include <string>
#include <string_view>

namespace kestrix {

// One callsign as the reference data carries it: at most 15 characters of 8-bit text in a
// fixed 16-byte buffer, always zero-terminated, zero after the terminator. A plain value,
// copied byte for byte. Stored unchanged; only the comparisons fold case.
class TCallsign {
public:
    static constexpr size_t kMaxLength = 15;

    TCallsign() = default;
    explicit TCallsign(const char* text) { SetCall(text); }  // nullptr gives an empty callsign
    explicit TCallsign(std::string_view text) { SetCall(text); }

    TCallsign& operator=(const char* text) { SetCall(text); return *this; }
    TCallsign& operator=(std::string_view text) { SetCall(text); return *this; }

    // Content. Longer texts keep their first 15 characters.
    void Erase();
    void SetCall(const char* text);
    void SetCall(std::string_view text);
    const char* GetCall() const { return call_; }
    bool IsEmpty() const { return call_[0] == '\0'; }
    int Length() const;

    // Equality without regard to ASCII letter case, as whole strings.
    bool operator==(std::string_view text) const;
    bool operator==(const TCallsign& other) const;

    // Classification.
    bool IsOnlyDigits() const;     // true for an empty callsign
    bool IsValidCallsign() const;  // 2+ characters, a letter and a digit somewhere

    // Derived forms; the stored callsign does not change.
    void ExtractCoreCallsign(std::string& core) const;  // I3/K1ABC/P -> K1ABC
    void ExtractPrefix(std::string& prefix) const;      // K1ABC -> K1, 4X1ABC -> 4X, W1AW -> K1

private:
    char call_[kMaxLength + 1] = {};
};

static_assert(sizeof(TCallsign) == 16);

}  // namespace kestrix

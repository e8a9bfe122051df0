#include "refdata/callsign.h"

#include <cstring>

#include "refdata/text.h"

namespace kestrix {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (UpperChar(a[i]) != UpperChar(b[i])) return false;
    }
    return true;
}

}  // namespace

void TCallsign::Erase() { std::memset(call_, 0, sizeof call_); }

void TCallsign::SetCall(const char* text) {
    Erase();
    if (text != nullptr) std::strncpy(call_, text, kMaxLength);
}

void TCallsign::SetCall(std::string_view text) {
    Erase();
    // A zero byte inside the text ends the callsign, as it would in zero-terminated text.
    for (size_t i = 0; i < text.size() && i < kMaxLength && text[i] != '\0'; ++i) {
        call_[i] = text[i];
    }
}

int TCallsign::Length() const { return static_cast<int>(std::strlen(call_)); }

bool TCallsign::operator==(std::string_view text) const {
    return EqualIgnoringCase(call_, text);
}

bool TCallsign::operator==(const TCallsign& other) const {
    return EqualIgnoringCase(call_, other.call_);
}

bool TCallsign::IsOnlyDigits() const {
    for (const char* p = call_; *p != '\0'; ++p) {
        if (!IsDigit(*p)) return false;
    }
    return true;
}

bool TCallsign::IsValidCallsign() const {
    if (Length() < 2) return false;
    bool letter = false, digit = false;
    for (const char* p = call_; *p != '\0'; ++p) {
        letter |= IsLetter(*p);
        digit |= IsDigit(*p);
    }
    return letter && digit;
}

void TCallsign::ExtractCoreCallsign(std::string& core) const {
    // The split point is half the full length, fixed before anything is cut: in I3/K1ABC/P
    // the second "/" at 6 then lies past half (5) and so starts a suffix.
    const size_t half = static_cast<size_t>(Length()) / 2;
    core = call_;
    for (size_t slash = core.find('/'); slash != std::string::npos; slash = core.find('/')) {
        if (slash + 1 <= half) {
            core.erase(0, slash + 1);
        } else {
            core.erase(slash);
        }
    }
}

void TCallsign::ExtractPrefix(std::string& prefix) const {
    const std::string_view call(call_);
    prefix.clear();
    if (call.empty()) return;
    if (size_t slash = call.find('/'); slash != std::string_view::npos) {
        prefix = call.substr(0, slash);
    } else {
        // Leading run of one kind (digits or not), then the run of the other kind.
        const bool leadingDigits = IsDigit(call[0]);
        size_t i = 0;
        while (i < call.size() && IsDigit(call[i]) == leadingDigits) ++i;
        while (i < call.size() && IsDigit(call[i]) != leadingDigits) ++i;
        prefix = call.substr(0, i);
    }
    if (prefix.size() >= 2 && IsDigit(prefix[1]) && (prefix[0] == 'W' || prefix[0] == 'N')) {
        prefix[0] = 'K';
    }
}

}  // namespace kestrix

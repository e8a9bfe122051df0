#pragma once

class QKeyEvent;

namespace kestrix {

// A key as the run loop takes it: the virtual key code of the key that went down (the codes of
// the Windows keyboard, on which the key tables were made: F1..F12 112..123, Insert 45,
// Enter 13, letters and digits their upper-case codes), whether Alt was held, and the
// character it types, if any. "+" and "-" are typed characters 43 and 45, never key codes:
// 43 and 45 are the key codes of the "+" record and of Insert.
struct OperatorKey {
    static constexpr int kNoCharacter = -1;

    int code = 0;  // 0 for a key the run has no use for
    bool alt = false;
    int character = kNoCharacter;  // 0..255
};

OperatorKey OperatorKeyOf(const QKeyEvent& event);

}  // namespace kestrix

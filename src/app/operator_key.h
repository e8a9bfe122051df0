#pragma once

#include <optional>

#include "sim/keyboard.h"

class QKeyEvent;

namespace kestrix {

// A key as the run loop takes it: the virtual key code of the key that went down (the codes of
// the Windows keyboard, on which the key tables were made), whether Alt was held, and the
// character it types, if any. The "+" and "-" keys type the characters "+" and "-"; their key
// codes are their own, never those of the "+" record or of Insert.
struct OperatorKey {
    KeyCode code = KeyCode::None;  // None for a key the run has no use for
    bool alt = false;
    std::optional<TypedChar> character;
};

OperatorKey OperatorKeyOf(const QKeyEvent& event);

}  // namespace kestrix

#pragma once

#include <cstdint>

namespace kestrix {

// What the keyboard gives, in two kinds that share their numbers and must never be taken for
// each other: the key that went down and the character it typed. "p" is 112, the code of F1,
// and "-" is 45, the code of Insert; each kind has its own type, so that the compiler keeps
// them apart.

// The virtual key code of a key that went down: the codes of the Windows keyboard, on which
// the key tables were made. Letters and digits have their upper-case codes; the keys named here
// are those the run knows. Any other code of 0 to 65 535 is a key it has no use for.
enum class KeyCode : uint16_t {
    None = 0,
    Enter = 13,
    Escape = 27,
    Space = 32,
    Plus = 43,  // the "+" record's code: no key sends it (the "+" keys have codes of their own)
    Insert = 45,
    W = 87,
    F1 = 112,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

// F1 for 1 .. F12 for 12.
constexpr KeyCode FunctionKey(int number) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + number - 1);
}
constexpr int NumberOf(KeyCode code) {
    return static_cast<int>(code);
}

// A character typed on the keyboard, as the 8-bit texts of the simulation hold it.
enum class TypedChar : uint8_t {
    Enter = 13,
    Escape = 27,
    Space = 32,
    Plus = '+',
};

constexpr TypedChar Typed(char c) {
    return static_cast<TypedChar>(static_cast<uint8_t>(c));
}
constexpr char CharOf(TypedChar c) {
    return static_cast<char>(c);
}

}  // namespace kestrix

#include "app/operator_key.h"

#include <QKeyEvent>

#include "trainer/operator_keys.h"

namespace kestrix {

namespace {

// Windows virtual key codes of the keys that have no character of their own.
int CodeOfKey(int key, bool keypad) {
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return kKeyF1 + (key - Qt::Key_F1);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // 'A' .. 'Z'
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? 96 + (key - Qt::Key_0) : key;
    switch (key) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kKeyEnter;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Escape:
            return kKeyEscape;
        case Qt::Key_Space:
            return kKeySpace;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return kKeyInsert;
        case Qt::Key_Delete:
            return 46;
        case Qt::Key_Plus:
            return keypad ? 107 : 187;  // VK_ADD, VK_OEM_PLUS
        case Qt::Key_Minus:
            return keypad ? 109 : 189;  // VK_SUBTRACT, VK_OEM_MINUS
        default:
            return 0;
    }
}

// What the key types: Backspace, Enter and Esc their control characters, Ctrl with a letter
// its control character, a printable Latin-1 character itself; Tab and the editing keys
// nothing.
int CharacterOf(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kKeyEnter;
        case Qt::Key_Escape:
            return kKeyEscape;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            return OperatorKey::kNoCharacter;
        default:
            break;
    }
    const QString text = event.text();
    if (text.size() != 1) return OperatorKey::kNoCharacter;
    const char16_t c = text.at(0).unicode();
    const bool control = c >= 1 && c <= 26 && event.modifiers().testFlag(Qt::ControlModifier);
    if ((c >= 32 && c < 127) || (c >= 160 && c <= 255) || control) return c;
    return OperatorKey::kNoCharacter;
}

}  // namespace

OperatorKey OperatorKeyOf(const QKeyEvent& event) {
    OperatorKey key;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    key.code = CodeOfKey(event.key(), modifiers.testFlag(Qt::KeypadModifier));
    key.alt = modifiers.testFlag(Qt::AltModifier) || event.key() == Qt::Key_Alt;
    // A key held with Alt types nothing; Windows gives it no character either.
    if (!key.alt) key.character = CharacterOf(event);
    return key;
}

}  // namespace kestrix

#include "app/operator_key.h"

#include <QKeyEvent>

namespace kestrix {

namespace {

// Windows virtual key codes of the keys that have no character of their own.
KeyCode CodeOfKey(int key, bool keypad) {
    const auto code = [](int number) { return static_cast<KeyCode>(number); };
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return FunctionKey(1 + key - Qt::Key_F1);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return code(key);  // 'A' .. 'Z'
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return code(keypad ? 96 + (key - Qt::Key_0) : key);
    switch (key) {
        case Qt::Key_Backspace:
            return code(8);
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return code(9);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return KeyCode::Enter;
        case Qt::Key_Shift:
            return code(16);
        case Qt::Key_Control:
            return code(17);
        case Qt::Key_Alt:
            return code(18);
        case Qt::Key_Escape:
            return KeyCode::Escape;
        case Qt::Key_Space:
            return KeyCode::Space;
        case Qt::Key_PageUp:
            return code(33);
        case Qt::Key_PageDown:
            return code(34);
        case Qt::Key_End:
            return code(35);
        case Qt::Key_Home:
            return code(36);
        case Qt::Key_Left:
            return code(37);
        case Qt::Key_Up:
            return code(38);
        case Qt::Key_Right:
            return code(39);
        case Qt::Key_Down:
            return code(40);
        case Qt::Key_Insert:
            return KeyCode::Insert;
        case Qt::Key_Delete:
            return code(46);
        case Qt::Key_Plus:
            return code(keypad ? 107 : 187);  // VK_ADD, VK_OEM_PLUS
        case Qt::Key_Minus:
            return code(keypad ? 109 : 189);  // VK_SUBTRACT, VK_OEM_MINUS
        default:
            return KeyCode::None;
    }
}

// What the key types: Backspace, Enter and Esc their control characters, Ctrl with a letter
// its control character, a printable Latin-1 character itself; Tab and the editing keys
// nothing.
std::optional<TypedChar> CharacterOf(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Backspace:
            return Typed('\b');
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return TypedChar::Enter;
        case Qt::Key_Escape:
            return TypedChar::Escape;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            return std::nullopt;
        default:
            break;
    }
    const QString text = event.text();
    if (text.size() != 1) return std::nullopt;
    const char16_t c = text.at(0).unicode();
    const bool control = c >= 1 && c <= 26 && event.modifiers().testFlag(Qt::ControlModifier);
    if ((c >= 32 && c < 127) || (c >= 160 && c <= 255) || control) return static_cast<TypedChar>(c);
    return std::nullopt;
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

#pragma once

#include <optional>
#include <string>

#include "sim/key_table.h"
#include "sim/keyboard.h"

namespace kestrix {

class RunLoop;

// What a key does in a contest run: its action code and its message template, from the key
// table in force. Enter, "+" and Insert have their records; F1..F12 theirs; any other key
// does nothing.
struct KeyLookup {
    int action = kActionUnassigned;
    std::string keyTemplate;
};
KeyLookup LookUpKey(const KeyTable& table, KeyCode key);
// A typed character has a record only when it is the key's own: "+" that of the "+" key.
// Every other character (a letter, "-") does nothing, whatever key code shares its number.
KeyLookup LookUpCharacter(const KeyTable& table, TypedChar character);

// The operator's keyboard on the run page: keys and buttons become actions of the run loop,
// Space moves between the entry fields, and "Enter Sends Message" (ESM) lets Enter alone work
// a whole contact. Part of the run loop; the ESM stage lives as long as it does.
class OperatorKeys {
public:
    explicit OperatorKeys(RunLoop& run) : run_(run) {}

    bool KeyDown(KeyCode key, bool alt);
    std::optional<TypedChar> KeyPress(TypedChar character);
    void ButtonClick(int button);
    // Empties the five entry fields, focuses the callsign field and shows its hint.
    void ClearEntries();

    // 0 until the first CQ of the program run; 1 while the callsign-and-report message has
    // not been sent in the contact, 2 after it.
    int EsmStage() const { return esmStage_; }
    void SetEsmStage(int stage) { esmStage_ = stage; }

private:
    void Esm();
    void Press(KeyCode key) { KeyDown(key, false); }
    void NextField();
    bool ExchangeComplete() const;
    bool AnyExchangeText() const;
    void ShowFieldHint(int field);

    RunLoop& run_;
    int esmStage_ = 0;
};

}  // namespace kestrix

#pragma once

#include <string>

#include "sim/key_table.h"

namespace kestrix {

class RunLoop;

// Virtual key codes and characters as the run page receives them.
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyPlus = 43;
inline constexpr int kKeyInsert = 45;  // also the character "-"
inline constexpr int kKeyW = 87;
inline constexpr int kKeyF1 = 112;
inline constexpr int kKeyF2 = 113;
inline constexpr int kKeyF4 = 115;
inline constexpr int kKeyF5 = 116;
inline constexpr int kKeyF6 = 117;
inline constexpr int kKeyF7 = 118;
inline constexpr int kKeyF12 = 123;

// What a key does in a contest run: its action code and its message template, from the key
// table in force. Enter, "+" and Insert have their records; F1..F12 theirs; any other code
// does nothing.
struct KeyLookup {
    int action = kActionUnassigned;
    std::string keyTemplate;
};
KeyLookup LookUpKey(const KeyTable& table, int code);

// The operator's keyboard on the run page: keys and buttons become actions of the run loop,
// Space moves between the entry fields, and "Enter Sends Message" (ESM) lets Enter alone work
// a whole contact. Part of the run loop; the ESM stage lives as long as it does.
class OperatorKeys {
public:
    explicit OperatorKeys(RunLoop& run) : run_(run) {}

    bool KeyDown(int code, bool alt);
    char KeyPress(char key);
    void ButtonClick(int button);
    // Empties the five entry fields, focuses the callsign field and shows its hint.
    void ClearEntries();

    // 0 until the first CQ of the program run; 1 while the callsign-and-report message has
    // not been sent in the contact, 2 after it.
    int EsmStage() const { return esmStage_; }
    void SetEsmStage(int stage) { esmStage_ = stage; }

private:
    void Esm();
    void Press(int code) { KeyDown(code, false); }
    void NextField();
    bool ExchangeComplete() const;
    bool AnyExchangeText() const;
    void ShowFieldHint(int field);

    RunLoop& run_;
    int esmStage_ = 0;
};

}  // namespace kestrix

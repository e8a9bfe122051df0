/*
 * Builds the built-in function-key tables, one per contest, at compile time from shared defaults
 * and per-contest CQ, exchange and Insert texts. It also converts key tables to and from a flat
 * byte image of fixed-size records. The offsets it uses are tied to KeyAssignment's layout by the
 * static_asserts, and the action is stored as four little-endian bytes. KeyRecordIndex maps a key
 * to its record position in the same order the built-in tables use.
 */
#include "sim/key_table.h"

#include <algorithm>

#include "sim/contest_catalogue.h"

namespace kestrix {

namespace {

// Indexed by action value: KeyActionText returns entry i for action i.
constexpr std::array<std::string_view, kKeyActionCount> kKeyActionTexts{
    "Unassigned",
    "Send CQ",
    "Send Serial Number",
    "Send Confirmation",
    "My Call",
    "His Call",
    "Request Callsign",
    "Request Serial Number",
    "Send Call, Number,  Report",
    "Log QSO",
    "Log QSO then Send Morse",
    "Progress Logging of QSO",
};

// What sets a contest's keys apart from the others.
struct ContestKeys {
    std::string_view cq;        // F1
    std::string_view exchange;  // F2
    std::string_view insertLabel;
    std::string_view callExchange;  // Insert
};

// Indexed by class number.
constexpr std::array<ContestKeys, kContestCount> kContestKeys{{
    {"CQ Test %M", "5nn %n", "&Ins", "%c 5nn %n"},                // WPX
    {"CQ Test %M", "5nn %z", "^Ins", "%c 5nn %z"},                // CQ WW
    {"CQ Test %M %I", "%n %i", "^Ins", "%c 5nn %n %i"},           // IOTA
    {"CQ Test %M", "%s", "^Ins", "%c %s"},                        // ARRL FD
    {"CQ SS %M", "%n %d %m %h %s", "&Ins", "%c %n %d %m %h %s"},  // ARRL Sweepstakes
    {"CQ Test %M", "%e %#", "^Ins", "%c %e %#"},                  // CWOps CWT
    {"CQ NA %M", "5nn %q %#", "&Ins", "%c 5nn %q %#"},            // NAQCC Sprint
    {"CQ WES %M", "%t %q %e %#", "&Ins", "%c %t %q %e %#"},       // SKCC Sprint
    {"CQ %M", "%t %q %e %#", "&Ins", "%c %t %n %R"},              // EU VHF Field Day
    {"CQ Test %M", "%e %q", "&Ins", "%c %e %q"},                  // NAQP
}};

constexpr KeyTable MakeBuiltInKeyTable(int classNumber) {
    // Rows of kContestKeys are read at the class number directly, so their order must follow the
    // class numbers.
    const ContestKeys& keys = kContestKeys[static_cast<size_t>(classNumber)];
    // IOTA stations confirm with their island reference.
    const std::string_view confirm = classNumber == kClassIOTA ? "TU %m %i" : "TU %m";
    const std::string_view f8Label = classNumber == kClassARRLFD ? "QSOB4" : "";
    // Fifteen records in the order F1 to F12, Insert, Enter, +, matching KeyRecordIndex: F1 gives
    // 0, Insert 12, Enter 13, + 14.
    return KeyTable{{
        {"F1", "CQ", kActionSendCQ, keys.cq},
        {"F2", "Report", kActionSendSerialNumber, keys.exchange},
        {"F3", "Confirm", kActionSendConfirmation, confirm},
        {"F4", "My Call", kActionMyCall, "%m"},
        {"F5", "His Call", kActionHisCall, "%c"},
        {"F6", "CL?", kActionRequestCallsign, "Cl?"},
        {"F7", "NR?", kActionRequestSerialNumber, "nr?"},
        {"F8", f8Label, kActionUnassigned, ""},
        {"F9", "", kActionUnassigned, ""},
        {"F10", "", kActionUnassigned, ""},
        {"F11", "", kActionUnassigned, ""},
        {"F12", "", kActionUnassigned, ""},
        {"Insert", keys.insertLabel, kActionSendCallNumberReport, keys.callExchange},
        {"Enter", "Enter", kActionLogQso, ""},
        {"+", "+", kActionLogQsoThenSendMorse, confirm},
    }};
}

constexpr std::array<KeyTable, kContestCount> MakeBuiltInKeyTables() {
    std::array<KeyTable, kContestCount> tables{};
    for (int c = 0; c < kContestCount; ++c) {
        tables[static_cast<size_t>(c)] = MakeBuiltInKeyTable(c);
    }
    return tables;
}

// Built once at compile time, so the pointers BuiltInKeyTable hands out stay valid for the whole
// run.
constexpr std::array<KeyTable, kContestCount> kBuiltInKeyTables = MakeBuiltInKeyTables();

// These tie KeyAssignment's in-memory layout to the record size and offsets the byte image uses,
// so a layout change fails the build.
static_assert(sizeof(KeyAssignment) == KeyAssignment::kSize);
static_assert(offsetof(KeyAssignment, Action) == KeyAssignment::kActionOffset);
static_assert(offsetof(KeyAssignment, MorseText) == KeyAssignment::kMorseTextOffset);

void PutText(const KeyText& text, uint8_t* out) {
    const auto& bytes = text.Bytes();
    std::transform(bytes.begin(), bytes.end(), out, [](char c) { return static_cast<uint8_t>(c); });
}

KeyText GetText(const uint8_t* in) {
    return KeyText::FromBytes(std::span<const uint8_t, KeyText::kSize>(in, KeyText::kSize));
}

}  // namespace

std::string_view KeyActionText(int32_t action) {
    // Values outside the action table give an empty view.
    if (action < 0 || action >= kKeyActionCount) return {};
    return kKeyActionTexts[static_cast<size_t>(action)];
}

std::string KeyText::Text() const {
    // The text ends at the first zero byte, or takes every byte when none is zero.
    auto end = std::find(bytes_.begin(), bytes_.end(), '\0');
    return std::string(bytes_.begin(), end);
}

KeyText KeyText::FromBytes(std::span<const uint8_t, kSize> bytes) {
    KeyText text;
    std::transform(bytes.begin(), bytes.end(), text.bytes_.begin(),
                   [](uint8_t b) { return static_cast<char>(b); });
    return text;
}

int KeyRecordIndex(KeyCode key) {
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return NumberOf(key) - NumberOf(KeyCode::F1);
    switch (key) {
        case KeyCode::Insert:
            return 12;
        case KeyCode::Enter:
            return 13;
        case KeyCode::Plus:
            return 14;
        default:
            return -1;
    }
}

KeyTableBytes SerialiseKeyTable(const KeyTable& table) {
    KeyTableBytes bytes{};
    // Record r starts at r times the record size; bytes that no field covers stay zero from the
    // value-initialised array.
    for (size_t r = 0; r < table.size(); ++r) {
        const KeyAssignment& key = table[r];
        uint8_t* record = bytes.data() + r * KeyAssignment::kSize;
        PutText(key.KeyName, record + KeyAssignment::kKeyNameOffset);
        PutText(key.KeyLabel, record + KeyAssignment::kKeyLabelOffset);
        const auto action = static_cast<uint32_t>(key.Action);
        for (size_t i = 0; i < 4; ++i) {
            // The action is written lowest byte first on any host: action 9 gives 09 00 00 00.
            record[KeyAssignment::kActionOffset + i] = static_cast<uint8_t>(action >> (8 * i));
        }
        PutText(key.MorseText, record + KeyAssignment::kMorseTextOffset);
    }
    return bytes;
}

KeyTable ParseKeyTable(std::span<const uint8_t> bytes) {
    // Short input is padded with zeros first, so every field below reads whole bytes.
    KeyTableBytes padded{};
    // Input longer than one image is cut to its size.
    std::copy_n(bytes.begin(), std::min(bytes.size(), padded.size()), padded.begin());

    KeyTable table;
    for (size_t r = 0; r < table.size(); ++r) {
        KeyAssignment& key = table[r];
        const uint8_t* record = padded.data() + r * KeyAssignment::kSize;
        key.KeyName = GetText(record + KeyAssignment::kKeyNameOffset);
        key.KeyLabel = GetText(record + KeyAssignment::kKeyLabelOffset);
        uint32_t action = 0;
        for (size_t i = 0; i < 4; ++i) {
            action |= static_cast<uint32_t>(record[KeyAssignment::kActionOffset + i]) << (8 * i);
        }
        // Casting back through uint32_t lets negative actions round-trip: FF FF FF FF reads as -1.
        key.Action = static_cast<int32_t>(action);
        key.MorseText = GetText(record + KeyAssignment::kMorseTextOffset);
    }
    return table;
}

const KeyTable* BuiltInKeyTable(int classNumber) {
    // Class numbers outside the catalogue give nullptr.
    if (classNumber < 0 || classNumber >= kContestCount) return nullptr;
    return &kBuiltInKeyTables[static_cast<size_t>(classNumber)];
}

}  // namespace kestrix

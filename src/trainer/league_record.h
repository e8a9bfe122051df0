#pragma once

#include <string>
#include <string_view>

namespace kestrix {

// The score record a league-table server receives: "slot|name|run QSOs|SO2R QSOs|score".
struct LeagueScore {
    int slot = 0;  // the contest's best-score slot, 1..10
    std::string name;
    int runQsos = 0;
    int so2rQsos = 0;
    int score = 0;
};

// The record travels in a buffer of this size with its ending zero byte.
inline constexpr size_t kLeagueRecordMax = 128;
// Appended to the server's base address, followed by the encoded record.
inline constexpr const char* kLeagueUpdatePath = "/status.php?Update=";
// What a successful update's answer holds somewhere in its text.
inline constexpr const char* kLeagueSuccessMarker = ">Success<";

// The name the league table knows the user by: the chosen one, or else the callsign. A "|"
// would shift the record's fields, so it is taken out.
std::string LeagueUserName(std::string_view chosen, std::string_view callsign);

// The record as text, at most kLeagueRecordMax - 1 bytes: a name too long for it is
// shortened, so that the numbers always arrive whole.
std::string LeagueRecord(const LeagueScore& score);

// Each byte with its eight bits in reverse order, as two lower-case hexadecimal digits.
std::string EncodeLeagueRecord(std::string_view record);

// What follows kLeagueUpdatePath: the record encoded together with its ending zero byte, as
// the servers have always received it (3|abc|40|2|215 is 15 bytes, 30 digits).
std::string LeagueUpdateArgument(const LeagueScore& score);

// Whether the server's answer says the score was taken.
bool LeagueAnswerSucceeded(std::string_view answer);

}  // namespace kestrix

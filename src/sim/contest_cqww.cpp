/*
 * Runs CQ WW rules. The exchange is a fixed "5nn" report followed by the station's zone. QSO
 * checks compare only the callsign and the zone, with the zone taken as a number. Both checks
 * remove the station from the pool, and only the runner check counts a QSO.
 */
#include "sim/contest_cqww.h"

#include "refdata/text.h"
#include "sim/contest_rules_shared.h"

namespace kestrix {

void TTrainerCQWWContest::FormatExchange(StationSettings& /*settings*/, const std::string&,
                                         std::string& exchange) {
    exchange = Printf("5nn %d", Zone);
}

int TTrainerCQWWContest::CheckCallerQso(const EntryFields& entry, std::string& logLine) {
    const bool callRight = entry.CallsignEdit == Callsign;
    // The zone is checked against the already parsed CopiedNumber, not against entry text.
    const bool zoneRight = CopiedNumber == Zone;
    const bool right = callRight && zoneRight;
    if (right) {
        logLine = LogLineStart(true) +
                  Printf("\t%-16s \t%-3d \t\t%d WPM", Callsign.c_str(), Zone, Speed);
    } else {
        logLine = LogLineStart(false) +
                  Printf("\t%-16s \t%s \t\t%d WPM",
                         LogField(Callsign, entry.CallsignEdit, callRight, true).c_str(),
                         LogNumber(Zone, CopiedNumber, zoneRight).c_str(), Speed);
    }
    RemoveFromPool();
    return right ? 1 : 0;
}

int TTrainerCQWWContest::CheckRunnerQso(const EntryFields& entry, std::string& logLine) {
    // The operator's zone and the typed report are both read as integers by LeadingInt and
    // compared as numbers.
    const int zone = LeadingInt(MyZoneText);
    const int typed = LeadingInt(entry.ReportEdit);
    const bool callRight = entry.CallsignEdit == MyCall;
    const bool zoneRight = zone == typed;
    const bool right = callRight && zoneRight;
    if (right) {
        logLine =
            LogLineStart(true) + Printf("\t%-16s\t%-3d\t\t%d WPM", MyCall.c_str(), zone, Speed);
    } else {
        logLine = LogLineStart(false) +
                  Printf("\t%-16s\t%s\t\t%d WPM",
                         LogField(MyCall, entry.CallsignEdit, callRight, true).c_str(),
                         LogNumber(zone, typed, zoneRight).c_str(), Speed);
    }
    ++QsoCount;
    RemoveFromPool();
    return right ? 1 : 0;
}

void TTrainerCQWWContest::FilterExchangeKey(char& key) const { KeepDigitsOnly(key); }

}  // namespace kestrix

/*
 * Runs the WPX rules, whose exchange is 5nn and a serial. Each drawn station takes a second pool
 * callsign, and the checks compare callsign and serial, log the result and remove the station from
 * the pool.
 */
#include "sim/contest_wpx.h"

#include "refdata/text.h"
#include "sim/contest_rules_shared.h"

namespace kestrix {

int TTrainerWPXContest::DrawStation() {
    if (TTrainerContest::DrawStation() == 0) return 0;
    // A second callsign, which the country file need not know. The base draw has just
    // taken one, so the pool is not empty.
    DrawPoolCallsign();
    return static_cast<int>(Callsign.size());
}

void TTrainerWPXContest::FormatExchange(StationSettings& /*settings*/, const std::string&,
                                        std::string& exchange) {
    std::string serial;
    // FormatSerial fills the serial text, which is keyed after the fixed 5nn.
    FormatSerial(serial);
    exchange = "5nn " + serial;
}

int TTrainerWPXContest::CheckCallerQso(const EntryFields& entry, std::string& logLine) {
    const bool callRight = entry.CallsignEdit == Callsign;
    // The caller's serial is checked through CopiedNumber, not through an entry field.
    const bool serialRight = CopiedNumber == SerialNumber;
    const bool right = callRight && serialRight;
    if (right) {
        // A right QSO logs the serial zero-padded to three digits, e.g. 7 as 007.
        logLine = LogLineStart(true) +
                  Printf("\t%-16s\t%03d\t\t%d WPM", Callsign.c_str(), SerialNumber, Speed);
    } else {
        logLine = LogLineStart(false) +
                  Printf("\t%-16s\t%s\t\t%d WPM",
                         LogField(Callsign, entry.CallsignEdit, callRight, true).c_str(),
                         LogNumber(SerialNumber, CopiedNumber, serialRight).c_str(), Speed);
    }
    RemoveFromPool();
    return right ? 1 : 0;
}

int TTrainerWPXContest::CheckRunnerQso(const EntryFields& entry, std::string& logLine) {
    const int serial = LeadingInt(MySerialText);
    // The runner's serial is read from the report entry field and compared with the number at the
    // start of MySerialText.
    const int typed = LeadingInt(entry.ReportEdit);
    const bool callRight = entry.CallsignEdit == MyCall;
    const bool serialRight = serial == typed;
    const bool right = callRight && serialRight;
    if (right) {
        logLine =
            LogLineStart(true) + Printf("\t%-16s\t%03d\t\t%d WPM", MyCall.c_str(), serial, Speed);
    } else {
        logLine = LogLineStart(false) +
                  Printf("\t%-16s\t%s\t\t%d WPM",
                         LogField(MyCall, entry.CallsignEdit, callRight, true).c_str(),
                         LogNumber(serial, typed, serialRight).c_str(), Speed);
    }
    // Only the runner check adds to QsoCount.
    ++QsoCount;
    RemoveFromPool();
    return right ? 1 : 0;
}

}  // namespace kestrix

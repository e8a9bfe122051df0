/*
 * Holds the NAQCC rules for one simulated station. DrawStation replaces the pool callsign with a
 * random roster member's callsign, SPC and number. If there is no member, it keeps the pool
 * callsign and makes up an SPC and a number. The exchange is "5nn" followed by the SPC and the
 * number in cut digits. The checks compare ReportEdit with the SPC and IOTAEdit with the number.
 * LoadMyStation takes the operator's values from the roster, or fixed values if the call is not
 * found, and the two parameter edits show and edit the SPC and the number.
 */
#include "sim/contest_naqcc.h"

#include "platform/notices.h"
#include "refdata/contest_utilities.h"
#include "refdata/country_file.h"
#include "refdata/text.h"
#include "sim/contest_rules_shared.h"

namespace kestrix {

namespace {
// These are indexes into ExchangeParameters. Only the SPC and number slots are reachable through
// the parameter edits.
constexpr size_t kName = 6;
constexpr size_t kNumber = 7;
constexpr size_t kSPC = 8;
}  // namespace

int TTrainerNAQCCContest::DrawStation() {
    if (TTrainerContest::DrawStation() == 0) return 0;
    const TContestUtilities& rosters = ContestUtilities();
    RandomNumber& random = SimulationRandom();
    const int n = rosters.NAQCCCount();
    // With an empty roster, member_ is null and the made-up branch runs.
    member_ = n > 0 ? rosters.GetNAQCCMember(random.Random(n - 1)) : nullptr;
    if (member_) {
        // The roster callsign replaces the pool callsign, so the checks and the log use the
        // member's call.
        Callsign = member_->Callsign;
        Location = member_->Location;
        Number = member_->Number;
    } else {
        // Without a roster the pool station still sends a believable exchange.
        Location = Country ? Country->PrimaryPrefix : "DX";
        // The +1 keeps the made-up number above zero.
        Number = std::to_string(random.Random(9499) + 1);
        DebugOutput(NoMemberReason("NAQCC", n) +
                    ": the station keeps its pool callsign with a made-up SPC and number");
    }
    return static_cast<int>(Callsign.size());
}

void TTrainerNAQCCContest::FormatExchange(StationSettings& /*settings*/, const std::string&,
                                          std::string& exchange) {
    exchange = CachedExchange([this] {
        std::string number;
        // LeadingInt turns the Number text into an integer for the cut-number form. The checks
        // still compare against the Number text itself.
        FormatCutNumber(LeadingInt(Number), number);
        return Printf("5nn %s %s", Location.c_str(), number.c_str());
    });
}

int TTrainerNAQCCContest::CheckCallerQso(const EntryFields& entry, std::string& logLine) {
    const bool callRight = entry.CallsignEdit == Callsign;
    // These are exact text matches. A number typed with cut letters or extra zeros counts as
    // wrong.
    const bool spcRight = entry.ReportEdit == Location;
    const bool numberRight = entry.IOTAEdit == Number;
    const bool right = callRight && spcRight && numberRight;
    // Right and wrong QSOs use the same layout, and LogField marks any wrong field.
    logLine = LogLineStart(right) +
              Printf("\t%-16s \t%s \t%s \t%d WPM",
                     LogField(Callsign, entry.CallsignEdit, callRight, false).c_str(),
                     LogField(Location, entry.ReportEdit, spcRight, false).c_str(),
                     LogField(Number, entry.IOTAEdit, numberRight, false).c_str(), Speed);
    RemoveFromPool();
    return right ? 1 : 0;
}

int TTrainerNAQCCContest::CheckRunnerQso(const EntryFields& entry, std::string& logLine) {
    const bool callRight = entry.CallsignEdit == MyCall;
    const bool spcRight = entry.ReportEdit == MyLocation;
    const bool numberRight = entry.IOTAEdit == MyNumber;
    const bool right = callRight && spcRight && numberRight;
    logLine = LogLineStart(right) +
              Printf("\t%-16s\t%s\t%s\t%d WPM",
                     LogField(MyCall, entry.CallsignEdit, callRight, false).c_str(),
                     LogField(MyLocation, entry.ReportEdit, spcRight, false).c_str(),
                     LogField(MyNumber, entry.IOTAEdit, numberRight, false).c_str(), Speed);
    // Only the runner check adds to QsoCount.
    ++QsoCount;
    RemoveFromPool();
    return right ? 1 : 0;
}

void TTrainerNAQCCContest::LoadMyStation(StationSettings& settings, SettingsStore* store) {
    TTrainerContest::LoadMyStation(settings, store);
    auto& p = settings.ExchangeParameters;
    if (const TNAQCCMember* me = ContestUtilities().FindNAQCCMember(settings.MyCallsign)) {
        p[kName] = me->Name;
        p[kNumber] = me->Number;
        p[kSPC] = me->Location;
    } else {
        // These are fixed fallback values for an operator who is not in the roster.
        p[kName] = "Kiv";
        p[kNumber] = "5W";
        p[kSPC] = "DL";
    }
    // These copies are taken only here, so a later ReadMyStation changes the settings but not
    // MyLocation or MyNumber until the next load.
    MyLocation = p[kSPC];
    MyNumber = p[kNumber];
}

void TTrainerNAQCCContest::ShowMyStation(ParameterEdits& edits, const StationSettings& settings) {
    // The first edit carries the SPC and the second carries the number. The name slot has no edit.
    edits.MyFirstParamEdit = settings.ExchangeParameters[kSPC];
    edits.MySecondParamEdit = settings.ExchangeParameters[kNumber];
}

bool TTrainerNAQCCContest::ReadMyStation(const ParameterEdits& edits, StationSettings& settings) {
    settings.ExchangeParameters[kSPC] = edits.MyFirstParamEdit;
    settings.ExchangeParameters[kNumber] = edits.MySecondParamEdit;
    return true;
}

}  // namespace kestrix

/*
 * Holds the NAQP rules for one simulated station. The exchange is a name and a location.
 * DrawStation takes a roster member through DrawMemberWithOneWordName and uses that member's
 * callsign, name and location. Without a member, the name and location are cleared and the
 * exchange is the fixed text "error 1". The checks compare ReportEdit with the name and IOTAEdit
 * with the location. LoadMyStation finds the operator in the roster, or otherwise borrows a random
 * member's name and location into an entry that madeUpEntry_ owns, so MyEntry always points to an
 * entry once loading has finished.
 */
#include "sim/contest_naqp.h"

#include "platform/notices.h"
#include "refdata/contest_utilities.h"
#include "refdata/text.h"
#include "sim/contest_rules_shared.h"

namespace kestrix {

namespace {
// These are indexes into ExchangeParameters for the name and the location.
constexpr size_t kName = 6;
constexpr size_t kLocation = 8;
}  // namespace

int TTrainerNAQPContest::DrawStation() {
    if (TTrainerContest::DrawStation() == 0) return 0;
    const TContestUtilities& rosters = ContestUtilities();
    const int n = rosters.NAQPCount();
    // The helper gets the roster size, an accessor by index and the simulation random source. A
    // null result means no member was drawn.
    member_ = DrawMemberWithOneWordName<TNAQPMember>(
        n, [&rosters](int i) { return rosters.GetNAQPMember(i); }, SimulationRandom());
    if (member_) {
        Callsign = member_->Callsign;
        Name = member_->Name;
        Location = member_->Location;
    } else {
        // With the fields cleared, a check compares the typed name and location against empty
        // text.
        Name.clear();
        Location.clear();
        DebugOutput(NoMemberReason("NAQP", n) +
                    ": the station keeps its pool callsign and sends error 1");
    }
    return static_cast<int>(Callsign.size());
}

void TTrainerNAQPContest::FormatExchange(StationSettings& /*settings*/, const std::string&,
                                         std::string& exchange) {
    // Without a member, the fixed text is returned and the cached path is never reached.
    if (!member_) {
        exchange = "error 1";
        return;
    }
    exchange = CachedExchange([this] { return Printf("%s %s", Name.c_str(), Location.c_str()); });
}

int TTrainerNAQPContest::CheckCallerQso(const EntryFields& entry, std::string& logLine) {
    const bool callRight = entry.CallsignEdit == Callsign;
    // The name is typed into ReportEdit and the location into IOTAEdit. Both comparisons are exact
    // text matches.
    const bool nameRight = entry.ReportEdit == Name;
    const bool locationRight = entry.IOTAEdit == Location;
    const bool right = callRight && nameRight && locationRight;
    // The wrong line has one blank less before the location.
    logLine = LogLineStart(right) +
              Printf(right ? "\t%-16s \t %-16s \t%-16s \t%d WPM"
                           : "\t%-16s \t %-16s\t%-16s \t%d WPM",
                     LogField(Callsign, entry.CallsignEdit, callRight, false).c_str(),
                     LogField(Name, entry.ReportEdit, nameRight, false).c_str(),
                     LogField(Location, entry.IOTAEdit, locationRight, false).c_str(), Speed);
    // The station leaves the pool whether the QSO was right or wrong.
    RemoveFromPool();
    return right ? 1 : 0;
}

int TTrainerNAQPContest::CheckRunnerQso(const EntryFields& entry, std::string& logLine) {
    const bool callRight = entry.CallsignEdit == MyCall;
    const bool nameRight = entry.ReportEdit == MyName;
    const bool locationRight = entry.IOTAEdit == MyLocation;
    const bool right = callRight && nameRight && locationRight;
    logLine = LogLineStart(right) +
              Printf("\t%-16s \t %-16s \t%-16s \t%d WPM",
                     LogField(MyCall, entry.CallsignEdit, callRight, false).c_str(),
                     LogField(MyName, entry.ReportEdit, nameRight, false).c_str(),
                     LogField(MyLocation, entry.IOTAEdit, locationRight, false).c_str(), Speed);
    // Only the runner check adds to QsoCount.
    ++QsoCount;
    RemoveFromPool();
    return right ? 1 : 0;
}

void TTrainerNAQPContest::LoadMyStation(StationSettings& settings, SettingsStore* store) {
    TTrainerContest::LoadMyStation(settings, store);
    const TContestUtilities& rosters = ContestUtilities();
    auto& p = settings.ExchangeParameters;
    MyEntry = rosters.FindNAQPMember(settings.MyCallsign);
    if (MyEntry) {
        p[kName] = MyEntry->Name;
        p[kLocation] = MyEntry->Location;
    } else {
        // Not a member: the name and location of one.
        const int n = rosters.NAQPCount();
        // A null member from the roster leaves the name and location slots holding whatever the
        // settings already had.
        if (const TNAQPMember* someone = rosters.GetNAQPMember(SimulationRandom().Random(n - 1))) {
            p[kName] = someone->Name;
            p[kLocation] = someone->Location;
        } else {
            DebugOutput(
                "The NAQP roster is empty: the operator's name and location stay as they were");
        }
        // The made-up entry takes its name and location from the slots, whether borrowed or left
        // as they were. A new entry replaces the one from any earlier load, and MyEntry is pointed
        // at it right away, so it never points to a freed entry.
        madeUpEntry_ = std::make_unique<TNAQPMember>(settings.MyCallsign, p[kName], p[kLocation]);
        MyEntry = madeUpEntry_.get();
    }
    // These copies are taken only at load time, so a later ReadMyStation does not change them.
    MyName = p[kName];
    MyLocation = p[kLocation];
}

void TTrainerNAQPContest::ShowMyStation(ParameterEdits& edits, const StationSettings& settings) {
    // The first edit carries the name and the second carries the location.
    edits.MyFirstParamEdit = settings.ExchangeParameters[kName];
    edits.MySecondParamEdit = settings.ExchangeParameters[kLocation];
}

bool TTrainerNAQPContest::ReadMyStation(const ParameterEdits& edits, StationSettings& settings) {
    settings.ExchangeParameters[kName] = edits.MyFirstParamEdit;
    settings.ExchangeParameters[kLocation] = edits.MySecondParamEdit;
    return true;
}

}  // namespace kestrix

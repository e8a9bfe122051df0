/*
 * Runs CWOps CWT rules. When a member can be drawn, a drawn station becomes a roster member with a
 * one-word name and sends the name and the cut member number. With none drawn, it keeps its pool
 * callsign and sends "error 1". Checks compare callsign, name and number as exact text. The
 * operator's name and number are kept in ExchangeParameters at places 6 and 7. An operator not on
 * the roster gets a made-up entry owned by this object, so MyEntry is set after every load.
 */
#include "sim/contest_cwops.h"

#include "platform/notices.h"
#include "refdata/contest_utilities.h"
#include "refdata/text.h"
#include "sim/contest_rules_shared.h"

namespace kestrix {

namespace {
constexpr size_t kName = 6;
constexpr size_t kNumber = 7;
}  // namespace

int TTrainerCWOpsContest::DrawStation() {
    // A 0 from the base draw is passed on without drawing a member.
    if (TTrainerContest::DrawStation() == 0) return 0;
    const TContestUtilities& rosters = ContestUtilities();
    const int n = rosters.CWOpsCount();
    // The helper gets the roster count and a getter, and returns nullptr when no member is drawn.
    member_ = DrawMemberWithOneWordName<TCWOpsMember>(
        n, [&rosters](int i) { return rosters.GetCWOpsMember(i); }, SimulationRandom());
    if (member_) {
        Callsign = member_->Callsign;
        Name = member_->Name;
        Number = member_->Number;
    } else {
        // Cleared so that no earlier member's name or number remains.
        Name.clear();
        Number.clear();
        DebugOutput(NoMemberReason("CWOps", n) +
                    ": the station keeps its pool callsign and sends error 1");
    }
    return static_cast<int>(Callsign.size());
}

void TTrainerCWOpsContest::FormatExchange(StationSettings& /*settings*/, const std::string&,
                                          std::string& exchange) {
    if (!member_) {
        exchange = "error 1";
        return;
    }
    // The lambda builds the text: the name, then the member number read by LeadingInt and
    // cut-formatted.
    exchange = CachedExchange([this] {
        std::string number;
        FormatCutNumber(LeadingInt(Number), number);
        return Printf("%s %s", Name.c_str(), number.c_str());
    });
}

int TTrainerCWOpsContest::CheckCallerQso(const EntryFields& entry, std::string& logLine) {
    const bool callRight = entry.CallsignEdit == Callsign;
    const bool nameRight = entry.ReportEdit == Name;
    // The number is compared as exact text against the roster's value, not as an integer.
    const bool numberRight = entry.IOTAEdit == Number;
    const bool right = callRight && nameRight && numberRight;
    logLine = LogLineStart(right) +
              Printf("\t%-16s \t %s\t%s\t%d WPM",
                     LogField(Callsign, entry.CallsignEdit, callRight, false).c_str(),
                     LogField(Name, entry.ReportEdit, nameRight, false).c_str(),
                     LogField(Number, entry.IOTAEdit, numberRight, false).c_str(), Speed);
    RemoveFromPool();
    return right ? 1 : 0;
}

int TTrainerCWOpsContest::CheckRunnerQso(const EntryFields& entry, std::string& logLine) {
    const bool callRight = entry.CallsignEdit == MyCall;
    const bool nameRight = entry.ReportEdit == MyName;
    const bool numberRight = entry.IOTAEdit == MyNumber;
    const bool right = callRight && nameRight && numberRight;
    logLine = LogLineStart(right) +
              Printf("\t%-16s\t%s\t%s\t%d WPM",
                     LogField(MyCall, entry.CallsignEdit, callRight, false).c_str(),
                     LogField(MyName, entry.ReportEdit, nameRight, false).c_str(),
                     LogField(MyNumber, entry.IOTAEdit, numberRight, false).c_str(), Speed);
    ++QsoCount;
    RemoveFromPool();
    return right ? 1 : 0;
}

void TTrainerCWOpsContest::LoadMyStation(StationSettings& settings, SettingsStore* store) {
    TTrainerContest::LoadMyStation(settings, store);
    const TContestUtilities& rosters = ContestUtilities();
    auto& p = settings.ExchangeParameters;
    MyEntry = rosters.FindCWOpsMember(settings.MyCallsign);
    if (MyEntry) {
        p[kName] = MyEntry->Name;
        p[kNumber] = MyEntry->Number;
    } else {
        // Not a member: a member's name and a number above the roster's count.
        RandomNumber& random = SimulationRandom();
        const int n = rosters.CWOpsCount();
        // The name is borrowed from a drawn member; NonMemberNumber then gives a number for a
        // non-member.
        if (const TCWOpsMember* someone = rosters.GetCWOpsMember(random.Random(n - 1)))
            p[kName] = someone->Name;
        else
            DebugOutput("The CWOps roster is empty: the operator's name stays as it was");
        p[kNumber] = std::to_string(NonMemberNumber(n, random));
        // Replacing madeUpEntry_ frees the entry made at any earlier load, so a pointer kept from
        // before goes stale.
        madeUpEntry_ =
            std::make_unique<TCWOpsMember>(settings.MyCallsign, p[kNumber], p[kName], "AL");
        MyEntry = madeUpEntry_.get();
    }
    // Read back from settings after both branches, so they match what ShowMyStation shows.
    MyName = p[kName];
    MyNumber = p[kNumber];
}

void TTrainerCWOpsContest::ShowMyStation(ParameterEdits& edits, const StationSettings& settings) {
    edits.MyFirstParamEdit = settings.ExchangeParameters[kName];
    edits.MySecondParamEdit = settings.ExchangeParameters[kNumber];
}

bool TTrainerCWOpsContest::ReadMyStation(const ParameterEdits& edits, StationSettings& settings) {
    // A blank number leaves the stored number as it was. A non-blank number that is not a whole
    // number rejects the read with nothing changed. An accepted number is stored as the text
    // std::to_string writes for it.
    const bool hasNumber = !Trim(edits.MySecondParamEdit).empty();
    int number = 0;
    if (hasNumber && !ReadWholeNumber(edits.MySecondParamEdit, number)) return false;
    settings.ExchangeParameters[kName] = edits.MyFirstParamEdit;
    if (hasNumber) settings.ExchangeParameters[kNumber] = std::to_string(number);
    return true;
}

}  // namespace kestrix

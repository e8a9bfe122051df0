/*
 * Runs the SKCC Sprint rules. DrawStation takes a pool station and, when the roster yields a
 * member with a one-word name, gives it that member's callsign, QTH, name and number.
 * FormatExchange keys report, QTH, name and number. The caller and runner checks compare the entry
 * with the drawn station's values, or with the operator's own values set by LoadMyStation, then
 * write a run-log line and remove the station from the pool.
 */
#include "sim/contest_skcc.h"

#include <cctype>

#include "platform/notices.h"
#include "refdata/contest_utilities.h"
#include "refdata/country_file.h"
#include "refdata/text.h"
#include "sim/contest_rules_shared.h"

namespace kestrix {

namespace {

// Slots of ExchangeParameters that hold the operator's SKCC name, member number, QTH and town;
// ShowMyStation and ReadMyStation edit all of them except the town.
constexpr size_t kName = 6;
constexpr size_t kNumber = 7;
constexpr size_t kQTH = 8;
constexpr size_t kTown = 9;

// For stations made up when the roster has nobody to offer.
constexpr const char* kCommonNames[] = {"BOB", "JIM", "TOM", "BILL", "DAVE", "MIKE", "JOHN", "AL"};

}  // namespace

int TTrainerSKCCContest::DrawStation() {
    // A zero from the base draw means no station was drawn, and it is passed on before the roster
    // is touched.
    if (TTrainerContest::DrawStation() == 0) return 0;
    const TContestUtilities& rosters = ContestUtilities();
    RandomNumber& random = SimulationRandom();
    const int n = rosters.SKCCCount();
    member_ = DrawMemberWithOneWordName<TSKCCMember>(
        n, [&rosters](int i) { return rosters.GetSKCCMember(i); }, random);
    // A found member replaces the pool station's callsign with the roster's, so the returned
    // length is that of the member's callsign.
    if (member_) {
        Callsign = member_->Callsign;
        Location = member_->Location;
        Name = member_->Name;
        Number = member_->Number;
    } else {
        // Without a member the pool station still sends a believable exchange.
        Location = Country ? Country->PrimaryPrefix : "DX";
        Name = kCommonNames[random.Random(static_cast<int>(std::size(kCommonNames)) - 1)];
        Number = std::to_string(random.Random(9499) + 1);
        DebugOutput(NoMemberReason("SKCC", n) +
                    ": the station keeps its pool callsign with a made-up QTH, name and number");
    }
    SentReport = RandomReport(random);
    return static_cast<int>(Callsign.size());
}

std::string TTrainerSKCCContest::SentNumber() {
    std::string digits = Number, suffix;
    // A member number such as 12345A is split into the digits 12345 and the suffix A; only the
    // digits go through the cut-number formatting, and the letter is appended unchanged.
    if (!digits.empty() && !std::isdigit(static_cast<unsigned char>(digits.back()))) {
        suffix = digits.back();
        digits.pop_back();
    }
    std::string text;
    FormatCutNumber(LeadingInt(digits), text);
    return text + suffix;
}

void TTrainerSKCCContest::FormatExchange(StationSettings& /*settings*/, const std::string&,
                                         std::string& exchange) {
    // Report, QTH, name and number, in the order ExpectedEntry's SKCC case reads them back: first
    // word, second word, name up to the last word, member number last.
    exchange = CachedExchange([this] {
        return Printf("%d %s %s %s", SentReport, Location.c_str(), Name.c_str(),
                      SentNumber().c_str());
    });
}

int TTrainerSKCCContest::CheckCallerQso(const EntryFields& entry, std::string& logLine) {
    const int typedReport = LeadingInt(entry.ReportEdit);
    const bool callRight = entry.CallsignEdit == Callsign;
    const bool reportRight = typedReport == SentReport;
    const bool qthRight = entry.IOTAEdit == Location;
    // Only the name is compared without regard to case; callsign, QTH and number must match
    // exactly.
    const bool nameRight = UpperCase(entry.NameEdit) == UpperCase(Name);
    const bool numberRight = entry.MemberEdit == Number;
    const bool right = callRight && reportRight && qthRight && nameRight && numberRight;
    logLine = LogLineStart(right) +
              Printf("\t%-16s\t%s  \t%-4s\t%-12s\t%s\t%d WPM",
                     LogField(Callsign, entry.CallsignEdit, callRight, false).c_str(),
                     LogNumber(SentReport, typedReport, reportRight).c_str(),
                     LogField(Location, entry.IOTAEdit, qthRight, false).c_str(),
                     LogField(Name, entry.NameEdit, nameRight, false).c_str(),
                     LogField(Number, entry.MemberEdit, numberRight, false).c_str(), Speed);
    // The drawn station leaves the pool whether or not the entry was right.
    RemoveFromPool();
    return right ? 1 : 0;
}

int TTrainerSKCCContest::CheckRunnerQso(const EntryFields& entry, std::string& logLine) {
    // The runner's report is the one LoadMyStation drew into ReportText, and every field is
    // checked against the operator's own values set there.
    const int report = LeadingInt(ReportText);
    const int typedReport = LeadingInt(entry.ReportEdit);
    const bool callRight = entry.CallsignEdit == MyCall;
    const bool reportRight = typedReport == report;
    const bool qthRight = entry.IOTAEdit == MyLocation;
    const bool nameRight = UpperCase(entry.NameEdit) == UpperCase(MyName);
    const bool numberRight = entry.MemberEdit == MyNumber;
    const bool right = callRight && reportRight && qthRight && nameRight && numberRight;
    logLine = LogLineStart(right) +
              Printf("\t%-16s\t%s  \t%-4s\t%s\t%s\t%d WPM",
                     LogField(MyCall, entry.CallsignEdit, callRight, false).c_str(),
                     reportRight ? ReportText.c_str()
                                 : Printf("%d (%d)", typedReport, report).c_str(),
                     LogField(MyLocation, entry.IOTAEdit, qthRight, false).c_str(),
                     LogField(MyName, entry.NameEdit, nameRight, false).c_str(),
                     LogField(MyNumber, entry.MemberEdit, numberRight, false).c_str(), Speed);
    // Unlike the caller check, this one counts the QSO in QsoCount.
    ++QsoCount;
    RemoveFromPool();
    return right ? 1 : 0;
}

void TTrainerSKCCContest::FilterExchangeKey(char& key) const { KeepDigitsOnly(key); }

void TTrainerSKCCContest::LoadMyStation(StationSettings& settings, SettingsStore* store) {
    TTrainerContest::LoadMyStation(settings, store);
    const TContestUtilities& rosters = ContestUtilities();
    RandomNumber& random = SimulationRandom();
    auto& p = settings.ExchangeParameters;
    if (const TSKCCMember* me = rosters.FindSKCCMember(settings.MyCallsign)) {
        p[kName] = me->Name;
        p[kNumber] = me->Number;
        p[kTown] = me->City;
        p[kQTH] = me->Location;
    } else {
        // Not a member: a member's name and a number above the roster's count.
        const int n = rosters.SKCCCount();
        if (const TSKCCMember* someone = rosters.GetSKCCMember(random.Random(n - 1)))
            p[kName] = someone->Name;
        else
            DebugOutput("The SKCC roster is empty: the operator's name stays as it was");
        // NonMemberNumber keeps the number at or above the roster count, e.g. 3000 members give
        // 3000 plus Random(6500).
        p[kNumber] = std::to_string(NonMemberNumber(n, random));
        p[kTown] = "Heidelberg";
        p[kQTH] = "DL";
    }
    ReportText = std::to_string(RandomReport(random));
    // The My* fields copy the parameters only after either branch has filled them, so
    // CheckRunnerQso compares against the values the settings hold.
    MyLocation = p[kQTH];
    MyName = p[kName];
    MyNumber = p[kNumber];
}

void TTrainerSKCCContest::ShowMyStation(ParameterEdits& edits, const StationSettings& settings) {
    edits.MyFirstParamEdit = settings.ExchangeParameters[kQTH];
    edits.MySecondParamEdit = settings.ExchangeParameters[kName];
    edits.MyThirdParamEdit = settings.ExchangeParameters[kNumber];
}

bool TTrainerSKCCContest::ReadMyStation(const ParameterEdits& edits, StationSettings& settings) {
    settings.ExchangeParameters[kQTH] = edits.MyFirstParamEdit;
    settings.ExchangeParameters[kName] = edits.MySecondParamEdit;
    settings.ExchangeParameters[kNumber] = edits.MyThirdParamEdit;
    return true;
}

}  // namespace kestrix

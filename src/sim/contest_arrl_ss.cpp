/*
 * Runs Sweepstakes rules. When the roster has entries, a drawn station takes a roster member's
 * callsign, section and check. Otherwise it keeps its pool callsign and gets a drawn section and
 * check. A precedence is drawn in both cases. The exchange sends the cut serial number,
 * precedence, callsign, check and section. QSO checks compare all five, and on a miss each field
 * is logged as the station's value with the typed one in brackets. The operator's precedence and
 * section sit in ExchangeParameters at places 5 and 1, and the check sits in settings.MyCheck.
 */
#include "sim/contest_arrl_ss.h"

#include "refdata/contest_utilities.h"
#include "refdata/text.h"
#include "sim/arrl_tables.h"
#include "sim/contest_rules_shared.h"

namespace kestrix {

namespace {

// A field as the wrong line shows it: the station's value, and the entry in brackets when
// they differ.
std::string Pair(const std::string& station, const std::string& entry) {
    // Example: "CT" against "CT" gives "CT", and "CT" against "CX" gives "CT (CX)".
    return station == entry ? station : Printf("%s (%s)", station.c_str(), entry.c_str());
}

}  // namespace

int TTrainerARRL_SSContest::DrawStation() {
    // The base draw's result is not checked here, unlike Field Day; the callsign length is
    // returned at the end either way.
    TTrainerContest::DrawStation();
    RandomNumber& random = SimulationRandom();
    Precedence = RandomPrecedence(random);
    const TContestUtilities& rosters = ContestUtilities();
    const int n = rosters.ARRLSSCount();
    if (n > 0) {
        // The index comes from random.Random(n - 1). Callsign, section and check all come from
        // that member, replacing the pool callsign.
        member_ = rosters.GetARRLSSMember(random.Random(n - 1));
        Callsign = member_->Callsign;
        Section = member_->Section;
        Check = member_->Check;
    } else {
        // Without a roster the pool callsign stays; give it a plausible check and section.
        member_ = nullptr;
        Section = RandomSectionForCall(Callsign, random);
        // The check is printed with at least two digits, so 7 becomes "07".
        Check = Printf("%02d", random.Random(99));
    }
    return static_cast<int>(Callsign.size());
}

void TTrainerARRL_SSContest::FormatExchange(StationSettings& /*settings*/, const std::string&,
                                            std::string& exchange) {
    std::string number;
    FormatCutNumber(SerialNumber, number);
    exchange = Printf("%s %s %s %s %s", number.c_str(), Precedence.c_str(), Callsign.c_str(),
                      Check.c_str(), Section.c_str());
}

int TTrainerARRL_SSContest::CheckCallerQso(const EntryFields& entry, std::string& logLine) {
    const bool callRight = entry.CallsignEdit == Callsign;
    // The serial is compared as a number through CopiedNumber. Precedence, check and section are
    // compared as typed text in IOTAEdit, NameEdit and MemberEdit.
    const bool numberRight = CopiedNumber == SerialNumber;
    const bool right = callRight && numberRight && entry.IOTAEdit == Precedence &&
                       entry.NameEdit == Check && entry.MemberEdit == Section;
    if (right) {
        logLine = LogLineStart(true) +
                  Printf("\t%-16s \t%d \t%s \t%s \t%s \t%d WPM", Callsign.c_str(), SerialNumber,
                         Precedence.c_str(), Check.c_str(), Section.c_str(), Speed);
    } else {
        const std::string number = LogNumber(SerialNumber, CopiedNumber, numberRight);
        logLine = LogLineStart(false) +
                  Printf("\t%-16s \t%-12s \t%s \t%s \t%s \t%d WPM",
                         Pair(Callsign, entry.CallsignEdit).c_str(), number.c_str(),
                         Pair(Precedence, entry.IOTAEdit).c_str(), Pair(Check, entry.NameEdit).c_str(),
                         Pair(Section, entry.MemberEdit).c_str(), Speed);
    }
    RemoveFromPool();
    return right ? 1 : 0;
}

int TTrainerARRL_SSContest::CheckRunnerQso(const EntryFields& entry, std::string& logLine) {
    // The serial is compared as the integers LeadingInt reads from each text, not as the texts
    // themselves.
    const int sent = LeadingInt(MySerialText);
    const int typed = LeadingInt(entry.ReportEdit);
    const bool numberRight = sent == typed;
    const bool right = entry.CallsignEdit == MyCall && numberRight && entry.IOTAEdit == MyPrecedence &&
                       entry.NameEdit == MyCheck && entry.MemberEdit == MySection;
    if (right) {
        logLine = LogLineStart(true) +
                  Printf("\t%-16s\t%s\t%s\t%s\t%s\t%d WPM", MyCall.c_str(), MySerialText.c_str(),
                         MyPrecedence.c_str(), MyCheck.c_str(), MySection.c_str(), Speed);
    } else {
        // Example: sent 12 and typed 21 are logged as "012 (021)".
        const std::string number = numberRight ? Printf("%03d", sent) : Printf("%03d (%03d)", sent, typed);
        logLine = LogLineStart(false) +
                  Printf("\t%-16s\t%-12s\t%s\t%s\t%s\t%d WPM", Pair(MyCall, entry.CallsignEdit).c_str(),
                         number.c_str(), Pair(MyPrecedence, entry.IOTAEdit).c_str(),
                         Pair(MyCheck, entry.NameEdit).c_str(),
                         Pair(MySection, entry.MemberEdit).c_str(), Speed);
    }
    ++QsoCount;
    RemoveFromPool();
    return right ? 1 : 0;
}

void TTrainerARRL_SSContest::FilterExchangeKey(char& key) const { KeepDigitsOnly(key); }

void TTrainerARRL_SSContest::LoadMyStation(StationSettings& settings, SettingsStore* store) {
    // An empty operator callsign skips the whole load, the base load included, and leaves
    // everything as it was.
    if (settings.MyCallsign.empty()) return;
    TTrainerContest::LoadMyStation(settings, store);
    RandomNumber& random = SimulationRandom();
    MyEntry = ContestUtilities().FindARRLSSMember(settings.MyCallsign);
    // With a roster entry, section and check come from it and MyCall keeps its earlier value.
    // Without one, MyCall is taken from settings.
    if (MyEntry) {
        MySection = MyEntry->Section;
        // The roster's check text becomes the integer kept in settings.
        settings.MyCheck = LeadingInt(MyEntry->Check);
    } else {
        MyCall = settings.MyCallsign;
    }
    // A new precedence is drawn on every load, even for a roster member.
    MyPrecedence = RandomPrecedence(random);
    settings.ExchangeParameters[5] = MyPrecedence;
    if (!MyEntry) {
        MySection = RandomSectionForCall(settings.MyCallsign, random);
        settings.MyCheck = random.Random(99);
    }
    settings.ExchangeParameters[1] = MySection;
    // As the exchange sends it (%h): the operator types what was heard.
    MyCheck = Printf("%02d", settings.MyCheck);
    // Example: QsoCounter 5 gives "005", which CheckRunnerQso uses as the sent serial.
    MySerialText = Printf("%03d", settings.QsoCounter);
}

void TTrainerARRL_SSContest::ShowMyStation(ParameterEdits& edits, const StationSettings& settings) {
    edits.MyFirstParamEdit = settings.ExchangeParameters[5];
    edits.MySecondParamEdit = Printf("%02d", settings.MyCheck);
    edits.MyThirdParamEdit = settings.ExchangeParameters[1];
}

bool TTrainerARRL_SSContest::ReadMyStation(const ParameterEdits& edits, StationSettings& settings) {
    int check = 0;
    // A check that is not a whole number rejects the whole read with nothing changed.
    // MyPrecedence, MyCheck and MySection are not updated here.
    if (!ReadWholeNumber(edits.MySecondParamEdit, check)) return false;
    settings.ExchangeParameters[5] = edits.MyFirstParamEdit;
    settings.MyCheck = check;
    settings.ExchangeParameters[1] = edits.MyThirdParamEdit;
    return true;
}

}  // namespace kestrix

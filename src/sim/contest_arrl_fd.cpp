/*
 * Runs Field Day rules. A drawn station gets a class and a section that fits its callsign, sends
 * them as "class section", and each checked QSO compares callsign, class and section field by
 * field before the station leaves the pool. The operator's class and section either come from
 * stored values or are drawn. They are kept in ExchangeParameters at places 4 and 2, with the
 * joined text at place 1. Building with parameters narrows the shared pool to North American
 * calls, but only if a pool is loaded at that point.
 */
#include "sim/contest_arrl_fd.h"

#include "refdata/contest_utilities.h"
#include "refdata/text.h"
#include "sim/arrl_tables.h"
#include "sim/callsign_pool.h"
#include "sim/contest_rules_shared.h"
#include "sim/field_day_values.h"

namespace kestrix {

namespace {
// Places in settings.ExchangeParameters: the sent exchange text, the section and the class.
constexpr size_t kSentExchange = 1;
constexpr size_t kSection = 2;
constexpr size_t kClass = 4;
}  // namespace

TTrainerARRL_FDContest::TTrainerARRL_FDContest() : TTrainerContest(kClassARRLFD) {}

TTrainerARRL_FDContest::TTrainerARRL_FDContest(const RunParameters& parameters)
    : TTrainerContest(kClassARRLFD, parameters) {
    // Runs on every construction with parameters. On a pool that is already narrowed it removes
    // nothing more, but it still rewrites "Short Test.Txt".
    if (CallsignPool* pool = StationData().Pool.get())
        ApplyNorthAmericanFilter(*pool, ContestUtilities().DataFolder);
}

int TTrainerARRL_FDContest::DrawStation() {
    // When the base draw returns 0, no class or section is drawn and 0 is passed on.
    if (TTrainerContest::DrawStation() == 0) return 0;
    RandomNumber& random = SimulationRandom();
    StationClass = RandomFDClass(random);
    Section = RandomSectionForCall(Callsign, random);
    // A callsign without a call-area digit still gets a section, of any call area.
    if (Section.empty()) Section = RandomCallAreaSection(random.Random(9), random);
    return static_cast<int>(Callsign.size());
}

void TTrainerARRL_FDContest::FormatExchange(StationSettings& /*settings*/, const std::string&,
                                            std::string& exchange) {
    exchange = Printf("%s %s", StationClass.c_str(), Section.c_str());
}

// ReportEdit carries the typed class and IOTAEdit the section. Each log field gets the station's
// value and the typed one.
int TTrainerARRL_FDContest::CheckCallerQso(const EntryFields& entry, std::string& logLine) {
    const bool callRight = entry.CallsignEdit == Callsign;
    const bool classRight = entry.ReportEdit == StationClass;
    const bool sectionRight = entry.IOTAEdit == Section;
    const bool right = callRight && classRight && sectionRight;
    logLine = LogLineStart(right) +
              Printf("\t%-16s \t%s \t%s \t%d WPM",
                     LogField(Callsign, entry.CallsignEdit, callRight, true).c_str(),
                     LogField(StationClass, entry.ReportEdit, classRight, true).c_str(),
                     LogField(Section, entry.IOTAEdit, sectionRight, true).c_str(), Speed);
    // The station leaves the pool whether the copy was right or not.
    RemoveFromPool();
    return right ? 1 : 0;
}

int TTrainerARRL_FDContest::CheckRunnerQso(const EntryFields& entry, std::string& logLine) {
    const bool callRight = entry.CallsignEdit == MyCall;
    const bool classRight = entry.ReportEdit == MyClass;
    const bool sectionRight = entry.IOTAEdit == MySection;
    const bool right = callRight && classRight && sectionRight;
    logLine = LogLineStart(right) +
              Printf("\t%-16s\t%s\t%s\t%d WPM",
                     LogField(MyCall, entry.CallsignEdit, callRight, true).c_str(),
                     LogField(MyClass, entry.ReportEdit, classRight, true).c_str(),
                     LogField(MySection, entry.IOTAEdit, sectionRight, true).c_str(), Speed);
    // Only runner QSOs raise QsoCount.
    ++QsoCount;
    RemoveFromPool();
    return right ? 1 : 0;
}

void TTrainerARRL_FDContest::LoadMyStation(StationSettings& settings, SettingsStore* store) {
    TTrainerContest::LoadMyStation(settings, store);
    auto& p = settings.ExchangeParameters;
    // With a store, LoadFieldDayValues decides. Without one, the values already in settings count
    // as stored only when settings.ContestClass is not Field Day.
    const bool stored = store ? LoadFieldDayValues(settings, *store)
                              : settings.ContestClass != kClassARRLFD;
    // A record without a class (the second radio's runner has one of its own) would send an
    // empty exchange: it gets a class and section drawn like one without stored values.
    if (stored && !p[kClass].empty()) {
        MyClass = p[kClass];
        MySection = p[kSection];
        return;
    }
    RandomNumber& random = SimulationRandom();
    MyClass = RandomFDClass(random);
    // Unlike DrawStation there is no fallback, so an operator callsign without a digit leaves
    // MySection empty.
    MySection = RandomSectionForCall(settings.MyCallsign, random);
    p[kClass] = MyClass;
    p[kSection] = MySection;
    // The drawn values and their joined exchange text are written back, so ShowMyStation shows
    // what is sent.
    p[kSentExchange] = Printf("%s %s", MyClass.c_str(), MySection.c_str());
}

void TTrainerARRL_FDContest::ShowMyStation(ParameterEdits& edits, const StationSettings& settings) {
    edits.MyFirstParamEdit = settings.ExchangeParameters[kClass];
    edits.MySecondParamEdit = settings.ExchangeParameters[kSection];
}

bool TTrainerARRL_FDContest::ReadMyStation(const ParameterEdits& edits, StationSettings& settings) {
    auto& p = settings.ExchangeParameters;
    // Both edits are taken as typed, without any check, and the read always succeeds.
    p[kClass] = MyClass = edits.MyFirstParamEdit;
    p[kSection] = MySection = edits.MySecondParamEdit;
    p[kSentExchange] = Printf("%s %s", MyClass.c_str(), MySection.c_str());
    return true;
}

}  // namespace kestrix

/*
 * Runs the EU VHF Field Day rules. Each drawn station gets a serial, a report and a locator taken
 * from its callsign's entity position in the country file. Caller and runner checks share
 * CheckQso, which compares the entry with the given values, writes the run-log line and removes
 * the station from the pool.
 */
#include "sim/contest_vhf.h"

#include "refdata/country_file.h"
#include "refdata/locator.h"
#include "refdata/text.h"
#include "sim/callsign_pool.h"
#include "sim/contest_rules_shared.h"

namespace kestrix {

namespace {

constexpr size_t kNumber = 7;
constexpr size_t kLocator = 10;

// The locator of a station whose position is unknown.
constexpr const char* kDefaultLocator = "IO91JK";

}  // namespace

TTrainerVHFContest::TTrainerVHFContest() : TTrainerContest(kClassVHF) {
    Location = kDefaultLocator;
}

TTrainerVHFContest::TTrainerVHFContest(const RunParameters& parameters)
    : TTrainerContest(kClassVHF, parameters) {
    Location = kDefaultLocator;
    SharedStationData& data = StationData();
    // The European filter runs only when the option is set and both the country data and the
    // callsign pool exist.
    if ((parameters.Options & kOptionEuropeanOnly) && data.Countries && data.Pool)
        ApplyEuropeanFilter(*data.Pool, *data.Countries);
}

void TTrainerVHFContest::LocatorOf(const std::string& callsign, std::string& locator) {
    CTYCheck* countries = StationData().Countries.get();
    if (!countries || !countries->IsLoaded()) {
        locator = kDefaultLocator;
        return;
    }
    const CTYRecord* record = countries->FindCountry(callsign);
    // An unknown callsign leaves both the locator and Country as they were.
    if (!record) return;
    Country = record;
    RandomNumber& random = SimulationRandom();
    // Random(200) / 100.0 - 2 offsets the latitude downward by up to two degrees: a draw of 150
    // gives -0.5, a draw of 0 gives -2.
    const double latitude = record->Latitude + random.Random(200) / 100.0 - 2;
    // The record's longitude has its sign flipped before the same kind of offset is added.
    const double longitude = -record->Longitude + random.Random(200) / 100.0 - 2;
    TQRAObject().LatLonToLocator(latitude, longitude, 0, locator);
}

int TTrainerVHFContest::DrawStation() {
    if (TTrainerContest::DrawStation() == 0) return 0;
    // A second callsign, which the country file need not know. The base draw has just
    // taken one, so the pool is not empty.
    DrawPoolCallsign();
    RandomNumber& random = SimulationRandom();
    SentSerial = random.Random(1000) + 1;
    SentReport = RandomReport(random);
    // If the country file is loaded but does not know the new callsign, Location keeps the
    // previous station's locator.
    LocatorOf(Callsign, Location);
    ReportText = std::to_string(SentReport);
    return static_cast<int>(Callsign.size());
}

void TTrainerVHFContest::FormatExchange(StationSettings& /*settings*/, const std::string&,
                                        std::string& exchange) {
    // Report, serial and locator, the order ExpectedEntry's VHF case reads back into the report,
    // IOTA and name fields.
    exchange = CachedExchange(
        [this] { return Printf("%d %d %s", SentReport, SentSerial, Location.c_str()); });
}

int TTrainerVHFContest::CheckQso(const EntryFields& entry, const std::string& call, int report,
                                 const std::string& serial, const std::string& locator,
                                 std::string& logLine) {
    const int typedReport = LeadingInt(entry.ReportEdit);
    const bool callRight = entry.CallsignEdit == call;
    const bool reportRight = typedReport == report;
    // The serial is checked in the IOTA entry field and the locator in the name field, each
    // compared exactly as text.
    const bool serialRight = entry.IOTAEdit == serial;
    const bool locatorRight = entry.NameEdit == locator;
    const bool right = callRight && reportRight && serialRight && locatorRight;
    logLine = LogLineStart(right) +
              Printf("\t%-16s\t%s  \t%-4s\t%-20s\t%d WPM",
                     LogField(call, entry.CallsignEdit, callRight, false).c_str(),
                     LogNumber(report, typedReport, reportRight).c_str(),
                     LogField(serial, entry.IOTAEdit, serialRight, false).c_str(),
                     LogField(locator, entry.NameEdit, locatorRight, false).c_str(), Speed);
    RemoveFromPool();
    return right ? 1 : 0;
}

int TTrainerVHFContest::CheckCallerQso(const EntryFields& entry, std::string& logLine) {
    return CheckQso(entry, Callsign, SentReport, std::to_string(SentSerial), Location, logLine);
}

int TTrainerVHFContest::CheckRunnerQso(const EntryFields& entry, std::string& logLine) {
    // The runner check counts the QSO before comparing, and uses the operator's stored number text
    // as the serial.
    ++QsoCount;
    return CheckQso(entry, MyCall, LeadingInt(ReportText), MyNumber, MyLocation, logLine);
}

void TTrainerVHFContest::FilterExchangeKey(char& key) const { KeepDigitsOnly(key); }

void TTrainerVHFContest::LoadMyStation(StationSettings& settings, SettingsStore* /*store*/) {
    auto& p = settings.ExchangeParameters;
    // When no locator is stored, one is derived from the callsign, or set to the default when the
    // country file is not loaded; a stored locator is kept.
    if (p[kLocator].empty()) LocatorOf(settings.MyCallsign, p[kLocator]);
    MyCall = settings.MyCallsign;
    MyNumber = p[kNumber];
    MyLocation = p[kLocator];
}

void TTrainerVHFContest::ShowMyStation(ParameterEdits& edits, const StationSettings& settings) {
    edits.MyFirstParamEdit = settings.ExchangeParameters[kLocator];
}

bool TTrainerVHFContest::ReadMyStation(const ParameterEdits& edits, StationSettings& settings) {
    settings.ExchangeParameters[kLocator] = edits.MyFirstParamEdit;
    return true;
}

}  // namespace kestrix

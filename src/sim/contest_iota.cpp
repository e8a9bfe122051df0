/*
 * Holds the IOTA rules for one simulated station. DrawStation takes the base class's callsign and
 * then adds an island reference from the country file, a possible "/P" and the continent.
 * FormatExchange sends "5nn" with the serial and the reference, and it records the operator's
 * number for the runner check. Both checks compare the typed fields exactly, write a tab-separated
 * log line and take the station out of the pool. LoadMyStation picks the operator's own reference
 * and stores it in the ExchangeParameters slot that ShowMyStation and ReadMyStation move to and
 * from the first parameter edit.
 */
#include "sim/contest_iota.h"

#include "refdata/country_file.h"
#include "refdata/text.h"
#include "sim/callsign_pool.h"
#include "sim/contest_rules_shared.h"

namespace kestrix {

namespace {

// The index in ExchangeParameters where the operator's reference is kept.
constexpr size_t kReference = 0;

// Half the time a reference loses the zeros after its continent, as operators send it
// (AS007 as AS7).
void MaybeShorten(std::string& reference, RandomNumber& random) {
    // References of two characters or fewer are left alone. Example: "AS007" loses the '0' at
    // index 2 twice and becomes "AS7". The loop stops at the first character that is not a zero.
    if (reference.size() <= 2 || random.Random(10) >= 5) return;
    while (reference.size() > 2 && reference[2] == '0') reference.erase(2, 1);
}

// How the log shows a reference: "-----" for none.
std::string Shown(const std::string& reference) { return reference.empty() ? "-----" : reference; }

}  // namespace

int TTrainerIOTAContest::DrawStation() {
    // A failed base draw returns 0 before anything IOTA-specific changes.
    if (TTrainerContest::DrawStation() == 0) return 0;
    CTYCheck* countries = StationData().Countries.get();
    // Either pointer may be null. With no record, Reference, the callsign suffix and ReportText
    // are left as they were.
    const CTYRecord* record = countries ? countries->FindCountry(Callsign) : nullptr;
    if (record) {
        RandomNumber& random = SimulationRandom();
        // A third of the draws fall past the list: those stations are not on an island.
        Reference.clear();
        const int n = static_cast<int>(record->IOTAReferences.size());
        if (n > 0) {
            // With four references, the draw covers 3*4/2 = 6 values. Values 4 and 5 leave the
            // reference empty.
            const int i = random.Random(3 * n / 2);
            if (i < n) Reference = record->IOTAReferences[static_cast<size_t>(i)];
        }
        // An empty reference passes through unchanged because of the size check.
        MaybeShorten(Reference, random);
        // A draw that started again has made its additions already: one "/P" is enough.
        const bool portable = Callsign.ends_with("/P");
        if (random.Random(100) < 20 && !portable) Callsign += "/P";
        ReportText = record->Continent;
    }
    // The callsign length becomes the station's Score in the manager, and 0 means the draw failed.
    return static_cast<int>(Callsign.size());
}

void TTrainerIOTAContest::FormatExchange(StationSettings& settings, const std::string&,
                                         std::string& exchange) {
    std::string serial;
    // MySerialText keeps the operator's counter at the time of this call, and CheckRunnerQso reads
    // it back with LeadingInt.
    FormatSerial(serial);
    MySerialText = std::to_string(settings.QsoCounter);
    // Example: "5nn 012" for a station with no reference, or "5nn 012 AS7" for one with a
    // reference.
    exchange = Reference.empty() ? Printf("5nn %s", serial.c_str())
                                 : Printf("5nn %s %s", serial.c_str(), Reference.c_str());
}

int TTrainerIOTAContest::CheckCallerQso(const EntryFields& entry, std::string& logLine) {
    // Two characters are a continent without its number: no reference.
    const std::string typedReference = entry.IOTAEdit.size() <= 2 ? "" : entry.IOTAEdit;
    const bool callRight = entry.CallsignEdit == Callsign;
    const bool serialRight = CopiedNumber == SerialNumber;
    // This is an exact text match, so a reference that was shortened on the draw must be typed
    // shortened as well.
    const bool referenceRight = typedReference == Reference;
    const bool right = callRight && serialRight && referenceRight;
    if (right) {
        // In the right line the serial is padded to three digits. The wrong line leaves the
        // formatting to LogNumber and LogField.
        logLine = LogLineStart(true) + Printf("\t%-16s \t%03d\t%s \t%d WPM", Callsign.c_str(),
                                              SerialNumber, Shown(Reference).c_str(), Speed);
    } else {
        logLine = LogLineStart(false) +
                  Printf("\t%-16s \t%s \t%s \t\t%d WPM",
                         LogField(Callsign, entry.CallsignEdit, callRight, true).c_str(),
                         LogNumber(SerialNumber, CopiedNumber, serialRight).c_str(),
                         LogField(Shown(Reference), Shown(typedReference), referenceRight, true)
                             .c_str(),
                         Speed);
    }
    // The station leaves the pool whether the QSO was right or wrong.
    RemoveFromPool();
    return right ? 1 : 0;
}

int TTrainerIOTAContest::CheckRunnerQso(const EntryFields& entry, std::string& logLine) {
    // Only an edit of exactly two characters counts as no reference here. An empty edit stays
    // empty, and it matches when MyReference is empty.
    const std::string typedReference = entry.IOTAEdit.size() == 2 ? "" : entry.IOTAEdit;
    const int serial = LeadingInt(MySerialText);
    const int typedSerial = LeadingInt(entry.ReportEdit);
    const bool callRight = entry.CallsignEdit == MyCall;
    const bool serialRight = serial == typedSerial;
    const bool referenceRight = typedReference == MyReference;
    const bool right = callRight && serialRight && referenceRight;
    if (right) {
        logLine = LogLineStart(true) + Printf("\t%-16s\t%03d\t%s\t%d WPM", MyCall.c_str(), serial,
                                              Shown(MyReference).c_str(), Speed);
    } else {
        logLine = LogLineStart(false) +
                  Printf("\t%-16s\t%s\t%s\t\t%d WPM",
                         LogField(MyCall, entry.CallsignEdit, callRight, true).c_str(),
                         LogNumber(serial, typedSerial, serialRight).c_str(),
                         LogField(Shown(MyReference), Shown(typedReference), referenceRight, true)
                             .c_str(),
                         Speed);
    }
    // Only the runner check adds to QsoCount.
    ++QsoCount;
    RemoveFromPool();
    return right ? 1 : 0;
}

// Exchange keystrokes are limited to digits.
void TTrainerIOTAContest::FilterExchangeKey(char& key) const { KeepDigitsOnly(key); }

void TTrainerIOTAContest::LoadMyStation(StationSettings& settings, SettingsStore* store) {
    TTrainerContest::LoadMyStation(settings, store);
    MyReference.clear();
    if (Country && !Country->IOTAReferences.empty()) {
        RandomNumber& random = SimulationRandom();
        const int n = static_cast<int>(Country->IOTAReferences.size());
        // The operator's reference comes from their own country's list and gets the same
        // shortening as the stations' references.
        MyReference = Country->IOTAReferences[static_cast<size_t>(random.Random(n - 1))];
        MaybeShorten(MyReference, random);
    }
    // With no country, ReportText is empty.
    ReportText = Country ? Country->Continent : "";
    // Writing to the kReference slot is what makes the drawn reference appear in ShowMyStation.
    settings.ExchangeParameters[kReference] = MyReference;
}

void TTrainerIOTAContest::ShowMyStation(ParameterEdits& edits, const StationSettings& settings) {
    edits.MyFirstParamEdit = settings.ExchangeParameters[kReference];
}

bool TTrainerIOTAContest::ReadMyStation(const ParameterEdits& edits, StationSettings& settings) {
    settings.ExchangeParameters[kReference] = edits.MyFirstParamEdit;
    return true;
}

}  // namespace kestrix

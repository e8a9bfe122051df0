#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/settings_store.h"
#include "sim/contest_catalogue.h"
#include "sim/key_table.h"
#include "sim/random_number.h"
#include "sim/run_parameters.h"
#include "sim/station_settings.h"

namespace kestrix {

struct CTYRecord;
class TCWSender;
class TQRMGenerator;

// The draw every simulated choice comes from: one instance for the whole simulation.
RandomNumber& SimulationRandom();

// One simulated station together with the rules of one contest. The same class is a
// calling station of the pile-up, the operator's own station and the second radio's
// station; each contest's rules are a subclass.
class TTrainerContest {
public:
    // The rules of contest class `classNumber` (the catalogue's), with its built-in key table;
    // without parameters a bare rules object: no voice, no shared data.
    explicit TTrainerContest(int classNumber);
    TTrainerContest(int classNumber, const RunParameters& parameters);
    virtual ~TTrainerContest();
    TTrainerContest(const TTrainerContest&) = delete;
    TTrainerContest& operator=(const TTrainerContest&) = delete;

    // The rules' slots.
    virtual int DrawStation();  // a new identity; returns the callsign's length (0: none)
    virtual int CheckCallerQso(const EntryFields& entry, std::string& logLine) = 0;
    virtual int CheckRunnerQso(const EntryFields& entry, std::string& logLine) = 0;
    virtual int GetKeyMessage(KeyCode key, std::string& keyTemplate) const;
    virtual const FieldTexts& GetFieldTexts() const;
    virtual void FilterExchangeKey(char& key) const;
    virtual void FieldEntered(int /*field*/) {}
    virtual void LoadMyStation(StationSettings& settings, SettingsStore* store);
    virtual std::string GetCQKeyName() const;
    virtual void FormatExchange(StationSettings& settings, const std::string& text,
                                std::string& exchange) = 0;
    virtual void ShowMyStation(ParameterEdits& /*edits*/, const StationSettings& /*settings*/) {}
    // False (after telling the user) when an edit does not hold what it must; the settings
    // then keep their previous values.
    virtual bool ReadMyStation(const ParameterEdits& /*edits*/, StationSettings& /*settings*/) {
        return true;
    }

    int ClassNumber() const { return classNumber_; }

    // Speaking.
    void SendCall();
    void SendCallDelayed();
    void SendText(const std::string& text);
    void SendExchange(StationSettings& settings, const std::string& text);
    void SendOwn(const std::string& text, bool bothEars);

    // The operator's entry and how well a fragment matches this station.
    void CopyEntry(const EntryFields& entry);
    int MatchScore(const std::string& fragment);

    // Takes the entry this station drew (PoolCall) out of the shared pool, once per draw.
    void RemoveFromPool();
    void FormatSerial(std::string& text) const;
    void FormatCutNumber(int n, std::string& text);
    void SetReceiveNoise(int level);

    // The operator on the second radio, passed on to the interference generator (if any).
    void OperatorCalled(const std::string& callsign);
    void OperatorFinished();
    void OperatorAction(int action);
    void OperatorAskedAgain();
    void Tick();

    // The operator's own values, filled by LoadMyStation.
    std::string MyCall;
    std::string MySerialText;
    std::string MyZoneText;
    std::string MyPrecedence, MyCheck, MySection, MyClass, MyName, MyNumber, MyLocation,
        MyReference;
    std::string ReportText;  // what %T sends

    RunParameters Parameters;
    const KeyTable* DefaultKeyTable = nullptr;

    // The drawn station.
    std::string Callsign;
    std::string Precedence, Check, Section, StationClass, Name, Number, Location, Reference,
        Report;
    std::string CopiedCall;
    std::string CopiedField3, CopiedField4, CopiedField5;
    std::string CopiedExchange;
    bool UsesCutNumbers = false;
    bool Chirp = false, Buzz = false, Staccato = false;
    bool CallCorrected = false;
    const CTYRecord* Country = nullptr;
    int PoolIndex = 0;
    std::string PoolCall;  // the pool's entry at PoolIndex when it was drawn
    int SerialNumber = 1;
    int CopiedNumber = 0;
    int Zone = 0;
    int Speed = 0;
    int Strength = 6;  // 3 to 10; 10 keeps the voice's previous level
    int Pitch = 0;
    int QsoCount = 0;
    std::unique_ptr<TQRMGenerator> Interference;  // made when the parameters name a second voice
    TCWSender* Voice = nullptr;

protected:
    // Takes a random entry of the shared pool, which must not be empty, as the callsign.
    void DrawPoolCallsign();
    // The run-log line's start: a tab (after "*" for a wrong line) and the time of day.
    static std::string LogLineStart(bool right);
    // The exchange this station sends, built once per drawn identity, so a repeat is the
    // same text to the letter (cut numbers included).
    const std::string& CachedExchange(const std::function<std::string()>& build);
    // Tells the user that `text` is not a whole number; false in that case.
    static bool ReadWholeNumber(const std::string& text, int& value);

private:
    void SetUp(const RunParameters& parameters);

    int classNumber_;
    void ApplyVoiceSettings();

    std::string exchangeCache_;
    bool exchangeCached_ = false;
    int redraws_ = 0;  // nested redraws of callsigns the country file does not know
    // The identity kept when no callsign of the pool can be used.
    std::string previousCall_;
    int previousIndex_ = 0;
    std::string previousPoolCall_;
    const CTYRecord* previousCountry_ = nullptr;
};

}  // namespace kestrix

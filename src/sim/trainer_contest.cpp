/*
 * Holds one simulated calling station and the machinery every contest's rules object shares. It
 * draws a callsign from the shared pool, checks it against the country file, and gives the station
 * a random speed, pitch, strength, keying effects, serial number and zone. It then keys calls,
 * exchanges and the operator's own messages on the station's voice. The constructor that takes run
 * parameters calls SetUp, which stores them, clears the voice's effects, makes sure the station
 * data exists and, given a second voice, creates and starts the interference generator. The
 * Operator methods and Tick only pass events on to that generator and do nothing without it.
 */
#include "sim/trainer_contest.h"

#include <algorithm>
#include <cctype>

#include "audio/cw_sender.h"
#include "platform/clock.h"
#include "platform/notices.h"
#include "refdata/country_file.h"
#include "refdata/text.h"
#include "sim/callsign_pool.h"
#include "sim/qrm_generator.h"

namespace kestrix {

namespace {

// Created when the program starts, like the unit that owns it.
RandomNumber g_random;

// How often a draw may start again because the country file does not know the callsign
// before the station gives up and keeps its previous identity.
constexpr int kMaxRedraws = 200;

// Cut-number letters: T for 0, A for 1, N for 9.
char CutDigit(char digit) {
    // So 109 reads ATN.
    switch (digit) {
        case '0': return 'T';
        case '1': return 'A';
        case '9': return 'N';
        default: return digit;
    }
}

}  // namespace

RandomNumber& SimulationRandom() { return g_random; }

TTrainerContest::TTrainerContest(int classNumber)
    : DefaultKeyTable(BuiltInKeyTable(classNumber)), classNumber_(classNumber) {
    // No voice and all numbers zero; SetUp is not called, so no generator exists and the station
    // data is not ensured.
    Parameters = RunParameters{nullptr, nullptr, 0, 0, 0, 0, 0, 0};
}

TTrainerContest::TTrainerContest(int classNumber, const RunParameters& parameters)
    : DefaultKeyTable(BuiltInKeyTable(classNumber)), classNumber_(classNumber) {
    SetUp(parameters);
}

TTrainerContest::~TTrainerContest() = default;

void TTrainerContest::SetUp(const RunParameters& parameters) {
    Voice = parameters.Voice;
    Parameters = parameters;
    Strength = 6;
    PoolIndex = 0;
    PoolCall.clear();
    QsoCount = 0;
    if (Voice) {
        Voice->SetNoiseLevel(0);
        Voice->QRMToneAmplitude = 0;
        Voice->Chirp = Voice->Buzz = Voice->Staccato = false;
    }
    // Runs before the generator is created, because the generator's first step draws from the
    // pool.
    EnsureStationData();
    if (parameters.SecondVoice) {
        // The generator keeps references to this object and to the second voice. It is destroyed
        // together with Interference, which stops and closes that voice.
        Interference = std::make_unique<TQRMGenerator>(*this, *parameters.SecondVoice);
        Interference->Start();
    }
}

// ---- speaking ----

void TTrainerContest::ApplyVoiceSettings() {
    // Voice must not be null; every caller checks it first.
    Voice->SetPitch(Pitch);
    Voice->SetSigStrength(static_cast<SigStrength>(Strength));
    Voice->Speed = Speed;
    Voice->Chirp = Chirp;
    Voice->Buzz = Buzz;
    Voice->Staccato = Staccato;
}

void TTrainerContest::SendCall() {
    if (!Voice) return;
    ApplyVoiceSettings();
    Voice->SetCodeString(Callsign);
}

void TTrainerContest::SendCallDelayed() {
    if (!Voice) return;
    ApplyVoiceSettings();
    const int k = SimulationRandom().Random(5);
    // Each blank is keyed as a pause: the station answers a little later.
    const std::string delay = (k == 0 || k == 5) ? "" : std::string(static_cast<size_t>(k), ' ');
    Voice->SetCodeString(delay + Callsign);
}

void TTrainerContest::SendText(const std::string& text) {
    if (!Voice) return;
    ApplyVoiceSettings();
    Voice->SetCodeString(text);
}

void TTrainerContest::SendExchange(StationSettings& settings, const std::string& text) {
    if (!Voice) return;
    ApplyVoiceSettings();
    std::string exchange;
    FormatExchange(settings, text, exchange);
    std::string message = exchange;
    // When the operator copied a different call, the station prefixes de and its callsign. In 5 of
    // 11 draws the de is cut, leaving just the callsign before the exchange.
    if (CopiedCall != Callsign) {
        message = Printf("de %s %s", Callsign.c_str(), exchange.c_str());
        if (SimulationRandom().Random(10) < 5) message.erase(0, 3);
    }
    Voice->SetCodeString(message);
}

void TTrainerContest::SendOwn(const std::string& text, bool bothEars) {
    if (!Voice) return;
    if (bothEars) Voice->EnableLeft = Voice->EnableRight = true;
    // The operator's own signal uses a fixed S6, the receiver's centre pitch and no tone or
    // effects, but the station's current speed.
    Voice->SetSigStrength(S6);
    Voice->SetPitch(Parameters.Pitch);
    Voice->Speed = Speed;
    Voice->QRMToneAmplitude = 0;
    Voice->Chirp = Voice->Buzz = Voice->Staccato = false;
    Voice->SetCodeString(text);
}

void TTrainerContest::SetReceiveNoise(int level) {
    if (Voice) Voice->SetNoiseLevel(level);
    // The interference falls silent while the operator transmits (level 0).
    if (Interference) Interference->SetAudible(level != 0);
}

// ---- the second radio's operator ----

void TTrainerContest::OperatorCalled(const std::string& callsign) {
    if (Interference) Interference->OperatorCalled(callsign);
}

void TTrainerContest::OperatorFinished() {
    if (Interference) Interference->OperatorFinished();
}

void TTrainerContest::OperatorAction(int action) {
    if (Interference) Interference->OperatorAction(action);
}

void TTrainerContest::OperatorAskedAgain() {
    if (Interference) Interference->OperatorAskedAgain();
}

void TTrainerContest::Tick() {
    if (Interference) Interference->Tick();
}

// ---- the operator's entry ----

void TTrainerContest::CopyEntry(const EntryFields& entry) {
    CopiedCall = Trim(entry.CallsignEdit);
    CopiedExchange = Trim(entry.ReportEdit);
    CopiedField3 = Trim(entry.IOTAEdit);
    CopiedField4 = Trim(entry.NameEdit);
    CopiedField5 = Trim(entry.MemberEdit);
    CopiedNumber = 0;
    // So 0042 gives 42, while 5NN or an empty report leaves 0.
    const bool digitsOnly =
        !CopiedExchange.empty() &&
        CopiedExchange.find_first_not_of("0123456789") == std::string::npos;
    // LeadingInt saturates, so an absurdly long run of digits cannot overflow.
    if (digitsOnly) CopiedNumber = LeadingInt(CopiedExchange);
}

int TTrainerContest::MatchScore(const std::string& fragment) {
    CallCorrected = false;
    if (fragment == Callsign) return static_cast<int>(fragment.size());
    // The fragment's characters found in order in the callsign; a character that is not
    // there (a mistyped one) is passed over, so XYZ scores 3 against XAYBZ and YXZ scores 2.
    int score = 0;
    size_t cursor = 0;
    for (char c : fragment) {
        // Greedy: each character takes the first match after the previous match.
        const size_t at = Callsign.find(c, cursor);
        if (at == std::string::npos) continue;
        ++score;
        cursor = at + 1;
    }
    return score;
}

// ---- numbers ----

void TTrainerContest::FormatSerial(std::string& text) const {
    // Plain form: 5 gives TT5, 42 gives T42 and 123 stays 123; DrawStation gives SerialNumber
    // values of 1 to 999.
    if (!UsesCutNumbers) {
        if (SerialNumber < 10)
            text = Printf("TT%d", SerialNumber);
        else if (SerialNumber < 100)
            text = Printf("T%d", SerialNumber);
        else
            text = Printf("%3d", SerialNumber);
        return;
    }
    const int n = SerialNumber;
    // The cut form always has three letters: 5 gives TT5, 90 gives TNT and 109 gives ATN.
    text = {CutDigit(static_cast<char>('0' + n / 100 % 10)), CutDigit(static_cast<char>('0' + n / 10 % 10)),
            CutDigit(static_cast<char>('0' + n % 10))};
}

void TTrainerContest::FormatCutNumber(int n, std::string& text) {
    int mode = Parameters.CutNumbers;
    // Random(100) > 50 picks cut numbers in 50 of 101 draws.
    if (mode >= 2) mode = SimulationRandom().Random(100) > 50 ? 1 : 0;
    if (mode == 0) {
        text = std::to_string(n);
    } else if (mode == 1) {
        text.clear();
        // Zero in cut mode yields an empty text. A minus sign is kept, so -10 gives -AT.
        if (n == 0) return;
        for (char digit : std::to_string(n)) text += digit == '-' ? digit : CutDigit(digit);
    } else {
        text = "Error 2";
    }
}

// ---- the pool and the draw ----

void TTrainerContest::RemoveFromPool() {
    CallsignPool* pool = StationData().Pool.get();
    if (!pool || PoolCall.empty()) return;
    // Entries only ever leave the pool, so other stations' removals since the draw can only
    // have moved this station's entry towards the front: look for it from PoolIndex down.
    for (int i = std::min(PoolIndex, static_cast<int>(pool->size()) - 1); i >= 0; --i) {
        if ((*pool)[static_cast<size_t>(i)] == PoolCall) {
            pool->erase(pool->begin() + i);
            break;
        }
    }
    PoolCall.clear();
}

void TTrainerContest::DrawPoolCallsign() {
    // The pool must exist and hold entries; DrawStation checks this before calling.
    const CallsignPool& pool = *StationData().Pool;
    PoolIndex = DrawPoolIndex(SimulationRandom(), static_cast<int>(pool.size()));
    PoolCall = pool[static_cast<size_t>(PoolIndex)];
    Callsign = PoolCall;
}

int TTrainerContest::DrawStation() {
    CallsignPool* pool = StationData().Pool.get();
    CTYCheck* countries = StationData().Countries.get();
    if (!pool || pool->empty()) {
        DebugOutput("No callsigns to draw from: the station stays silent");
        return 0;
    }
    RandomNumber& random = SimulationRandom();

    // Only the outermost call saves the identity to fall back on; the nested redraws keep that
    // copy.
    if (redraws_ == 0) {
        previousCall_ = Callsign;
        previousIndex_ = PoolIndex;
        previousPoolCall_ = PoolCall;
        previousCountry_ = Country;
    }
    DrawPoolCallsign();

    const int effects = Parameters.Options;
    if (effects & kOptionMorseEffects) {
        // Chirp comes in 15, buzz in 25 and staccato in 3 of every 101 draws.
        Chirp = random.Random(100) > 85;
        Buzz = random.Random(100) > 75;
        Staccato = random.Random(100) > 97;
    } else {
        Chirp = Buzz = Staccato = false;
    }
    // Two independent draws, so 30 with a spread of 4 gives 26 to 34.
    Speed = Parameters.InitialSpeed - random.Random(Parameters.SpeedSpread) +
            random.Random(Parameters.SpeedSpread);
    // Fixed at 7 without the variable-strength option; with it, 4 to 10 when effects are on and 3
    // to 10 otherwise.
    if (!(effects & kOptionVariableStrength))
        Strength = 7;
    else if (effects & kOptionMorseEffects)
        Strength = random.Random(6) + 4;
    else
        Strength = random.Random(7) + 3;
    // 650 Hz with a 250 Hz bandwidth gives 525 to 775 Hz.
    Pitch = Parameters.Pitch + Parameters.Bandwidth / 2 - random.Random(Parameters.Bandwidth);
    SerialNumber = random.Random(998) + 1;
    UsesCutNumbers = random.Random(100) > 70;
    // A new station invalidates the exchange that CachedExchange holds.
    exchangeCached_ = false;

    const CTYRecord* record = countries ? countries->FindCountry(Callsign) : nullptr;
    if (!record) {
        // After 200 nested redraws the saved identity returns, while speed, pitch, strength,
        // effects and serial number keep the last draw's values.
        if (redraws_ >= kMaxRedraws) {
            DebugOutput("The country file knows none of the callsigns drawn: the station keeps "
                        "its previous callsign");
            Callsign = previousCall_;
            PoolIndex = previousIndex_;
            PoolCall = previousPoolCall_;
            Country = previousCountry_;
            return 0;
        }
        ++redraws_;
        const int length = DrawStation();
        --redraws_;
        return length;
    }

    Country = record;
    Zone = record->CQZone;
    // A further draw splits zone 5. In Canada, VY1, VY0 or VE8 anywhere in the callsign gives zone
    // 1, and otherwise 2 to 6 capped at 5. Elsewhere the draw gives 3 to 6, also capped at 5.
    if (Zone == 5) {
        if (UpperCase(record->Name) == "CANADA") {
            const bool north = Callsign.find("VY1") != std::string::npos ||
                               Callsign.find("VY0") != std::string::npos ||
                               Callsign.find("VE8") != std::string::npos;
            Zone = north ? 1 : random.Random(40) / 10 + 2;
        } else {
            Zone = random.Random(30) / 10 + 3;
        }
        if (Zone > 5) Zone = 5;
    }
    CallCorrected = false;
    // A length above zero tells the caller that a station was drawn; 0 means none was.
    return static_cast<int>(Callsign.size());
}

// ---- shared rules slots ----

int TTrainerContest::GetKeyMessage(KeyCode key, std::string& keyTemplate) const {
    const int index = KeyRecordIndex(key);
    // With no table, or a key without a record, the call returns action 0 and leaves keyTemplate
    // untouched.
    if (!DefaultKeyTable || index < 0) return 0;
    const KeyAssignment& record = (*DefaultKeyTable)[static_cast<size_t>(index)];
    keyTemplate = record.MorseText.Text();
    return record.Action;
}

std::string TTrainerContest::GetCQKeyName() const {
    if (!DefaultKeyTable) return "";
    // The first record in table order, F1 first, whose action is SendCQ.
    for (const KeyAssignment& key : *DefaultKeyTable)
        if (key.Action == kActionSendCQ) return std::string(key.KeyName.Text());
    return "";
}

const FieldTexts& TTrainerContest::GetFieldTexts() const { return *BuiltInFieldTexts(ClassNumber()); }

void TTrainerContest::FilterExchangeKey(char& /*key*/) const {}

void TTrainerContest::LoadMyStation(StationSettings& settings, SettingsStore* /*store*/) {
    CTYCheck* countries = StationData().Countries.get();
    const CTYRecord* record = countries ? countries->FindCountry(settings.MyCallsign) : nullptr;
    Country = record;
    // An unknown callsign leaves MyZone as it was and Country null.
    if (record) settings.MyZone = record->CQZone;
    MyCall = settings.MyCallsign;
    // A plain number; phase 7 of the interference generator overwrites it, zero-padded to three
    // digits.
    MySerialText = std::to_string(settings.QsoCounter);
    MyZoneText = std::to_string(settings.MyZone);
    settings.ParametersLoaded = true;
}

// ---- helpers for the rules ----

std::string TTrainerContest::LogLineStart(bool right) {
    const TimeOfDay now = DefaultClock().LocalTime();
    // A correct entry starts with a tab and the time, as in a tab then 14:05; a wrong one starts
    // with an asterisk.
    return Printf("%s\t%02d:%02d", right ? "" : "*", now.hour, now.minute);
}

const std::string& TTrainerContest::CachedExchange(const std::function<std::string()>& build) {
    // build runs once per drawn station, because DrawStation clears exchangeCached_.
    if (!exchangeCached_) {
        exchangeCache_ = build();
        exchangeCached_ = true;
    }
    return exchangeCache_;
}

bool TTrainerContest::ReadWholeNumber(const std::string& text, int& value) {
    const std::string_view t = Trim(text);
    size_t start = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    // Allows an optional sign and 1 to 9 digits, so the value fits an int: +12 is accepted, while
    // 12a, a bare sign and 1234567890 are rejected.
    const bool whole = t.size() > start && t.size() <= start + 9 &&
                       t.find_first_not_of("0123456789", start) == std::string_view::npos;
    if (!whole) {
        ShowMessage(Printf("'%s' is not a valid integer value", text.c_str()), "Kestrix",
                    NoticeKind::Error);
        // value is left unchanged on failure.
        return false;
    }
    value = LeadingInt(t);
    return true;
}

}  // namespace kestrix

/*
 * Turns a replay record into line-based text and back again. Each line is an entry name followed
 * by whitespace-separated tokens, and texts are escaped behind "=" so they hold no blank.
 * WriteReplay emits the entries in a fixed order. ReadReplay hands each line to a Reader, which
 * checks its tokens against ReplayLimits and against the entries before it; Finish then demands
 * the required entries and rebuilds the setup values. PoolSelection stores the run's callsign pool
 * as ranges of a reference pool or as a full list, and StampDataFolder sizes and hashes the data
 * files so playback can tell whether they changed.
 */
#include "trainer/replay_record.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <sstream>

#include "platform/settings_store.h"
#include "refdata/text.h"
#include "sim/contest_catalogue.h"
#include "trainer/run_loop.h"
#include "trainer/setup_settings.h"

namespace kestrix {

namespace {

// The first word of a record's first line that is neither blank nor a comment, followed by
// ReplayRecord::kVersion.
constexpr const char* kMagic = "kestrix-replay";
// The data a run reads: the country file, the pool and the rosters (texts and caches).
const char* const kDataFiles[] = {
    "cty.dat",    "Test.txt",   "SKCC Members.csv", "SKCC Members.bin", "naqcc.dat", "naqcc.bin",
    "naqpcw.txt", "naqpcw.bin", "SScw.txt",         "SScw.bin",         "CWops.csv",
};
// The number of pool-ranges written per line, so a long selection spreads over several short
// lines.
constexpr size_t kRangesPerLine = 16;
// Frames and seconds of the clock: far beyond any machine's uptime, yet never near overflow.
constexpr int64_t kClockFrames = std::numeric_limits<int64_t>::max() / 2;
// Enough for any list the setup shows; only the run's values matter here.
constexpr int kAnyStyleCount = 1000;

// ---- tokens: a text is "=" and its bytes, those outside "!".."~" and "%" as %XX ----

std::string Text(const std::string& text) {
    // The leading "=" keeps an empty text a token of its own. Bytes from "!" to "~" other than "%"
    // stand as they are; all others become %XX in upper-case hex. For example, "K1 AB" becomes
    // "=K1%20AB" and "50%" becomes "=50%25".
    std::string out = "=";
    for (unsigned char c : text) {
        if (c > ' ' && c < 0x7F && c != '%')
            out += static_cast<char>(c);
        else
            out += Printf("%%%02X", c);
    }
    return out;
}

// Reads either case, so the lower-case hex of Hex and data checksums and the upper-case hex of
// Text both parse; -1 marks a character that is no hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes Text: the token must start with "=", each "%" must be followed by two hex digits, and
// every other byte is copied as it is.
bool ParseText(const std::string& token, std::string& text) {
    if (token.empty() || token[0] != '=') return false;
    text.clear();
    for (size_t i = 1; i < token.size(); ++i) {
        if (token[i] != '%') {
            text += token[i];
            continue;
        }
        // Both digits must lie inside the token, so "%4" at its end fails.
        if (i + 2 >= token.size()) return false;
        const int high = HexDigit(token[i + 1]), low = HexDigit(token[i + 2]);
        if (high < 0 || low < 0) return false;
        text += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

// Accepts a whole token of decimal digits, optionally signed, whose value lies in low..high. errno
// catches values strtoll cannot hold, and *end catches any trailing character.
bool ParseNumber(const std::string& token, int64_t low, int64_t high, int64_t& value) {
    if (token.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(token.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    value = v;
    return true;
}

bool ParseUnsigned(const std::string& token, uint64_t& value) {
    // strtoull would turn a negative number into a large positive one, so a leading "-" is refused
    // before it is called.
    if (token.empty() || token[0] == '-') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(token.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    value = v;
    return true;
}

// Splits on whitespace, which is why Text escapes every blank byte.
std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> tokens;
    std::istringstream in(line);
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

// Folds each byte into 64 bits by xor, then multiply. The result is the checksum StampDataFolder
// stores and a data entry carries as up to 16 hex digits.
uint64_t Fnv1a(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Two lower-case hex digits per key-table byte, in order and with no separator, as Reader::Keys
// reads them back.
std::string Hex(const KeyTableBytes& bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) out += Printf("%02x", b);
    return out;
}

// An input's line holds one number for what it was: the key code of a key that went down,
// the character typed, the button, or the timeline's new lead.
int CodeOf(const ReplayInput& input) {
    // A typed character goes through uint8_t so it is written as 0..255, the range SetCode accepts
    // back. View and CallsignChange inputs carry 0.
    switch (input.kind) {
        case ReplayInput::Kind::KeyDown:
            return NumberOf(input.key);
        case ReplayInput::Kind::KeyPress:
            return static_cast<uint8_t>(input.character);
        case ReplayInput::Kind::Button:
            return input.button;
        case ReplayInput::Kind::Lead:
            return static_cast<int>(input.lead);
        default:
            return 0;
    }
}

// False for a number that is no character.
bool SetCode(ReplayInput& input, int code) {
    // The reader has already bounded code to 0..0xFFFF. Here a typed character must fit a byte,
    // and a lead must be above 0, as the lead entry also demands.
    switch (input.kind) {
        case ReplayInput::Kind::KeyDown:
            input.key = static_cast<KeyCode>(code);
            return true;
        case ReplayInput::Kind::KeyPress:
            input.character = static_cast<TypedChar>(code);
            return code <= 0xFF;
        case ReplayInput::Kind::Button:
            input.button = code;
            return true;
        case ReplayInput::Kind::Lead:
            input.lead = static_cast<uint32_t>(code);
            return code > 0;
        default:
            return true;
    }
}

// ---- reading, line by line ----

class Reader {
public:
    // error may be null; Fail then only marks the reader as failed.
    Reader(ReplayRecord& record, std::string* error) : r_(record), error_(error) {}

    bool Line(int number, const std::string& line);
    bool Finish();

private:
    // The first reason found is the one told: a helper that knows better than its caller
    // has its say before the caller's more general one.
    bool Fail(const std::string& why) {
        if (error_ && !failed_) *error_ = Printf("line %d: ", number_) + why;
        failed_ = true;
        return false;
    }
    // Token i must exist and parse within low..high; a missing token fails like a malformed one,
    // with no message of its own.
    bool Number(size_t i, int64_t low, int64_t high, int64_t& value) {
        return i < t_.size() && ParseNumber(t_[i], low, high, value);
    }
    bool Int(size_t i, int& value, int low = std::numeric_limits<int>::min(),
             int high = std::numeric_limits<int>::max()) {
        int64_t v = 0;
        if (!Number(i, low, high, v)) return false;
        value = static_cast<int>(v);
        return true;
    }
    bool Unsigned(size_t i, uint64_t& value, uint64_t high) {
        return i < t_.size() && ParseUnsigned(t_[i], value) && value <= high;
    }
    // A frame of the run's timeline, which no run goes beyond.
    bool RunFrame(size_t i, uint64_t& value) {
        if (!Unsigned(i, value, std::numeric_limits<uint64_t>::max())) return false;
        if (value <= ReplayLimits::kRunFrames) return true;
        return Fail(
            Printf("frame %llu lies beyond the longest run (%llu frames, %d minutes: the "
                   "longest run and its ending)",
                   static_cast<unsigned long long>(value),
                   static_cast<unsigned long long>(ReplayLimits::kRunFrames),
                   static_cast<int>(ReplayLimits::kRunFrames / kSampleRate / 60)));
    }
    bool TextAt(size_t i, std::string& text) {
        if (i >= t_.size() || !ParseText(t_[i], text)) return false;
        // The byte limit applies to the decoded text, not to the escaped token.
        if (text.size() <= ReplayLimits::kTextBytes) return true;
        return Fail(Printf("a text of more than %zu bytes", ReplayLimits::kTextBytes));
    }
    // Room for one more of `count` things, of which a record holds at most `most`.
    bool Room(size_t count, size_t most, const char* what) {
        // count is the number already held. For example, with most 3, counts 0, 1 and 2 pass and 3
        // fails.
        return count < most || Fail(Printf("more than %zu %s", most, what));
    }
    // An input, or with `into` the run's starting view.
    bool Input(ReplayInput::Kind kind, ReplayInput* into = nullptr);
    bool Data();
    bool Keys();
    bool Pool();
    bool Station();
    bool Stop();

    ReplayRecord& r_;
    std::string* error_;
    bool failed_ = false;
    std::vector<std::string> t_;
    // The current line's number, counted from 1 as ReadReplay gives it; Fail puts it before every
    // message.
    int number_ = 0;
    bool versionSeen_ = false, ended_ = false;
    bool clockSeen_ = false, keysSeen_ = false, stationSeen_ = false;
    int stopLine_ = 0;  // none yet
    // The frame of the last accepted input. Inputs must come in non-decreasing frame order, so
    // equal frames are allowed.
    uint64_t lastFrame_ = 0;
    // Counts setting and store lines together against ReplayLimits::kSettings.
    size_t settings_ = 0;
    // Setting entries gather here under kSetupGroup and become r_.setup only in Finish.
    MemorySettingsStore setup_;
};

bool Reader::Line(int number, const std::string& line) {
    number_ = number;
    t_ = Tokens(line);
    // Blank lines and lines whose first token starts with "#" are skipped anywhere, even before
    // the header.
    if (t_.empty() || t_[0].starts_with("#")) return true;
    const std::string& what = t_[0];
    // Until the header is seen, the first line that says anything must be it, and its version must
    // equal kVersion exactly.
    if (!versionSeen_) {
        int version = 0;
        if (what != kMagic || !Int(1, version)) return Fail("this is no Kestrix replay record");
        if (version != ReplayRecord::kVersion)
            return Fail(Printf("a record of version %d; this program reads version %d", version,
                               ReplayRecord::kVersion));
        versionSeen_ = true;
        return true;
    }
    // Once "end" has been read, any further line that is not a comment fails.
    if (ended_) return Fail("text after the end of the record");
    // A one-character entry is an input whose kind is that character, as WriteReplay writes it;
    // Input refuses a character that names no kind.
    if (what.size() == 1) return Input(static_cast<ReplayInput::Kind>(what[0]));
    // The start view is read like an input. Its frame is range-checked, but it is neither ordered
    // against the inputs nor counted toward kInputs.
    if (what == "start-view") return Input(ReplayInput::Kind::View, &r_.startView);
    if (what == "program" || what == "contest") {
        std::string& field = what == "program" ? r_.program : r_.contest;
        return TextAt(1, field) || Fail("a text was expected");
    }
    if (what == "data-folder") return TextAt(1, r_.dataFolder) || Fail("a folder was expected");
    if (what == "data") return Data();
    if (what == "clock") {
        FrameClock::Origin& o = r_.clock;
        int64_t tick = 0;
        // The frame and wall second must lie within plus or minus kClockFrames, the tick count
        // within 32 bits, and the time of day within 0:00:00..23:59:59.
        if (!Number(1, -kClockFrames, kClockFrames, o.frame) ||
            !Number(2, 0, std::numeric_limits<uint32_t>::max(), tick) ||
            !Number(3, -kClockFrames, kClockFrames, o.wallSecond) ||
            !Int(4, o.localTime.hour, 0, 23) || !Int(5, o.localTime.minute, 0, 59) ||
            !Int(6, o.localTime.second, 0, 59))
            return Fail("the clock's frame, tick count, wall second and time of day were expected");
        o.tickCount = static_cast<uint32_t>(tick);
        clockSeen_ = true;
        return true;
    }
    if (what == "start")
        return Unsigned(1, r_.startFrame, kClockFrames) || Fail("a frame was expected");
    if (what == "lead") {
        int64_t lead = 0;
        // The lead is at least one frame, as SetCode also demands of Lead inputs.
        if (!Number(1, 1, 0xFFFF, lead)) return Fail("a lead in frames was expected");
        r_.lead = static_cast<uint32_t>(lead);
        return true;
    }
    if (what == "setting" || what == "store") {
        std::string key, value;
        if (!TextAt(1, key) || !TextAt(2, value)) return Fail("a name and a value were expected");
        // The count is taken before the increment, so with kSettings of 2 the third setting or
        // store line fails.
        if (!Room(settings_++, ReplayLimits::kSettings, "settings")) return false;
        if (what == "store") {
            // A store key keeps its group and name joined by "/", which PlayReplay splits at the
            // last slash; a repeated key keeps the later value.
            r_.stationStore[key] = value;
        } else {
            // A setting key is the name alone; WriteReplay cut off the group prefix, and the group
            // is given back here.
            setup_.Write(kSetupGroup, key, value);
        }
        return true;
    }
    if (what == "keys") return Keys();
    if (what == "carried")
        return (Int(1, r_.esmStage, 0, 2) && Int(2, r_.dqrmCountdown, 0, kMaxDqrmCountdown)) ||
               Fail("the ESM stage and the DQRM countdown were expected");
    // Every entry beginning with "pool" goes to Pool, which refuses the ones it does not know.
    if (what.starts_with("pool")) return Pool();
    if (what == "station" || what == "exchange") return Station();
    if (what == "stop") return Stop();
    if (what == "late-frames" || what == "underrun-frames" || what == "device-underflows") {
        // Each of these counts sound frames and may be at most kSoundFrames.
        uint64_t& count = what == "late-frames"       ? r_.lateFrames
                          : what == "underrun-frames" ? r_.underrunFrames
                                                      : r_.deviceUnderflows;
        return Unsigned(1, count, ReplayLimits::kSoundFrames) ||
               Fail(Printf("a count of at most %llu frames was expected",
                           static_cast<unsigned long long>(ReplayLimits::kSoundFrames)));
    }
    if (what == "out-of-order")
        return Int(1, r_.inputsOutOfOrder, 0, static_cast<int>(ReplayLimits::kInputs)) ||
               Fail("a count of inputs was expected");
    if (what == "log") {
        std::string line;
        if (!TextAt(1, line)) return Fail("a log line was expected");
        // Log lines keep their order, since ReplayResult::Matches compares the log as a whole.
        if (!Room(r_.log.size(), ReplayLimits::kLogLines, "log lines")) return false;
        r_.log.push_back(line);
        return true;
    }
    if (what == "score") return TextAt(1, r_.scoreLine) || Fail("a score line was expected");
    // Only marks the end; Finish checks that it came.
    if (what == "end") {
        ended_ = true;
        return true;
    }
    return Fail("unknown entry \"" + what + "\"");
}

bool Reader::Input(ReplayInput::Kind kind, ReplayInput* into) {
    ReplayInput input;
    input.kind = kind;
    // The kind is checked before any token, so a stray one-character entry gets the unknown-entry
    // message.
    switch (kind) {
        case ReplayInput::Kind::View:
        case ReplayInput::Kind::KeyDown:
        case ReplayInput::Kind::KeyPress:
        case ReplayInput::Kind::Button:
        case ReplayInput::Kind::CallsignChange:
        case ReplayInput::Kind::Lead:
            break;
        default:
            return Fail("unknown entry \"" + t_[0] + "\"");
    }
    int code = 0, alt = 0;
    // An input line is exactly the kind, frame, code, Alt flag (0 or 1), focus and one text per
    // entry field. The focus runs from kOtherControl to the last entry field's index.
    if (!RunFrame(1, input.frame) || !Int(2, code, 0, 0xFFFF) || !Int(3, alt, 0, 1) ||
        !Int(4, input.focus, kOtherControl, kEntryFieldCount - 1) ||
        t_.size() != 5 + kEntryFieldCount)
        return Fail("an input's frame, code, Alt, focus and five entry texts were expected");
    for (int i = 0; i < kEntryFieldCount; ++i)
        if (!TextAt(5 + static_cast<size_t>(i), input.entries[static_cast<size_t>(i)]))
            return Fail("an entry text was expected");
    // The code is applied only after the texts, so this message comes only for a line that is
    // otherwise well formed.
    if (!SetCode(input, code)) return Fail("a typed character of 0 to 255 or a lead above 0 was expected");
    input.alt = alt == 1;
    // The start view is stored as it is, outside the inputs' order and count.
    if (into) {
        *into = std::move(input);
        return true;
    }
    // Order is checked before room, and lastFrame_ moves only when an input is accepted.
    if (input.frame < lastFrame_) return Fail("the inputs are not in the order of their frames");
    if (!Room(r_.inputs.size(), ReplayLimits::kInputs, "inputs")) return false;
    lastFrame_ = input.frame;
    r_.inputs.push_back(std::move(input));
    return true;
}

bool Reader::Data() {
    DataFileStamp stamp;
    // A data line has exactly four tokens: name, size, and a checksum of 1 to 16 hex digits, which
    // therefore fits 64 bits when strtoull reads it below.
    if (!TextAt(1, stamp.name) || !Unsigned(2, stamp.size, std::numeric_limits<uint64_t>::max()) ||
        t_.size() != 4 || t_[3].empty() || t_[3].size() > 16 ||
        !std::all_of(t_[3].begin(), t_[3].end(), [](char c) { return HexDigit(c) >= 0; }))
        return Fail("a data file's name, size and checksum were expected");
    // Only the files StampDataFolder stamps may appear, and each at most once.
    if (std::find(std::begin(kDataFiles), std::end(kDataFiles), stamp.name) == std::end(kDataFiles))
        return Fail("\"" + stamp.name + "\" is no file of the data folder that a run reads");
    for (const DataFileStamp& seen : r_.data)
        if (seen.name == stamp.name) return Fail("\"" + stamp.name + "\" comes twice");
    stamp.hash = std::strtoull(t_[3].c_str(), nullptr, 16);
    r_.data.push_back(stamp);
    return true;
}

bool Reader::Keys() {
    const std::string hex = t_.size() == 2 ? t_[1] : "";
    // A keys line has exactly two tokens, the second holding two hex digits per key-table byte.
    if (hex.size() != kKeyTableSize * 2) return Fail("a key table of 1500 bytes was expected");
    KeyTableBytes bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexDigit(hex[2 * i]), low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return Fail("the key table is not hexadecimal");
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    r_.keys = ParseKeyTable(bytes);
    // Each assignment's action must lie within 0..kKeyActionCount-1.
    for (const KeyAssignment& key : r_.keys)
        if (key.Action < 0 || key.Action >= kKeyActionCount)
            return Fail(Printf("the key table holds the action %d, which is none of 0 to %d",
                               static_cast<int>(key.Action), kKeyActionCount - 1));
    keysSeen_ = true;
    return true;
}

bool Reader::Pool() {
    PoolSelection& pool = r_.pool;
    const std::string& what = t_[0];
    // The pool line must come before any pool-ranges line, since each range is bounded by this
    // size; with the default size of 0, every range fails.
    if (what == "pool") {
        int64_t size = 0;
        if (!Number(1, 0, static_cast<int64_t>(ReplayLimits::kPoolSize), size))
            return Fail(Printf("the reference pool's size (at most %zu) was expected",
                               ReplayLimits::kPoolSize));
        pool.referenceSize = static_cast<uint32_t>(size);
        return true;
    }
    if (what == "pool-ranges") {
        // Each token is "first-last". For example, with size 10, "0-2 5-5 6-9" passes, but "3-4
        // 2-2" fails at its second range. Several pool-ranges lines add up.
        for (size_t i = 1; i < t_.size(); ++i) {
            const size_t dash = t_[i].find('-');
            uint64_t first = 0, last = 0;
            // In the order of the reference pool, each entry once, as a selection of it is.
            if (dash == std::string::npos || !ParseUnsigned(t_[i].substr(0, dash), first) ||
                !ParseUnsigned(t_[i].substr(dash + 1), last) || last < first ||
                last >= pool.referenceSize ||
                !(pool.ranges.empty() || first > pool.ranges.back().second))
                return Fail("a range of the reference pool was expected, after the one before");
            pool.ranges.emplace_back(static_cast<uint32_t>(first), static_cast<uint32_t>(last));
        }
        return true;
    }
    if (what == "pool-call") {
        std::string call;
        if (!TextAt(1, call) || call.empty()) return Fail("a callsign was expected");
        // The first callsign turns the selection into a list; Apply then ignores the ranges.
        if (!pool.callsigns) pool.callsigns.emplace();
        if (!Room(pool.callsigns->size(), ReplayLimits::kPoolSize, "callsigns")) return false;
        pool.callsigns->push_back(call);
        return true;
    }
    if (what == "pool-empty") {
        // An empty list differs from no list: Apply yields an empty pool whatever the reference
        // holds. emplace also drops any callsigns read before it.
        pool.callsigns.emplace();
        return true;
    }
    return Fail("unknown entry \"" + what + "\"");
}

bool Reader::Station() {
    StationSettings& s = r_.station;
    // An exchange entry sets one parameter by index. The station entry fills the rest of the
    // record and is the one Finish requires.
    if (t_[0] == "exchange") {
        int index = 0;
        std::string text;
        if (!Int(1, index, 0, static_cast<int>(s.ExchangeParameters.size()) - 1) ||
            !TextAt(2, text))
            return Fail("an exchange parameter's index and text were expected");
        s.ExchangeParameters[static_cast<size_t>(index)] = text;
        return true;
    }
    // The zone, check and contact number are any numbers: a run sets the zone and the
    // number afresh when it starts, and keys the check as a number.
    int loaded = 0;
    if (!Int(1, s.ContestClass, 0, kContestCount - 1) || !Int(2, loaded, 0, 1) ||
        !TextAt(3, s.MyCallsign) || !Int(4, s.MyZone) || !Int(5, s.MyCheck) ||
        !TextAt(6, s.HisCall) || !Int(7, s.QsoCounter))
        return Fail("the station record was expected");
    s.ParametersLoaded = loaded == 1;
    stationSeen_ = true;
    return true;
}

bool Reader::Stop() {
    int toSetup = 0;
    // A record holds one stop. Its line is kept so Finish can name it in a later error.
    if (stopLine_ > 0) return Fail(Printf("a second stop (the first is on line %d)", stopLine_));
    if (!RunFrame(1, r_.stopFrame) || !Int(2, toSetup, 0, 1))
        return Fail("the stop's frame and page were expected");
    r_.stoppedToSetupPage = toSetup == 1;
    stopLine_ = number_;
    return true;
}

bool Reader::Finish() {
    // Every line that says anything is read as the header first.
    if (!versionSeen_) {
        if (error_) *error_ = "the record is empty";
        return false;
    }
    // ended_ is set only by the end entry, so a record without one counts as cut short.
    if (!ended_) return Fail("the record is cut short");
    if (!clockSeen_ || !keysSeen_ || !stationSeen_ || stopLine_ == 0)
        return Fail("the record lacks its clock, key table, station record or stop");
    // The stop may share its frame with the last input but not come before it. number_ is reset so
    // the error names the stop's line.
    if (r_.stopFrame < lastFrame_) {
        number_ = stopLine_;
        return Fail(Printf("the run stops at frame %llu, before its last input at frame %llu",
                           static_cast<unsigned long long>(r_.stopFrame),
                           static_cast<unsigned long long>(lastFrame_)));
    }
    // Setup values are rebuilt only now, so setting lines may come anywhere in the record.
    r_.setup = RestoreSetupValues(setup_, kAnyStyleCount);
    return true;
}

}  // namespace

// ---- the pool ----

PoolSelection PoolSelection::Of(const CallsignPool& pool, const CallsignPool& reference) {
    // Walks the reference once, searching for each pool callsign just after the previous match; a
    // match right after the last range extends it. For example, with reference A B C D, pool B C D
    // gives 1-3, and pool A C gives 0-0 and 2-2. An empty pool gives neither ranges nor a list.
    PoolSelection selection;
    selection.referenceSize = static_cast<uint32_t>(reference.size());
    size_t next = 0;  // where the search in the reference goes on
    for (const std::string& call : pool) {
        while (next < reference.size() && reference[next] != call) ++next;
        // A callsign not found further on in the reference, whether absent, out of order or
        // repeated, makes the selection a full list of the pool.
        if (next == reference.size()) {
            selection.ranges.clear();
            selection.callsigns = pool;
            return selection;
        }
        const auto index = static_cast<uint32_t>(next++);
        if (!selection.ranges.empty() && selection.ranges.back().second + 1 == index)
            selection.ranges.back().second = index;
        else
            selection.ranges.emplace_back(index, index);
    }
    return selection;
}

std::optional<CallsignPool> PoolSelection::Apply(const CallsignPool& reference) const {
    // A stored list is returned whatever the reference holds.
    if (callsigns) return callsigns;
    // Ranges apply only to a reference of the recorded size, and each range is checked again
    // against it.
    if (reference.size() != referenceSize) return std::nullopt;
    CallsignPool pool;
    for (const auto& [first, last] : ranges) {
        if (last >= reference.size() || first > last) return std::nullopt;
        // Each range adds the reference entries from first through last, inclusive.
        pool.insert(pool.end(), reference.begin() + first, reference.begin() + last + 1);
    }
    return pool;
}

std::vector<DataFileStamp> StampDataFolder(const std::filesystem::path& folder) {
    std::vector<DataFileStamp> stamps;
    // Files that cannot be read are left out; the stamps keep the order of kDataFiles.
    for (const char* name : kDataFiles) {
        std::string bytes;
        if (ReadFileBytes(folder / name, bytes))
            stamps.push_back({name, bytes.size(), Fnv1a(bytes)});
    }
    return stamps;
}

// ---- writing ----

std::string WriteReplay(const ReplayRecord& r) {
    // The header comes first, as Reader::Line requires of the first line that says anything.
    std::string out = Printf("%s %d\n", kMagic, ReplayRecord::kVersion);
    out +=
        "# A contest run played in the Kestrix window; kestrix-render --replay plays it again.\n";
    auto line = [&out](const std::string& text) { out += text + "\n"; };
    line("program " + Text(r.program));
    line("contest " + Text(r.contest));
    line("data-folder " + Text(r.dataFolder));
    for (const DataFileStamp& d : r.data)
        line(Printf("data %s %llu %016llx", Text(d.name).c_str(),
                    static_cast<unsigned long long>(d.size),
                    static_cast<unsigned long long>(d.hash)));
    const FrameClock::Origin& o = r.clock;
    line(Printf("clock %lld %u %lld %d %d %d", static_cast<long long>(o.frame), o.tickCount,
                static_cast<long long>(o.wallSecond), o.localTime.hour, o.localTime.minute,
                o.localTime.second));
    line(Printf("start %llu", static_cast<unsigned long long>(r.startFrame)));
    line(Printf("lead %u", r.lead));

    MemorySettingsStore setup;
    // Going through a settings store writes the setup as the name-value pairs that
    // RestoreSetupValues reads back.
    SaveSetupValues(r.setup, setup);
    const std::string prefix = std::string(kSetupGroup) + "/";
    for (const auto& [key, value] : setup.Values())
        line("setting " + Text(key.substr(prefix.size())) + " " + Text(value));
    for (const auto& [key, value] : r.stationStore) line("store " + Text(key) + " " + Text(value));
    line("keys " + Hex(SerialiseKeyTable(r.keys)));

    line(Printf("carried %d %d", r.esmStage, r.dqrmCountdown));
    // Written before any pool-ranges line, since the reader bounds each range by this size.
    line(Printf("pool %u", r.pool.referenceSize));
    if (r.pool.callsigns) {
        // An empty list would otherwise write nothing and read back as an empty range selection.
        if (r.pool.callsigns->empty()) line("pool-empty");
        for (const std::string& call : *r.pool.callsigns) line("pool-call " + Text(call));
    } else {
        // For example, 40 ranges give lines of 16, 16 and 8.
        for (size_t i = 0; i < r.pool.ranges.size(); i += kRangesPerLine) {
            std::string ranges = "pool-ranges";
            for (size_t j = i; j < r.pool.ranges.size() && j < i + kRangesPerLine; ++j)
                ranges += Printf(" %u-%u", r.pool.ranges[j].first, r.pool.ranges[j].second);
            line(ranges);
        }
    }
    const StationSettings& s = r.station;
    // Texts are escaped and numbers are not, giving exactly the seven tokens after "station" that
    // Reader::Station reads.
    line(Printf("station %d %d ", s.ContestClass, s.ParametersLoaded ? 1 : 0) + Text(s.MyCallsign) +
         Printf(" %d %d ", s.MyZone, s.MyCheck) + Text(s.HisCall) + Printf(" %d", s.QsoCounter));
    for (size_t i = 0; i < s.ExchangeParameters.size(); ++i)
        line(Printf("exchange %d ", static_cast<int>(i)) + Text(s.ExchangeParameters[i]));

    auto inputLine = [](const char* what, const ReplayInput& input) {
        std::string text =
            Printf("%s %llu %d %d %d", what, static_cast<unsigned long long>(input.frame),
                   CodeOf(input), input.alt ? 1 : 0, input.focus);
        for (const std::string& entry : input.entries) text += " " + Text(entry);
        return text;
    };
    line(inputLine("start-view", r.startView));
    for (const ReplayInput& input : r.inputs) {
        // The kind's character becomes the entry name, the one-character entry that Reader::Line
        // passes to Input.
        const char kind[] = {static_cast<char>(input.kind), '\0'};
        line(inputLine(kind, input));
    }
    line(Printf("stop %llu %d", static_cast<unsigned long long>(r.stopFrame),
                r.stoppedToSetupPage ? 1 : 0));
    line(Printf("late-frames %llu", static_cast<unsigned long long>(r.lateFrames)));
    line(Printf("underrun-frames %llu", static_cast<unsigned long long>(r.underrunFrames)));
    line(Printf("device-underflows %llu", static_cast<unsigned long long>(r.deviceUnderflows)));
    line(Printf("out-of-order %d", r.inputsOutOfOrder));
    for (const std::string& logLine : r.log) line("log " + Text(logLine));
    line("score " + Text(r.scoreLine));
    // Closes the record: the reader refuses any entry after it and any record without it.
    line("end");
    return out;
}

bool ReadReplay(const std::string& text, ReplayRecord& record, std::string* error) {
    // Cleared first so nothing of an earlier record remains; on failure it holds what was read
    // before the failing line.
    record = ReplayRecord{};
    // The length is checked before the text is split into lines.
    if (text.size() > ReplayLimits::kBytes) {
        if (error) *error = Printf("the record is longer than %zu bytes", ReplayLimits::kBytes);
        return false;
    }
    Reader reader(record, error);
    const std::vector<std::string> lines = SplitLines(text);
    // Lines are numbered from 1, and reading stops at the first line that fails.
    for (size_t i = 0; i < lines.size(); ++i)
        if (!reader.Line(static_cast<int>(i) + 1, lines[i])) return false;
    return reader.Finish();
}

}  // namespace kestrix

#include "trainer/replay_record.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "platform/settings_store.h"
#include "refdata/text.h"
#include "trainer/setup_settings.h"

namespace kestrix {

namespace {

constexpr const char* kMagic = "kestrix-replay";
// The data a run reads: the country file, the pool and the rosters (texts and caches).
const char* const kDataFiles[] = {
    "cty.dat",    "Test.txt",   "SKCC Members.csv", "SKCC Members.bin", "naqcc.dat", "naqcc.bin",
    "naqpcw.txt", "naqpcw.bin", "SScw.txt",         "SScw.bin",         "CWops.csv",
};
constexpr size_t kRangesPerLine = 16;
// Enough for any list the setup shows; only the run's values matter here.
constexpr int kAnyStyleCount = 1000;

// ---- tokens: a text is "=" and its bytes, those outside "!".."~" and "%" as %XX ----

std::string Text(const std::string& text) {
    std::string out = "=";
    for (unsigned char c : text) {
        if (c > ' ' && c < 0x7F && c != '%')
            out += static_cast<char>(c);
        else
            out += Printf("%%%02X", c);
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool ParseText(const std::string& token, std::string& text) {
    if (token.empty() || token[0] != '=') return false;
    text.clear();
    for (size_t i = 1; i < token.size(); ++i) {
        if (token[i] != '%') {
            text += token[i];
            continue;
        }
        if (i + 2 >= token.size()) return false;
        const int high = HexDigit(token[i + 1]), low = HexDigit(token[i + 2]);
        if (high < 0 || low < 0) return false;
        text += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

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
    if (token.empty() || token[0] == '-') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(token.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    value = v;
    return true;
}

std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> tokens;
    std::istringstream in(line);
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

uint64_t Fnv1a(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex(const KeyTableBytes& bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) out += Printf("%02x", b);
    return out;
}

// ---- reading, line by line ----

class Reader {
public:
    Reader(ReplayRecord& record, std::string* error) : r_(record), error_(error) {}

    bool Line(int number, const std::string& line);
    bool Finish();

private:
    bool Fail(const std::string& why) {
        if (error_) *error_ = Printf("line %d: ", number_) + why;
        return false;
    }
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
    bool Frame(size_t i, uint64_t& value) { return i < t_.size() && ParseUnsigned(t_[i], value); }
    bool TextAt(size_t i, std::string& text) { return i < t_.size() && ParseText(t_[i], text); }
    // An input, or with `into` the run's starting view.
    bool Input(ReplayInput::Kind kind, ReplayInput* into = nullptr);
    bool Pool();
    bool Station();

    ReplayRecord& r_;
    std::string* error_;
    std::vector<std::string> t_;
    int number_ = 0;
    bool versionSeen_ = false, ended_ = false, stopSeen_ = false;
    bool clockSeen_ = false, keysSeen_ = false, stationSeen_ = false;
    uint64_t lastFrame_ = 0;
    MemorySettingsStore setup_;
};

bool Reader::Line(int number, const std::string& line) {
    number_ = number;
    t_ = Tokens(line);
    if (t_.empty() || t_[0].starts_with("#")) return true;
    const std::string& what = t_[0];
    if (!versionSeen_) {
        int version = 0;
        if (what != kMagic || !Int(1, version)) return Fail("this is no Kestrix replay record");
        if (version != ReplayRecord::kVersion)
            return Fail(Printf("a record of version %d; this program reads version %d", version,
                               ReplayRecord::kVersion));
        versionSeen_ = true;
        return true;
    }
    if (ended_) return Fail("text after the end of the record");
    if (what.size() == 1) return Input(static_cast<ReplayInput::Kind>(what[0]));
    if (what == "start-view") return Input(ReplayInput::Kind::View, &r_.startView);
    if (what == "program" || what == "contest") {
        std::string& field = what == "program" ? r_.program : r_.contest;
        return TextAt(1, field) || Fail("a text was expected");
    }
    if (what == "data-folder") return TextAt(1, r_.dataFolder) || Fail("a folder was expected");
    if (what == "data") {
        DataFileStamp stamp;
        if (!TextAt(1, stamp.name) || !Frame(2, stamp.size) || t_.size() != 4)
            return Fail("a data file's name, size and checksum were expected");
        char* end = nullptr;
        stamp.hash = std::strtoull(t_[3].c_str(), &end, 16);
        if (*end != '\0') return Fail("a checksum was expected");
        r_.data.push_back(stamp);
        return true;
    }
    if (what == "clock") {
        FrameClock::Origin& o = r_.clock;
        int64_t tick = 0;
        if (!Number(1, std::numeric_limits<int64_t>::min() / 2,
                    std::numeric_limits<int64_t>::max() / 2, o.frame) ||
            !Number(2, 0, std::numeric_limits<uint32_t>::max(), tick) ||
            !Number(3, std::numeric_limits<int64_t>::min() / 2,
                    std::numeric_limits<int64_t>::max() / 2, o.wallSecond) ||
            !Int(4, o.localTime.hour, 0, 23) || !Int(5, o.localTime.minute, 0, 59) ||
            !Int(6, o.localTime.second, 0, 59))
            return Fail("the clock's frame, tick count, wall second and time of day were expected");
        o.tickCount = static_cast<uint32_t>(tick);
        clockSeen_ = true;
        return true;
    }
    if (what == "start") return Frame(1, r_.startFrame) || Fail("a frame was expected");
    if (what == "lead") {
        int64_t lead = 0;
        if (!Number(1, 1, 0xFFFF, lead)) return Fail("a lead in frames was expected");
        r_.lead = static_cast<uint32_t>(lead);
        return true;
    }
    if (what == "setting" || what == "store") {
        std::string key, value;
        if (!TextAt(1, key) || !TextAt(2, value)) return Fail("a name and a value were expected");
        if (what == "store") {
            r_.stationStore[key] = value;
        } else {
            setup_.Write(kSetupGroup, key, value);
        }
        return true;
    }
    if (what == "keys") {
        std::string hex = t_.size() == 2 ? t_[1] : "";
        if (hex.size() != kKeyTableSize * 2) return Fail("a key table of 1500 bytes was expected");
        KeyTableBytes bytes{};
        for (size_t i = 0; i < bytes.size(); ++i) {
            const int high = HexDigit(hex[2 * i]), low = HexDigit(hex[2 * i + 1]);
            if (high < 0 || low < 0) return Fail("the key table is not hexadecimal");
            bytes[i] = static_cast<uint8_t>(high * 16 + low);
        }
        r_.keys = ParseKeyTable(bytes);
        keysSeen_ = true;
        return true;
    }
    if (what == "carried")
        return (Int(1, r_.esmStage, 0, 2) && Int(2, r_.dqrmCountdown)) ||
               Fail("the ESM stage and the DQRM countdown were expected");
    if (what.starts_with("pool")) return Pool();
    if (what == "station" || what == "exchange") return Station();
    if (what == "stop") {
        int toSetup = 0;
        if (!Frame(1, r_.stopFrame) || !Int(2, toSetup, 0, 1))
            return Fail("the stop's frame and page were expected");
        r_.stoppedToSetupPage = toSetup == 1;
        stopSeen_ = true;
        return true;
    }
    if (what == "late-frames") return Frame(1, r_.lateFrames) || Fail("a count was expected");
    if (what == "underrun-frames")
        return Frame(1, r_.underrunFrames) || Fail("a count was expected");
    if (what == "device-underflows")
        return Frame(1, r_.deviceUnderflows) || Fail("a count was expected");
    if (what == "out-of-order")
        return Int(1, r_.inputsOutOfOrder, 0) || Fail("a count was expected");
    if (what == "log") {
        std::string line;
        if (!TextAt(1, line)) return Fail("a log line was expected");
        r_.log.push_back(line);
        return true;
    }
    if (what == "score") return TextAt(1, r_.scoreLine) || Fail("a score line was expected");
    if (what == "end") {
        ended_ = true;
        return true;
    }
    return Fail("unknown entry \"" + what + "\"");
}

bool Reader::Input(ReplayInput::Kind kind, ReplayInput* into) {
    ReplayInput input;
    input.kind = kind;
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
    int alt = 0;
    if (!Frame(1, input.frame) || !Int(2, input.code, 0, 0xFFFF) || !Int(3, alt, 0, 1) ||
        !Int(4, input.focus, kOtherControl, kEntryFieldCount - 1) ||
        t_.size() != 5 + kEntryFieldCount)
        return Fail("an input's frame, code, Alt, focus and five entry texts were expected");
    for (int i = 0; i < kEntryFieldCount; ++i)
        if (!TextAt(5 + static_cast<size_t>(i), input.entries[static_cast<size_t>(i)]))
            return Fail("an entry text was expected");
    input.alt = alt == 1;
    if (into) {
        *into = std::move(input);
        return true;
    }
    if (input.frame < lastFrame_) return Fail("the inputs are not in the order of their frames");
    lastFrame_ = input.frame;
    r_.inputs.push_back(std::move(input));
    return true;
}

bool Reader::Pool() {
    PoolSelection& pool = r_.pool;
    const std::string& what = t_[0];
    if (what == "pool") {
        int64_t size = 0;
        if (!Number(1, 0, std::numeric_limits<uint32_t>::max(), size))
            return Fail("the reference pool's size was expected");
        pool.referenceSize = static_cast<uint32_t>(size);
        return true;
    }
    if (what == "pool-ranges") {
        for (size_t i = 1; i < t_.size(); ++i) {
            const size_t dash = t_[i].find('-');
            uint64_t first = 0, last = 0;
            if (dash == std::string::npos || !ParseUnsigned(t_[i].substr(0, dash), first) ||
                !ParseUnsigned(t_[i].substr(dash + 1), last) || last < first ||
                last >= pool.referenceSize)
                return Fail("a range of the reference pool was expected");
            pool.ranges.emplace_back(static_cast<uint32_t>(first), static_cast<uint32_t>(last));
        }
        return true;
    }
    if (what == "pool-call") {
        std::string call;
        if (!TextAt(1, call)) return Fail("a callsign was expected");
        if (!pool.callsigns) pool.callsigns.emplace();
        pool.callsigns->push_back(call);
        return true;
    }
    if (what == "pool-empty") {
        pool.callsigns.emplace();
        return true;
    }
    return Fail("unknown entry \"" + what + "\"");
}

bool Reader::Station() {
    StationSettings& s = r_.station;
    if (t_[0] == "exchange") {
        int index = 0;
        std::string text;
        if (!Int(1, index, 0, static_cast<int>(s.ExchangeParameters.size()) - 1) ||
            !TextAt(2, text))
            return Fail("an exchange parameter's index and text were expected");
        s.ExchangeParameters[static_cast<size_t>(index)] = text;
        return true;
    }
    int loaded = 0;
    if (!Int(1, s.ContestClass, 0, 9) || !Int(2, loaded, 0, 1) || !TextAt(3, s.MyCallsign) ||
        !Int(4, s.MyZone) || !Int(5, s.MyCheck) || !TextAt(6, s.HisCall) || !Int(7, s.QsoCounter))
        return Fail("the station record was expected");
    s.ParametersLoaded = loaded == 1;
    stationSeen_ = true;
    return true;
}

bool Reader::Finish() {
    if (!versionSeen_) return Fail("this is no Kestrix replay record");
    if (!ended_) return Fail("the record is cut short");
    if (!clockSeen_ || !keysSeen_ || !stationSeen_ || !stopSeen_)
        return Fail("the record lacks its clock, key table, station record or stop");
    r_.setup = RestoreSetupValues(setup_, kAnyStyleCount);
    return true;
}

}  // namespace

// ---- the pool ----

PoolSelection PoolSelection::Of(const CallsignPool& pool, const CallsignPool& reference) {
    PoolSelection selection;
    selection.referenceSize = static_cast<uint32_t>(reference.size());
    size_t next = 0;  // where the search in the reference goes on
    for (const std::string& call : pool) {
        while (next < reference.size() && reference[next] != call) ++next;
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
    if (callsigns) return callsigns;
    if (reference.size() != referenceSize) return std::nullopt;
    CallsignPool pool;
    for (const auto& [first, last] : ranges) {
        if (last >= reference.size() || first > last) return std::nullopt;
        pool.insert(pool.end(), reference.begin() + first, reference.begin() + last + 1);
    }
    return pool;
}

std::vector<DataFileStamp> StampDataFolder(const std::filesystem::path& folder) {
    std::vector<DataFileStamp> stamps;
    for (const char* name : kDataFiles) {
        std::string bytes;
        if (ReadFileBytes(folder / name, bytes))
            stamps.push_back({name, bytes.size(), Fnv1a(bytes)});
    }
    return stamps;
}

// ---- writing ----

std::string WriteReplay(const ReplayRecord& r) {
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
    SaveSetupValues(r.setup, setup);
    const std::string prefix = std::string(kSetupGroup) + "/";
    for (const auto& [key, value] : setup.Values())
        line("setting " + Text(key.substr(prefix.size())) + " " + Text(value));
    for (const auto& [key, value] : r.stationStore) line("store " + Text(key) + " " + Text(value));
    line("keys " + Hex(SerialiseKeyTable(r.keys)));

    line(Printf("carried %d %d", r.esmStage, r.dqrmCountdown));
    line(Printf("pool %u", r.pool.referenceSize));
    if (r.pool.callsigns) {
        if (r.pool.callsigns->empty()) line("pool-empty");
        for (const std::string& call : *r.pool.callsigns) line("pool-call " + Text(call));
    } else {
        for (size_t i = 0; i < r.pool.ranges.size(); i += kRangesPerLine) {
            std::string ranges = "pool-ranges";
            for (size_t j = i; j < r.pool.ranges.size() && j < i + kRangesPerLine; ++j)
                ranges += Printf(" %u-%u", r.pool.ranges[j].first, r.pool.ranges[j].second);
            line(ranges);
        }
    }
    const StationSettings& s = r.station;
    line(Printf("station %d %d ", s.ContestClass, s.ParametersLoaded ? 1 : 0) + Text(s.MyCallsign) +
         Printf(" %d %d ", s.MyZone, s.MyCheck) + Text(s.HisCall) + Printf(" %d", s.QsoCounter));
    for (size_t i = 0; i < s.ExchangeParameters.size(); ++i)
        line(Printf("exchange %d ", static_cast<int>(i)) + Text(s.ExchangeParameters[i]));

    auto inputLine = [](const char* what, const ReplayInput& input) {
        std::string text =
            Printf("%s %llu %d %d %d", what, static_cast<unsigned long long>(input.frame),
                   input.code, input.alt ? 1 : 0, input.focus);
        for (const std::string& entry : input.entries) text += " " + Text(entry);
        return text;
    };
    line(inputLine("start-view", r.startView));
    for (const ReplayInput& input : r.inputs) {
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
    line("end");
    return out;
}

bool ReadReplay(const std::string& text, ReplayRecord& record, std::string* error) {
    record = ReplayRecord{};
    Reader reader(record, error);
    const std::vector<std::string> lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i)
        if (!reader.Line(static_cast<int>(i) + 1, lines[i])) return false;
    return reader.Finish();
}

}  // namespace kestrix

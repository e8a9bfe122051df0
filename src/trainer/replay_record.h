#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/audio_mixer.h"
#include "audio/morse_table.h"
#include "sim/callsign_pool.h"
#include "sim/key_table.h"
#include "sim/keyboard.h"
#include "sim/station_settings.h"
#include "trainer/frame_clock.h"
#include "trainer/frame_pump.h"
#include "trainer/run_view.h"
#include "trainer/setup_values.h"

namespace kestrix {

// A pool kept as the entries of a reference pool it holds, in order: the callsign pool a run
// inherits is the data folder's, narrowed by earlier runs (logged calls, the Field Day and VHF
// filters), which a few ranges describe. A pool that is no such selection is kept whole.
struct PoolSelection {
    uint32_t referenceSize = 0;                         // checks the reference it was made from
    std::vector<std::pair<uint32_t, uint32_t>> ranges;  // first and last index, both included
    std::optional<CallsignPool> callsigns;              // the pool itself, when not a selection

    static PoolSelection Of(const CallsignPool& pool, const CallsignPool& reference);
    // The pool again; none when the reference is not the one it was made from.
    std::optional<CallsignPool> Apply(const CallsignPool& reference) const;
};

// Size and checksum of a file of the data folder, to tell whether a replay uses the data the
// run was played with.
struct DataFileStamp {
    std::string name;
    uint64_t size = 0;
    uint64_t hash = 0;
    bool operator==(const DataFileStamp&) const = default;
};
// The stamps of the files of a data folder that a run reads (those that exist).
std::vector<DataFileStamp> StampDataFolder(const std::filesystem::path& folder);

// What the operator did, at a frame of the run's timeline (counted from the run's start),
// with the entry fields and the focus as they were just before. A View entry is a change of
// the fields or the focus made by the operator (typing, the mouse), seen once the events
// before it had been handled.
struct ReplayInput {
    enum class Kind : char {
        View = 'v',
        KeyDown = 'd',
        KeyPress = 'p',
        Button = 'b',
        CallsignChange = 'c',
        Lead = 'l',  // the live timeline's lead changed to `code` frames
    };
    Kind kind = Kind::View;
    uint64_t frame = 0;
    KeyCode key = KeyCode::None;  // KeyDown
    bool alt = false;             // KeyDown
    TypedChar character{};        // KeyPress
    int button = 0;               // Button
    uint32_t lead = 0;            // Lead: the lead in frames
    int focus = kOtherControl;
    std::array<std::string, kEntryFieldCount> entries;
};

// Everything a contest run played in the window depends on, and how it went there. Played
// again on the virtual device it gives the same log and score line, since a run is a function
// of its clock, its settings, what it inherits, and the operator's inputs on its timeline.
struct ReplayRecord {
    static constexpr int kVersion = 1;

    std::string program;  // what recorded it, for the reader
    std::string contest;  // the contest's name, for the reader
    std::string dataFolder;
    std::vector<DataFileStamp> data;

    FrameClock::Origin clock;  // its frame counted from the run's start
    uint64_t startFrame = 0;   // where the run started on the live device's timeline
    uint32_t lead = FramePump::kTimelineLead;  // the timeline's lead when it started

    SetupValues setup;
    KeyTable keys{};
    std::map<std::string, std::string> stationStore;  // "group/key" -> value, as the run read

    // What the run inherited from the runs before it.
    int esmStage = 0;
    int dqrmCountdown = 0;
    PoolSelection pool;
    StationSettings station;

    ReplayInput startView;  // the entry fields and focus when the run started
    std::vector<ReplayInput> inputs;
    uint64_t stopFrame = 0;
    bool stoppedToSetupPage = false;

    // How the live run went: its log and score line, and the sound's glitches. Late frames
    // are audio a voice played late (a drop-out); device underflows are drop-outs the sound
    // output reported although the voices had their sound in time; inputs out of order were
    // handled before a completion that the sound thread had not let go of, or while it ran on
    // past sound they took back: either may make a replay differ.
    std::vector<std::string> log;
    std::string scoreLine;
    uint64_t lateFrames = 0;
    uint64_t underrunFrames = 0;
    uint64_t deviceUnderflows = 0;  // absent from records written before it was counted
    int inputsOutOfOrder = 0;
};

// The most a record may hold. The reader refuses anything beyond, so that a record from
// anywhere (a league server takes them from the network) can neither make a replay play on
// without end nor fill the memory. The window's records stay inside them (ReplayRecorder).
struct ReplayLimits {
    // Frames of the run's timeline: the longest run and its ending (the last transmissions,
    // a wait before the first CQ, a look at the log before the page is left).
    static constexpr uint64_t kRunFrames =
        uint64_t{(setup_lists::kDurationCount + 5) * 60} * kSampleRate;
    // Frames of sound that went wrong, counted per voice.
    static constexpr uint64_t kSoundFrames = kRunFrames * AudioMixer::kMaxVoices;
    static constexpr size_t kBytes = size_t{16} << 20;  // the whole record
    static constexpr size_t kTextBytes = 32767;         // any text: what an entry field holds
    static constexpr size_t kInputs = 200'000;          // about 100 a second, a key held down
    static constexpr size_t kLogLines = 10'000;
    static constexpr size_t kSettings = 256;              // setting lines, and store lines
    static constexpr size_t kPoolSize = size_t{1} << 20;  // callsigns, in Test.txt or the pool
};

// The record as text (a versioned, line-based format).
std::string WriteReplay(const ReplayRecord& record);
// False, with the line and the reason in *error, for text that is no record of this version
// or holds anything beyond ReplayLimits.
bool ReadReplay(const std::string& text, ReplayRecord& record, std::string* error);

}  // namespace kestrix

// Any text as a replay record: what the reader takes lies within its limits (no frame beyond
// the longest run, no stop before the last input, no list or text beyond its size), and
// writes to a record that reads back to the very same text. What it refuses it names.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/notices.h"
#include "trainer/replay_record.h"

using namespace kestrix;

namespace {

void CheckWithinLimits(const ReplayRecord& r) {
    using L = ReplayLimits;
    FUZZ_CHECK(r.stopFrame <= L::kRunFrames);
    FUZZ_CHECK(r.inputs.size() <= L::kInputs && r.log.size() <= L::kLogLines);
    uint64_t last = 0;
    for (const ReplayInput& input : r.inputs) {
        FUZZ_CHECK(input.frame >= last && input.frame <= r.stopFrame);
        last = input.frame;
        for (const std::string& entry : input.entries) FUZZ_CHECK(entry.size() <= L::kTextBytes);
    }
    for (const std::string& line : r.log) FUZZ_CHECK(line.size() <= L::kTextBytes);
    FUZZ_CHECK(r.lateFrames <= L::kSoundFrames && r.underrunFrames <= L::kSoundFrames);
    FUZZ_CHECK(r.inputsOutOfOrder >= 0 && static_cast<size_t>(r.inputsOutOfOrder) <= L::kInputs);
    FUZZ_CHECK(r.stationStore.size() <= L::kSettings);
    FUZZ_CHECK(r.pool.referenceSize <= L::kPoolSize);
    FUZZ_CHECK(!r.pool.callsigns || r.pool.callsigns->size() <= L::kPoolSize);
    for (size_t i = 0; i < r.pool.ranges.size(); ++i) {
        const auto [first, last] = r.pool.ranges[i];
        FUZZ_CHECK(first <= last && last < r.pool.referenceSize);
        FUZZ_CHECK(i == 0 || first > r.pool.ranges[i - 1].second);
    }
    for (const KeyAssignment& key : r.keys)
        FUZZ_CHECK(key.Action >= 0 && key.Action < kKeyActionCount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ScopedNoticeCapture quiet;
    ReplayRecord record;
    std::string error;
    if (!ReadReplay(text, record, &error)) {
        FUZZ_CHECK(error == "the record is empty" ||
                   (error.starts_with("line ") && !error.starts_with("line 0")));
        return 0;
    }
    CheckWithinLimits(record);

    const std::string written = WriteReplay(record);
    ReplayRecord again;
    FUZZ_CHECK(ReadReplay(written, again, &error));
    FUZZ_CHECK(WriteReplay(again) == written);
    return 0;
}

/*
 * Plays a recorded run again and checks it against what the window showed. RenderReplay reads and
 * parses the record, then plays it on the driver's timeline with the chosen data folder. It prints
 * the replay's log and score line to out. It then writes to report the player's warnings, the
 * record's counts of live sound trouble, and the first difference found by FirstDifference. The
 * log is printed before the comparison, so it appears whether or not the run matches.
 */
#include "render/replay_mode.h"

#include <algorithm>

#include "audio/morse_table.h"
#include "refdata/text.h"
#include "trainer/replay_player.h"

namespace kestrix {

namespace {

// Where the replay first parts from the live run, or "" when it does not.
std::string FirstDifference(const ReplayRecord& record, const ReplayResult& result) {
    // The lines are compared over the shorter log first, so a differing line is reported before a
    // difference in length, numbered from 1. If the window showed 3 lines and the replay gives the
    // same first 2, this returns "2 log lines; the window showed 3".
    const size_t common = std::min(record.log.size(), result.log.size());
    for (size_t i = 0; i < common; ++i)
        if (record.log[i] != result.log[i])
            return Printf("log line %d is \"%s\"; the window showed \"%s\"",
                          static_cast<int>(i) + 1, result.log[i].c_str(), record.log[i].c_str());
    if (record.log.size() != result.log.size())
        return Printf("%d log lines; the window showed %d", static_cast<int>(result.log.size()),
                      static_cast<int>(record.log.size()));
    if (record.scoreLine != result.scoreLine)
        return "the score line is \"" + result.scoreLine + "\"; the window showed \"" +
               record.scoreLine + "\"";
    return "";
}

}  // namespace

int RenderReplay(const RenderOptions& options, RenderDriver& driver, std::string* error,
                 std::FILE* out, std::FILE* report) {
    std::string text, why;
    ReplayRecord record;
    // One byte more than a record may hold is enough for the reader to refuse a longer one.
    if (!ReadFileBytes(options.replayPath, text, ReplayLimits::kBytes + 1)) {
        *error = "cannot read \"" + options.replayPath + "\"";
        return 1;
    }
    if (!ReadReplay(text, record, &why)) {
        *error = "\"" + options.replayPath + "\", " + why;
        return 1;
    }
    // A folder given on the command line overrides the one stored in the record.
    const std::string folder = options.dataFolder.empty() ? record.dataFolder : options.dataFolder;
    const ReplayResult result = PlayReplay(driver.Timeline(), record, folder);
    if (!result.error.empty()) {
        *error = result.error;
        // The hint is added only when the record's own folder was used, since the user has not
        // given one yet.
        if (options.dataFolder.empty()) *error += "; give the data with --data-folder DIR";
        return 1;
    }
    for (const std::string& line : result.log) std::fprintf(out, "%s\n", line.c_str());
    std::fprintf(out, "%s\n", result.scoreLine.c_str());

    for (const std::string& warning : result.warnings)
        std::fprintf(report, "kestrix-render: warning: %s\n", warning.c_str());
    // Converts late frames to milliseconds at kSampleRate frames per second; these counts only
    // warn and do not change the exit status.
    if (record.lateFrames > 0)
        std::fprintf(report,
                     "kestrix-render: the live run's sound dropped out for %.0f ms in all (%llu "
                     "late frames); the replay may differ from it\n",
                     static_cast<double>(record.lateFrames) * 1000 / kSampleRate,
                     static_cast<unsigned long long>(record.lateFrames));
    if (record.deviceUnderflows > 0)
        std::fprintf(report,
                     "kestrix-render: the live run's sound output ran dry %llu times, so what was "
                     "heard had gaps\n",
                     static_cast<unsigned long long>(record.deviceUnderflows));
    if (record.inputsOutOfOrder > 0)
        std::fprintf(report,
                     "kestrix-render: the live sound ran out of step with %d inputs of the run; "
                     "the replay may differ from it\n",
                     record.inputsOutOfOrder);
    const std::string difference = FirstDifference(record, result);
    if (!difference.empty()) {
        std::fprintf(report, "kestrix-render: the replay differs from the live run: %s\n",
                     difference.c_str());
        return kReplayDiffers;
    }
    std::fprintf(report,
                 "kestrix-render: the replay matches the live run: %d log lines and the score "
                 "line\n",
                 static_cast<int>(result.log.size()));
    return 0;
}

}  // namespace kestrix

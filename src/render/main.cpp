// kestrix-render: Morse audio from the command line, on the same engine as the trainer.
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "platform/clock.h"
#include "refdata/data_folder.h"
#include "refdata/text.h"
#include "render/contest_run_mode.h"
#include "render/qrm_mode.h"
#include "render/render_driver.h"
#include "render/render_options.h"
#include "render/replay_mode.h"
#include "render/rt_render_driver.h"
#include "render/text_mode.h"

namespace {

namespace fs = std::filesystem;

// /proc/self/exe gives the program's real path. Where it cannot be read, argv[0] made absolute
// against the current folder is used. Example: "/usr/bin/kestrix-render" gives "/usr/bin".
fs::path ProgramFolder(const char* argv0) {
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) program = fs::absolute(argv0, ec);
    return program.parent_path();
}

// Runs the chosen mode; its exit status: 0 done, 1 failed, with the reason (if there is one)
// in *error.
int RunMode(const kestrix::RenderOptions& options, kestrix::RenderDriver& driver,
            std::string* error) {
    // QRM, contest-run and text results are mapped from bool; Replay returns its own exit status.
    switch (options.mode) {
        case kestrix::RenderOptions::Mode::QRM:
            return kestrix::RenderQRM(options, driver, error) ? 0 : 1;
        case kestrix::RenderOptions::Mode::ContestRun:
            return kestrix::RenderContestRun(options, driver, error) ? 0 : 1;
        case kestrix::RenderOptions::Mode::Replay:
            return kestrix::RenderReplay(options, driver, error);
        default: return kestrix::RenderMorseText(options, driver) ? 0 : 1;
    }
}

// Where the sound goes until it is complete: beside the output, so that a rename puts it in
// place and a render that fails leaves the file that was there as it was.
fs::path TemporaryBeside(const std::string& outPath) {
    std::random_device random;
    fs::path temporary = outPath;
    // Example: "out.wav" gives something like "out.wav.0000002a.part", eight hex digits from the
    // random device.
    temporary += kestrix::Printf(".%08x.part", static_cast<unsigned>(random()));
    return temporary;
}

int RenderToFile(const kestrix::RenderOptions& options) {
    kestrix::VirtualRenderDriver driver;
    const fs::path temporary = TemporaryBeside(options.outPath);
    std::string error;
    // Recording starts before the mode runs; if it cannot start, the program exits with 1 and
    // nothing is rendered.
    if (!driver.Virtual().StartRecording(temporary.string(), &error)) {
        std::fprintf(stderr, "kestrix-render: %s\n", error.c_str());
        return 1;
    }
    int status = RunMode(options, driver, &error);
    std::string closeError;
    // Recording is stopped even after a failed mode, and a stop error replaces the mode's error.
    if (!driver.Virtual().StopRecording(&closeError)) {
        error = closeError;
        status = 1;
    }
    std::error_code ec;
    // Any status other than 1 keeps the sound and moves it into place.
    if (status != 1) {
        fs::rename(temporary, options.outPath, ec);
        if (ec) {
            error = "cannot write \"" + options.outPath + "\": " + ec.message();
            status = 1;
        }
    }
    // Removes the temporary after any failure, including a failed rename; the removal's own result
    // is ignored.
    if (status == 1) fs::remove(temporary, ec);
    if (!error.empty()) std::fprintf(stderr, "kestrix-render: %s\n", error.c_str());
    return status;
}

int Play(const kestrix::RenderOptions& options) {
    kestrix::RtRenderDriver driver;
    std::string error;
    const int status = RunMode(options, driver, &error);
    if (!error.empty()) std::fprintf(stderr, "kestrix-render: %s\n", error.c_str());
    // Called after the error is printed, whatever the status.
    driver.Drain();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    kestrix::ParseResult parsed = kestrix::ParseRenderOptions(args);
    if (!parsed.options) {
        // No options and no error is a help request: usage goes to standard output with status 0.
        // A parse error goes to standard error with status 2.
        if (parsed.error.empty()) {
            std::fputs(kestrix::RenderUsage().c_str(), stdout);
            return 0;
        }
        std::fprintf(stderr, "kestrix-render: %s\n\n%s", parsed.error.c_str(),
                     kestrix::RenderUsage().c_str());
        return 2;
    }
    kestrix::RenderOptions& options = *parsed.options;
    // Only the QRM and contest-run modes need the data folder and a seed.
    const bool needsData = options.mode == kestrix::RenderOptions::Mode::QRM ||
                           options.mode == kestrix::RenderOptions::Mode::ContestRun;
    if (needsData) {
        if (options.dataFolder.empty()) {
            // An empty path from the search means no data folder was found, and the program exits
            // with 1.
            options.dataFolder = kestrix::FindInstalledDataFolder(ProgramFolder(argv[0])).string();
            if (options.dataFolder.empty()) {
                std::fprintf(stderr,
                             "kestrix-render: no data folder next to the program; give one with "
                             "--data-folder DIR\n");
                return 1;
            }
        }
        if (!options.seed) {
            // The seed comes from the clock and is printed so the same run can be repeated with
            // --seed.
            options.seed = kestrix::RealClock().TickCount();
            std::fprintf(stderr, "kestrix-render: --seed %u\n",
                         static_cast<unsigned>(*options.seed));
        }
    }
    // --play sends the sound to the live driver; otherwise it is rendered to the output file.
    return options.play ? Play(options) : RenderToFile(options);
}

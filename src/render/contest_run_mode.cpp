#include "render/contest_run_mode.h"

#include "sim/contest_catalogue.h"

namespace kestrix {

namespace {

// The run that --contest-run plays: the default setup with the chosen contest, length and
// options, worked by a simulated operator (with --esm, with Enter alone) who copies
// options.accuracy per cent of the contacts right.
ContestRunOptions ContestRunOptionsFor(const RenderOptions& options) {
    ContestRunOptions run;
    SetupValues& v = run.setup;
    v.Style = options.contestRow;
    v.Duration = options.minutes - 1;
    v.ESM = v.ESMJump = options.esm ? 1 : 0;
    v.SO2REnabled = options.so2r ? 1 : 0;
    v.QRM = options.qrm ? 1 : 0;
    v.DQRM = options.dqrm ? 1 : 0;
    run.bot.mode = options.esm ? BotMode::EnterOnly : BotMode::Keys;
    run.bot.accuracy = options.accuracy;
    run.seed = options.seed.value_or(0);
    run.dataFolder = options.dataFolder;
    return run;
}

}  // namespace

bool RenderContestRun(const RenderOptions& options, RenderDriver& driver, std::string* error,
                      std::FILE* out) {
    const ContestRunOptions run = ContestRunOptionsFor(options);
    if (options.so2r && !HasSecondRadio(CatalogueRow(options.contestRow)->ClassNumber))
        std::fprintf(stderr, "kestrix-render: this contest has no second radio\n");
    const ContestRunResult result = PlayContest(driver.Timeline(), run);
    if (!result.error.empty()) {
        *error = result.error;
        return false;
    }
    for (const std::string& notice : result.notices)
        std::fprintf(stderr, "kestrix-render: message: %s\n", notice.c_str());
    for (const std::string& violation : result.violations)
        std::fprintf(stderr, "kestrix-render: run invariant broken at %s\n", violation.c_str());
    for (const std::string& line : result.log) std::fprintf(out, "%s\n", line.c_str());
    std::fprintf(out, "%s\n", result.scoreLine.c_str());
    return true;
}

}  // namespace kestrix

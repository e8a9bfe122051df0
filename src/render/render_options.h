#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrix {

// What kestrix-render was asked to do. Each mode reads the options that concern it.
struct RenderOptions {
    enum class Mode { Text, QRM, ContestRun, Replay };
    Mode mode = Mode::Text;

    // --text mode
    std::string text;
    int wpm = 24;
    int pitch = 600;
    int noise = 0;
    int strength = 9;  // S0..S9
    bool chirp = false;
    bool buzz = false;
    bool staccato = false;
    int qrmTonePitch = 575;
    int qrmToneAmplitude = 0;
    bool left = true;
    bool right = true;

    // --qrm mode
    int contestClass = 0;  // class number of the contest named by --contest
    int seconds = 0;

    // --contest-run mode
    int contestRow = 0;  // catalogue row of the contest named by --contest-run
    int minutes = 5;
    int accuracy = 100;  // per cent of contacts the operator copies without a mistake
    bool esm = false;
    bool so2r = false;
    bool qrm = false;
    bool dqrm = false;

    // --replay mode
    std::string replayPath;  // a run recorded in the window

    // both
    std::optional<uint32_t> seed;  // none: the caller picks one
    std::string dataFolder;        // empty: the data installed with the program (a replay:
                                   // the folder the run was played with)

    // output: exactly one of these
    std::string outPath;
    bool play = false;
};

struct ParseResult {
    std::optional<RenderOptions> options;
    std::string error;  // set when options is empty; "" with no options means --help
};

ParseResult ParseRenderOptions(const std::vector<std::string>& args);
std::string RenderUsage();

}  // namespace kestrix

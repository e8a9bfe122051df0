// kestrix-render as a user runs it: the program itself, on real files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "refdata/text.h"
#include "support/temp_folder.h"

namespace kestrix {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string errors;  // what it wrote to stderr
};

// Runs the built program through the shell with the arguments pasted in as given. Stdout is
// discarded and stderr goes to a file, which is read and then removed so the folder listing stays
// as before. A program that does not exit normally gives status -1.
Outcome RunRender(const testing::TempFolder& folder, const std::string& arguments) {
    const std::string errors = folder / "errors.txt";
    // Paths are wrapped in single quotes, as with Quoted, with no escaping of a quote inside the
    // path.
    const std::string command =
        std::string("'") + KESTRIX_RENDER + "' " + arguments + " > /dev/null 2> '" + errors + "'";
    const int raw = std::system(command.c_str());
    Outcome outcome;
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    ReadFileBytes(errors, outcome.errors);
    fs::remove(errors);
    return outcome;
}

std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// A render that fails, for whatever reason, leaves the file at --out as it was (and nothing
// beside it); a record that no run can be is refused at once, with its line.
TEST(RenderProgram, AFailedRenderLeavesTheFileThatWasThere) {
    const testing::TempFolder folder("kestrix-render-program-");
    std::string window;
    ASSERT_TRUE(ReadFileBytes(KESTRIX_GOLDEN_REPLAYS "/window-single.replay", window));
    // Swaps the arguments of the first "stop " line for the given text and keeps every other line
    // as it was.
    auto withStop = [&window](const std::string& stop) {
        const size_t at = window.find("\nstop ") + 1;
        return window.substr(0, at) + "stop " + stop + window.substr(window.find('\n', at));
    };
    // The record keeps everything up to and including the newline before the stop line, so it ends
    // where "stop" should begin.
    const std::string cut =
        folder.Write("cut.replay", window.substr(0, window.find("\nstop ") + 1));
    const std::string empty = folder.Write("empty.replay", "");
    const std::string endless = folder.Write("endless.replay", withStop("1000000000000 1"));
    // 18446744073709551615 is the largest unsigned 64-bit value.
    const std::string largest = folder.Write("largest.replay", withStop("18446744073709551615 1"));
    fs::create_directories(folder / "no-data");
    const std::string stopLine = Printf(
        "line %d: frame ", static_cast<int>(std::count(
                               window.begin(), window.begin() + window.find("\nstop "), '\n')) +
                               2);
    struct Case {
        std::string arguments, says;
    };
    const Case cases[] = {
        {"--replay " + Quoted(folder / "missing.replay"), "cannot read"},
        {"--replay " + Quoted(cut), "the record is cut short"},
        {"--replay " + Quoted(empty), "\", the record is empty"},
        {"--replay " + Quoted(endless), stopLine + "1000000000000 lies beyond the longest run"},
        {"--replay " + Quoted(largest), stopLine + "18446744073709551615 lies beyond"},
        {"--contest-run WPX --minutes 1 --seed 1 --data-folder " + Quoted(folder / "no-data"),
         "no cty.dat and Test.txt"},
    };
    // Each failing case must leave this file's bytes and the folder listing unchanged, so no
    // partial or temporary output may survive.
    const std::string keep = folder.Write("keep.wav", "the user's own sound");
    const std::set<std::string> before = FilesIn(folder.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = RunRender(folder, c.arguments + " --out " + Quoted(keep));
        EXPECT_EQ(outcome.status, 1) << outcome.errors;
        EXPECT_NE(outcome.errors.find(c.says), std::string::npos) << outcome.errors;
        std::string kept;
        EXPECT_TRUE(ReadFileBytes(keep, kept));
        EXPECT_EQ(kept, "the user's own sound");
        EXPECT_EQ(FilesIn(folder.Path()), before);
    }
}

// A render that succeeds puts its sound in the place of the file that was there.
TEST(RenderProgram, ARenderReplacesTheFileAtTheOutputPath) {
    const testing::TempFolder folder("kestrix-render-program-");
    const std::string out = folder.Write("out.wav", "an older file");
    const Outcome outcome = RunRender(folder, "--text E --wpm 40 --out " + Quoted(out));
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    std::string sound;
    ASSERT_TRUE(ReadFileBytes(out, sound));
    // A WAV file opens with "RIFF". Longer than the 44-byte canonical header means samples were
    // written.
    EXPECT_EQ(sound.substr(0, 4), "RIFF");
    EXPECT_GT(sound.size(), 44u);
    // Only out.wav remains: RunRender removed errors.txt, and no temporary file is left.
    EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>{"out.wav"});
}

}  // namespace
}  // namespace kestrix

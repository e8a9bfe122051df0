/*
 * Turns kestrix-render's argument list into a RenderOptions for one of four modes, or into a
 * message. ParseRenderOptions hands the whole list to the contest-run or replay parser when
 * --contest-run or --replay appears anywhere in it. Otherwise it parses the text and QRM options
 * itself and settles the mode after the loop. Each parser walks the list once through an
 * OptionReader that moves the shared index past any value it takes. It returns at the first bad
 * argument and ends with Finish.
 */
#include "render/render_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "sim/contest_catalogue.h"

namespace kestrix {

namespace {

// Only text that from_chars reads to its very end, and that lies in low..high inclusive, passes;
// "12x", "" and "+5" all fail. *out is written only on success, because the number goes through a
// local first.
bool ParseInt(const std::string& text, int low, int high, int* out) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < low || value > high) return false;
    *out = value;
    return true;
}

// Parses straight into *out, so a failure can still change it: "12x" stores 12 and then fails on
// the x, which is why callers parse into a local. Signs are refused, and a value above 4294967295
// fails as out of range.
bool ParseSeed(const std::string& text, uint32_t* out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// The cast to unsigned char keeps bytes above 127 from reaching std::tolower as negative values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The catalogue row of a contest by its name; -1 for no contest's.
int ContestRowByName(const std::string& name) {
    const auto& catalogue = ContestCatalogue();
    for (size_t row = 0; row < catalogue.size(); ++row)
        if (SameIgnoringCase(catalogue[row].DisplayName, name)) return static_cast<int>(row);
    return -1;
}

// Two rows named A and B give "A", "B", with the quotes; an empty catalogue gives an empty string.
std::string ContestNames() {
    std::string names;
    for (const ContestCatalogueRow& row : ContestCatalogue())
        names += (names.empty() ? "\"" : ", \"") + std::string(row.DisplayName) + "\"";
    return names;
}

ParseResult Fail(std::string message) { return {std::nullopt, std::move(message)}; }

// The last check of every mode: where the sound goes.
ParseResult Finish(const RenderOptions& o) {
    // True when both outputs are set or neither is: --play with --out gives true == true, and
    // neither gives false == false. An empty --out value was already refused, so an empty outPath
    // means no --out was given.
    if (o.play == !o.outPath.empty())
        return Fail("choose exactly one of --out FILE.wav and --play");
    return {o, ""};
}

// Reads a value after an option: a number in a range, a seed, a folder.
class OptionReader {
public:
    // Keeps a reference to the caller's loop index, so the reader made in each turn moves that
    // loop past the value it consumes, and that value is never read as an option.
    OptionReader(const std::vector<std::string>& args, size_t& i) : args_(args), i_(i) {}
    bool Value(std::string* out) {
        if (i_ + 1 >= args_.size()) return false;
        *out = args_[++i_];
        return true;
    }
    // False both when no value follows and when the value is out of range; either way, the index
    // has already moved past any value that was there.
    bool Number(int low, int high, int* out) {
        std::string v;
        return Value(&v) && ParseInt(v, low, high, out);
    }
    bool Seed(uint32_t* out) {
        std::string v;
        return Value(&v) && ParseSeed(v, out);
    }

private:
    const std::vector<std::string>& args_;
    size_t& i_;
};

// --data-folder, --out and --play, which every mode takes. False when
// `a` is none of them; *error tells what is wrong with its value.
bool ReadRunOption(const std::string& a, OptionReader& read, RenderOptions& o,
                   std::string* error) {
    // True for its three options even when the value is bad, so the caller can tell an unknown
    // option (false) from a bad value (true, with *error set). A repeated option keeps its last
    // value.
    if (a == "--data-folder") {
        if (!read.Value(&o.dataFolder) || o.dataFolder.empty())
            *error = "--data-folder needs a folder";
    } else if (a == "--out") {
        if (!read.Value(&o.outPath) || o.outPath.empty()) *error = "--out needs a file name";
    } else if (a == "--play") {
        o.play = true;
    } else {
        return false;
    }
    return true;
}

ParseResult ParseContestRun(const std::vector<std::string>& args) {
    RenderOptions o;
    o.mode = RenderOptions::Mode::ContestRun;
    bool haveContest = false;
    // Here --qrm is only a flag of the run: the list came here because it holds --contest-run, so
    // it never selects the QRM mode. A repeated --contest-run keeps its last name.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        OptionReader read(args, i);
        // An empty error with no options means help; it is seen only if no earlier argument has
        // failed, since each failure returns at once.
        if (a == "--help" || a == "-h") return {std::nullopt, ""};
        if (a == "--contest-run") {
            std::string name;
            if (!read.Value(&name))
                return Fail("--contest-run needs a contest name: " + ContestNames());
            o.contestRow = ContestRowByName(name);
            if (o.contestRow < 0)
                return Fail("unknown contest \"" + name + "\"; the contests are " + ContestNames());
            haveContest = true;
        } else if (a == "--minutes") {
            if (!read.Number(1, 30, &o.minutes))
                return Fail("--minutes needs a length from 1 to 30");
        } else if (a == "--accuracy") {
            if (!read.Number(0, 100, &o.accuracy))
                return Fail("--accuracy needs a share of right copies from 0 to 100");
        } else if (a == "--esm") {
            o.esm = true;
        } else if (a == "--so2r") {
            o.so2r = true;
        } else if (a == "--qrm") {
            o.qrm = true;
        } else if (a == "--dqrm") {
            o.dqrm = true;
        } else if (a == "--seed") {
            uint32_t seed = 0;
            if (!read.Seed(&seed)) return Fail("--seed needs a number from 0 to 4294967295");
            o.seed = seed;
        } else if (std::string error; ReadRunOption(a, read, o, &error)) {
            if (!error.empty()) return Fail(error);
        } else {
            return Fail("\"" + a + "\" is not an option of --contest-run");
        }
    }
    // contestRow defaults to 0, which is itself a row index, so without this check a run with no
    // name would quietly use row 0.
    if (!haveContest) return Fail("--contest-run needs a contest name: " + ContestNames());
    return Finish(o);
}

ParseResult ParseReplay(const std::vector<std::string>& args) {
    RenderOptions o;
    o.mode = RenderOptions::Mode::Replay;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        OptionReader read(args, i);
        if (a == "--help" || a == "-h") return {std::nullopt, ""};
        if (a == "--replay") {
            if (!read.Value(&o.replayPath) || o.replayPath.empty())
                return Fail("--replay needs a record of a run (a .replay file)");
        } else if (std::string error; ReadRunOption(a, read, o, &error)) {
            if (!error.empty()) return Fail(error);
        } else {
            return Fail("\"" + a + "\" is not an option of --replay");
        }
    }
    return Finish(o);
}

}  // namespace

// The contest names are read from the catalogue at each call; the exit status 3 it mentions is
// kReplayDiffers in replay_mode.h.
std::string RenderUsage() {
    return "Usage: kestrix-render --text TEXT [--wpm 2-100] [--pitch 100-3000] [--noise 0-9]\n"
           "                      [--strength S0-S9] [--chirp] [--buzz] [--staccato]\n"
           "                      [--qrm-tone HZ:AMPLITUDE] [--left|--right]\n"
           "                      (--out FILE.wav | --play)\n"
           "       kestrix-render --qrm --contest NAME --seconds 1-3600 [--seed N]\n"
           "                      [--data-folder DIR] (--out FILE.wav | --play)\n"
           "       kestrix-render --contest-run NAME [--minutes 1-30] [--accuracy 0-100] [--esm]\n"
           "                      [--so2r] [--qrm] [--dqrm] [--seed N] [--data-folder DIR]\n"
           "                      (--out FILE.wav | --play)\n"
           "       kestrix-render --replay FILE [--data-folder DIR] (--out FILE.wav | --play)\n"
           "\n"
           "Renders Morse code to a 44.1 kHz stereo 16-bit WAV file, or plays it.\n"
           "Defaults: --wpm 24 --pitch 600 --noise 0 --strength S9, both ears.\n"
           "--qrm: a neighbouring contest (a running station and its callers) for the given\n"
           "time; the same seed gives the same audio.\n"
           "--contest-run: a whole contest run (5 minutes unless told) worked by a simulated\n"
           "operator who copies the given share of contacts right (with --esm, with Enter\n"
           "alone), heard from the operator's chair; prints the run log and the score line.\n"
           "The same seed gives the same run. Contests: " + ContestNames() + ".\n"
           "--replay: a run played in the window (a record from the Replays folder beside\n"
           "ContestButtons.dat) played again; prints its run log and score line and says\n"
           "whether they are the window's. Exit status 3 when they differ.\n";
}

ParseResult ParseRenderOptions(const std::vector<std::string>& args) {
    // --contest-run is looked for first, so a list holding both is parsed as a contest run, and
    // --replay then fails there as not one of its options.
    if (std::find(args.begin(), args.end(), "--contest-run") != args.end())
        return ParseContestRun(args);
    if (std::find(args.begin(), args.end(), "--replay") != args.end()) return ParseReplay(args);
    RenderOptions o;
    bool haveText = false, haveQRM = false, haveContest = false;
    // The first option seen that belongs to only one mode, to name it if the other is chosen.
    std::string textOption, qrmOption;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        OptionReader read(args, i);
        if (a == "--help" || a == "-h") return {std::nullopt, ""};
        // The QRM-only options are these four; the text-only ones are all but the four shared
        // options, unknown names included, though those fail below anyway. Values consumed by the
        // reader are skipped, so "--text --wpm" makes "--wpm" the text and counts no --wpm.
        const bool forQRM =
            a == "--contest" || a == "--seconds" || a == "--seed" || a == "--data-folder";
        const bool forText =
            !forQRM && a != "--text" && a != "--qrm" && a != "--out" && a != "--play";
        // Only the first option of each kind is kept, so the later error names the earliest one.
        if (forQRM && qrmOption.empty()) qrmOption = a;
        if (forText && textOption.empty()) textOption = a;
        if (a == "--qrm") {
            haveQRM = true;
        } else if (a == "--contest") {
            std::string name;
            if (!read.Value(&name)) return Fail("--contest needs a contest name: " + ContestNames());
            const int row = ContestRowByName(name);
            if (row < 0)
                return Fail("unknown contest \"" + name + "\"; the contests are " + ContestNames());
            o.contestClass = CatalogueRow(row)->ClassNumber;
            haveContest = true;
        } else if (a == "--seconds") {
            if (!read.Number(1, 3600, &o.seconds)) return Fail("--seconds needs a time from 1 to 3600");
        } else if (a == "--seed") {
            uint32_t seed = 0;
            if (!read.Seed(&seed)) return Fail("--seed needs a number from 0 to 4294967295");
            o.seed = seed;
        } else if (a == "--text") {
            // An empty text would key nothing at all: refuse it before anything is written.
            if (!read.Value(&o.text) || o.text.empty()) return Fail("--text needs a text to send");
            haveText = true;
        } else if (a == "--wpm") {
            if (!read.Number(2, 100, &o.wpm)) return Fail("--wpm needs a speed from 2 to 100");
        } else if (a == "--pitch") {
            if (!read.Number(100, 3000, &o.pitch))
                return Fail("--pitch needs a frequency from 100 to 3000 Hz");
        } else if (a == "--noise") {
            if (!read.Number(0, 9, &o.noise)) return Fail("--noise needs a level from 0 to 9");
        } else if (a == "--strength") {
            std::string v;
            // Exactly S or s followed by one digit: "s7" gives 7, while "S10" and "7" fail.
            if (!read.Value(&v) || v.size() != 2 || (v[0] != 'S' && v[0] != 's') ||
                !ParseInt(v.substr(1), 0, 9, &o.strength))
                return Fail("--strength needs a signal strength from S0 to S9");
        } else if (a == "--qrm-tone") {
            std::string v;
            // Splits at the first colon: "700:3000" gives pitch 700 and amplitude 3000. "700:1:2"
            // fails because "1:2" is not a whole number, and a missing value leaves colon at npos.
            auto colon = read.Value(&v) ? v.find(':') : std::string::npos;
            if (colon == std::string::npos ||
                !ParseInt(v.substr(0, colon), 100, 3000, &o.qrmTonePitch) ||
                !ParseInt(v.substr(colon + 1), 0, 10000, &o.qrmToneAmplitude))
                return Fail("--qrm-tone needs HZ:AMPLITUDE (100-3000 Hz, amplitude 0-10000)");
        } else if (a == "--chirp") {
            o.chirp = true;
        } else if (a == "--buzz") {
            o.buzz = true;
        } else if (a == "--staccato") {
            o.staccato = true;
        } else if (a == "--left") {
            // Both sides start enabled and each option clears the other side, so --left after
            // --right finds its own side already cleared and fails, while repeating the same
            // option is accepted.
            if (!o.left) return Fail("choose only one of --left and --right");
            o.right = false;
        } else if (a == "--right") {
            if (!o.right) return Fail("choose only one of --left and --right");
            o.left = false;
        } else if (std::string error; ReadRunOption(a, read, o, &error)) {
            if (!error.empty()) return Fail(error);
        } else {
            return Fail("unknown option \"" + a + "\"");
        }
    }
    // Fails when both --text and --qrm are given, and also when neither is.
    if (haveText == haveQRM) return Fail("choose one of --text TEXT and --qrm");
    if (haveQRM) {
        if (!textOption.empty()) return Fail(textOption + " is an option of --text, not of --qrm");
        // seconds stays 0 only when --seconds was never given, since a parsed value is always from
        // 1 to 3600.
        if (!haveContest || o.seconds == 0)
            return Fail("--qrm needs --contest NAME and --seconds 1-3600");
        o.mode = RenderOptions::Mode::QRM;
    } else if (!qrmOption.empty()) {
        return Fail(qrmOption + " is an option of --qrm, not of --text");
    }
    return Finish(o);
}

}  // namespace kestrix

/*
 * Drives a whole simulated contest without a window and checks it as it runs. ContestRig wires the
 * device, frame pump, timeline clock, simulation scope, senders and run loop. PlayContest puts a
 * handler on every sender that feeds both the headless operator and a RunWatch, then alternates
 * between advancing the timeline to the bot's next action and letting it act. After each timeline
 * moment with events, and after each action, the bot observes and RunWatch checks masks, stack
 * depth, progress, log, score line and clock, recording broken invariants in the result.
 */
#include "trainer/contest_harness.h"

#include <algorithm>

#include "audio/morse_table.h"
#include "refdata/text.h"
#include "sim/contest_catalogue.h"

namespace kestrix {

namespace {

// Any fixed time of day will do: a headless run is the same wherever and whenever it runs.
constexpr int64_t kOriginWallSecond = 1'700'000'000;
constexpr TimeOfDay kOriginTime{12, 0, 0};

// The rig's clock: the given origin, or the seed as its tick count at the fixed time above,
// counted from the rig's start frame.
FrameClock::Origin OriginAt(uint64_t start, const ContestRig::Options& options) {
    FrameClock::Origin origin = options.origin.value_or(
        FrameClock::Origin{0, options.seed, kOriginWallSecond, kOriginTime});
    // The origin's frame is taken relative to the rig's start, so a given origin with frame 0
    // reads at the first frame the rig sees.
    origin.frame += static_cast<int64_t>(start);
    return origin;
}

constexpr uint64_t Seconds(double s) {
    return static_cast<uint64_t>(s * kSampleRate);
}

// How long the run may show no sign of life after the operator pressed a key.
constexpr uint64_t kStuckAfter = Seconds(20);
// How long the run is watched after its clock ran out.
constexpr uint64_t kTailAfterClock = Seconds(3);
constexpr size_t kMaxViolations = 20;

std::string Timestamp(uint64_t frames) {
    // Worked through: 754 tenths give minute 754/600 = 1, second 75 % 60 = 15 and tenth 4, shown
    // as "01:15.4".
    const uint64_t tenths = frames * 10 / kSampleRate;
    return Printf("%02d:%02d.%d", static_cast<int>(tenths / 600),
                  static_cast<int>(tenths / 10 % 60), static_cast<int>(tenths % 10));
}

// The score line as the score formula gives it for a log, up to its rate.
std::string ScoreLinePrefix(const std::vector<std::string>& log, size_t lines) {
    int correctRun = 0, correctSO2R = 0;
    for (size_t i = 0; i < lines; ++i) {
        const std::string& line = log[i];
        // A line with '*' (a wrong copy) or an unrecognised call counts against the score; a right
        // line starting with "S" counts as an SO2R contact.
        const bool right = line.find('*') == std::string::npos &&
                           line.find("Unrecognised call") == std::string::npos;
        if (!right) continue;
        if (line.starts_with("S"))
            ++correctSO2R;
        else
            ++correctRun;
    }
    const int logged = static_cast<int>(lines);
    const int correct = correctRun + correctSO2R;
    // Run contacts score 5, SO2R contacts 10, and each wrong line loses 5: two right run lines and
    // one wrong give "2/3 (66%), Score: 5, ". The caller passes lines > 0 only, so the percentage
    // never divides by zero.
    const int score = 5 * correctRun + 10 * correctSO2R - 5 * (logged - correct);
    return Printf("%d/%d (%d%%), Score: %d, ", correct, logged, correct * 100 / logged, score);
}

// Watches a run event by event for broken invariants.
class RunWatch {
public:
    RunWatch(ContestRig& rig, ContestRunResult& result)
        : rig_(rig), run_(rig.Run()), result_(result) {}

    // Only Helper1 and the station voices count; a message to any of them is progress for the
    // stuck check and must not come after the run's end.
    void HandedOver(const TCWSender& sender, const std::string& text, uint64_t frame) {
        SenderSet& senders = rig_.Senders();
        bool ours = &sender == &senders.Helper1();
        for (int i = 0; i < SenderSet::kStationVoices; ++i) ours |= &sender == &senders.Voice(i);
        if (!ours) return;
        result_.heard.push_back({frame, sender.Name, text});
        progressAt_ = frame;
        if (endedAt_ && frame > endedAt_)
            Violation(frame, sender.Name + " was handed \"" + text + "\" after the run ended");
    }

    void OperatorActed(uint64_t frame) {
        // actedAt_ stays at the first key of a spell that has seen no progress yet, so the 20 s
        // are counted from that key, not from later presses.
        if (!awaiting_) actedAt_ = frame;
        awaiting_ = true;
    }

    void Check(uint64_t frame) {
        if (!run_.Running()) return;
        const HeadlessRunView& view = rig_.View();
        // A state change or a new log line counts as progress, as does any message in HandedOver.
        if (run_.State() != lastState_ || view.log.size() != lastLogSize_) progressAt_ = frame;
        if (run_.State() == kRepeatDue && lastState_ != kRepeatDue) ++result_.repeatDue;
        lastState_ = run_.State();
        result_.maxStack = std::max(result_.maxStack, run_.StackDepth());
        CheckMasks(frame);
        if (run_.StackDepth() > 16) Violation(frame, "the state stack holds more than 16 entries");
        if (view.log.size() != lastLogSize_) {
            lastLogSize_ = view.log.size();
            CheckLog(frame);
        }
        CheckClock(frame);
        // Any progress at or after the key ends the wait; without it, a spell longer than
        // kStuckAfter is reported once, since Violation clears awaiting_.
        if (awaiting_ && progressAt_ >= actedAt_) awaiting_ = false;
        if (awaiting_ && !run_.Ended() && frame - actedAt_ > kStuckAfter)
            Violation(frame,
                      Printf("nothing was sent and no state moved for %d s after a key "
                             "(state %d)",
                             static_cast<int>((frame - actedAt_) / kSampleRate), run_.State()));
    }

    uint64_t EndedAt() const { return endedAt_; }

private:
    void Violation(uint64_t frame, const std::string& what) {
        // Reports beyond kMaxViolations are dropped, but the stuck wait is still cleared.
        if (result_.violations.size() < kMaxViolations)
            result_.violations.push_back(Timestamp(frame - rig_.StartFrame()) + " " + what);
        awaiting_ = false;  // one report per stuck spell
    }

    void CheckMasks(uint64_t frame) {
        SenderSet& senders = rig_.Senders();
        // Bit 0 of the operator mask must be set exactly while Helper1 is keying.
        const bool operatorBit = (run_.OperatorMask() & 1u) != 0;
        if (operatorBit != IsKeying(senders.Helper1()))
            Violation(frame, Printf("operator-sending mask %u while Helper1 %s",
                                    run_.OperatorMask(), operatorBit ? "is silent" : "is sending"));
        const TTrainerContestManager* manager = run_.Manager();
        if (!manager) return;
        for (int i = 0; i < SenderSet::kStationVoices; ++i) {
            const bool bit = (manager->BusyMask >> i & 1u) != 0;
            // Voices at or past StationCount must be silent with their bit clear.
            const bool keying = i < manager->StationCount && IsKeying(senders.Voice(i));
            if (bit != keying)
                Violation(frame, Printf("BusyMask bit %d is %d while Voice%d %s", i, bit ? 1 : 0,
                                        i + 1, keying ? "is sending" : "is silent"));
        }
        if (manager->BusyMask >> SenderSet::kStationVoices)
            Violation(frame, "BusyMask has bits beyond the station voices");
    }

    void CheckLog(uint64_t frame) {
        const HeadlessRunView& view = rig_.View();
        const int counter = run_.Station().QsoCounter;
        // QsoCounter is the number of the next contact, so n lines go with a counter of n + 1.
        if (static_cast<int>(view.log.size()) != counter - 1)
            Violation(frame, Printf("%d log lines with the contact counter at %d",
                                    static_cast<int>(view.log.size()), counter));
        // The score line follows every contact, on either radio.
        const size_t logged = view.log.size();
        const std::string expected = logged > 0 ? ScoreLinePrefix(view.log, logged) : "";
        const bool agrees =
            logged > 0 ? view.scoreLine.starts_with(expected) : view.scoreLine.empty();
        if (!agrees)
            Violation(frame,
                      "score line \"" + view.scoreLine + "\", the log gives \"" + expected + "\"");
    }

    void CheckClock(uint64_t frame) {
        const HeadlessRunView& view = rig_.View();
        const int length = run_.Setup().values.DurationMinutes() * 60;
        if (!run_.ClockStarted()) {
            // Until the first CQ the clock shows the whole length, e.g. "30:00" for 30 minutes
            // (1800 s).
            if (view.clockText != Printf("%02d:%02d", length / 60, length % 60))
                Violation(frame, "the clock moved before the first CQ: " + view.clockText);
            return;
        }
        if (!clockStartedAt_) clockStartedAt_ = frame;
        if (run_.Ended() && !endedAt_) {
            endedAt_ = frame;
            const double seconds = static_cast<double>(frame - clockStartedAt_) / kSampleRate;
            // The end must fall within 1.1 s of the length, measured from the frame the watch
            // first saw the clock started.
            if (seconds < length - 1.1 || seconds > length + 1.1)
                Violation(frame, Printf("the run ended %.1f s after its clock started, not %d s",
                                        seconds, length));
            // This snapshot is compared on every later check, so any change of state, stack, log,
            // counter or score after the end is reported.
            frozen_ = {run_.State(), run_.StackDepth(), view.log.size(), run_.Station().QsoCounter,
                       run_.Score()};
            if (view.clockText != "00:00") Violation(frame, "the clock shows " + view.clockText);
        }
        if (endedAt_) {
            const Frozen now{run_.State(), run_.StackDepth(), view.log.size(),
                             run_.Station().QsoCounter, run_.Score()};
            if (!(now == frozen_)) Violation(frame, "the run moved after its end");
        }
    }

    struct Frozen {
        int state;
        int stack;
        size_t logLines;
        int counter;
        int score;
        bool operator==(const Frozen&) const = default;
    };

    ContestRig& rig_;
    RunLoop& run_;
    ContestRunResult& result_;
    int lastState_ = -1;
    size_t lastLogSize_ = 0;
    uint64_t progressAt_ = 0;
    uint64_t actedAt_ = 0;
    bool awaiting_ = false;
    uint64_t clockStartedAt_ = 0;
    uint64_t endedAt_ = 0;
    Frozen frozen_{};
};

}  // namespace

// ---- the rig ----

ContestRig::ContestRig(TimelineDevice& device, const std::string& dataFolder, uint32_t seed)
    : ContestRig(device, Options{dataFolder, seed, std::nullopt, nullptr}) {}

// Members are built in declaration order: start_ before clock_, which needs it for its origin, and
// clock_ before scope_, which takes its address.
ContestRig::ContestRig(TimelineDevice& device, const Options& options)
    : device_(device),
      start_(device.Mixer().FramesMixed()),
      pump_(device.Mixer()),
      clock_(device.Mixer(), OriginAt(start_, options)),
      scope_({options.dataFolder, options.seed, &clock_, true}),
      senders_(device.Device()),
      run_(senders_, pump_, view_, station_, options.store) {
    // Stamping the start frame makes Now() read the start before any event has been handled.
    pump_.StampEvent(start_);
}

ContestRig::~ContestRig() {
    // Clears the handlers PlayContest installs, whose lambdas capture its locals by reference, so
    // no sender reaches them once the rig goes.
    for (TCWSender* sender : senders_.All()) sender->TextHandedOver = nullptr;
}

void ContestRig::AdvanceTo(uint64_t frame, const std::function<void()>& afterEvent) {
    // Handles event moments one at a time: mix up to the moment, run its events, then let the
    // caller observe before the next moment is looked up.
    for (uint64_t next = pump_.NextEventFrame(); next <= frame; next = pump_.NextEventFrame()) {
        device_.MixTo(next);
        // A completion the sound card still holds comes with the next frames it mixes.
        if (!pump_.RunUpTo(next)) {
            // Mixing one more frame lets the held completion arrive; the loop then asks for the
            // next event frame again.
            device_.MixTo(next + 1);
            continue;
        }
        if (afterEvent) afterEvent();
    }
    device_.MixTo(frame);
}

// ---- a whole contest ----

ContestRunResult PlayContest(TimelineDevice& device, const ContestRunOptions& options) {
    ContestRunResult result;
    ContestRig rig(device, options.dataFolder, options.seed);
    if (!rig.Ok()) {
        result.error = rig.Error();
        return result;
    }
    RunLoop& run = rig.Run();
    BotOptions botOptions = options.bot;
    botOptions.seed = options.seed;
    BotOperator bot(botOptions, run, rig.View(), rig.Senders());
    RunWatch watch(rig, result);
    for (TCWSender* sender : rig.Senders().All()) {
        sender->TextHandedOver = [&](TCWSender& s, const std::string& text) {
            bot.Heard(s, text, rig.Now());
            watch.HandedOver(s, text, rig.Now());
        };
    }

    RunSetup setup;
    setup.values = options.setup;
    const ContestCatalogueRow* row = CatalogueRow(options.setup.Style);
    // An unknown contest style falls back to the key table of kClassARRLFD.
    setup.keys = *BuiltInKeyTable(row ? row->ClassNumber : kClassARRLFD);
    run.Start(rig.StartFrame(), setup);
    bot.Observe(rig.Now());
    watch.Check(rig.Now());

    // A hard stop one minute past the contest length; once the run ends, stopAt moves to 3 s past
    // that end, and only once, since the cap test then fails.
    const uint64_t cap = rig.StartFrame() + Seconds(options.setup.DurationMinutes() * 60 + 60);
    uint64_t stopAt = cap;
    auto afterEvent = [&] {
        bot.Observe(rig.Now());
        watch.Check(rig.Now());
        if (run.Ended() && stopAt == cap) stopAt = rig.Now() + kTailAfterClock;
    };
    for (;;) {
        const uint64_t next = bot.NextActionFrame();
        rig.AdvanceTo(std::min(next, stopAt), afterEvent);
        // A bot action at or past the stop is never taken; the timeline has already been mixed up
        // to the stop.
        if (next >= stopAt) break;
        const int before = bot.Stats().actions;
        const size_t heard = result.heard.size();
        const bool stationsSending = run.Manager() && run.Manager()->IsBusy();
        bot.Act(next);
        // An action only counts as a key when the bot's action count grew, and that starts the
        // stuck watch.
        if (bot.Stats().actions != before) watch.OperatorActed(next);
        // A message held back while the stations sent goes out once they have been stopped.
        const bool sent =
            std::any_of(result.heard.begin() + static_cast<ptrdiff_t>(heard), result.heard.end(),
                        [](const HeardMessage& m) { return m.voice == "Helper1"; });
        // Counted as held back when the stations were busy before the action, Helper1 was handed a
        // message during it, and the stations are no longer busy after it.
        if (stationsSending && sent && !run.Manager()->IsBusy()) ++result.heldBack;
        bot.Observe(next);
        watch.Check(next);
    }
    if (watch.EndedAt() == 0)
        result.violations.push_back("the run did not end within a minute after its length");
    run.Stop(stopAt, true);

    result.log = rig.View().log;
    result.scoreLine = rig.View().scoreLine;
    result.bot = bot.Stats();
    result.frames = stopAt - rig.StartFrame();
    if (const ScopedNoticeCapture* notices = rig.Scope().Notices())
        for (const Notice& n : notices->notices)
            result.notices.push_back(n.caption + ": " + n.text);
    // The handlers capture bot and watch by reference, so they are cleared before those locals go.
    for (TCWSender* sender : rig.Senders().All()) sender->TextHandedOver = nullptr;
    return result;
}

}  // namespace kestrix

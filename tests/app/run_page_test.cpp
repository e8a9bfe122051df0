#include "app/run_page.h"

#include <QCoreApplication>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/contest_runner.h"
#include "app/operator_key.h"
#include "refdata/data_folder.h"
#include "refdata/text.h"
#include "sim/callsign_pool.h"
#include "sim/contest_catalogue.h"
#include "sim/expected_entry.h"
#include "support/built_data.h"
#include "support/heard_messages.h"
#include "trainer/operator_keys.h"
#include "trainer/replay_player.h"
#include "trainer/setup_settings.h"
#include "window_fixture.h"

namespace kestrix::testing {
namespace {

// Catalogue rows.
const int kWPX = CatalogueRowOfClass(kClassWPX);
const int kCQWW = CatalogueRowOfClass(kClassCQWW);
const int kCWOps = CatalogueRowOfClass(kClassCWOps);
const int kSKCC = CatalogueRowOfClass(kClassSKCC);
const int kARRLFD = CatalogueRowOfClass(kClassARRLFD);

// The run page of the real window, played on the virtual device: the test's keys go to the
// window as the keyboard's do, and the test moves the sound on and lets the window's timeline
// hand out what was played.
class RunWindowTest : public WindowTest {
protected:
    void SetUp() override { KESTRIX_SKIP_WITHOUT_BUILT_DATA(); }

    // A window on this setup (fast voices, short runs) with the run page open.
    void OpenRun(int catalogueRow, const std::function<void(SetupValues&)>& change = {}) {
        SetupValues v;
        v.Style = catalogueRow;
        v.Duration = 0;                        // one minute
        v.WorkingSpeed = v.InitialSpeed = 18;  // 48 WPM
        v.MaxSpeed = 0;
        v.Contestants = 1;
        if (change) change(v);
        SaveSetupValues(v, store_);
        window_ = NewWindow();
        for (int i = 0; i < SenderSet::kStationVoices; ++i) Listen(window_->Senders().Voice(i));
        Listen(window_->Senders().Helper1());
        ClickTab(window_->PageControl1, TKestrixMainForm::kRunPage);
        ASSERT_EQ(window_->PageControl1->currentIndex(), TKestrixMainForm::kRunPage);
    }

    void Listen(TCWSender& sender) {
        sender.TextHandedOver = [this](TCWSender& s, const std::string& text) {
            heard_.push_back({window_->Timeline().Pump().EventFrame(), s.Name, text});
        };
    }

    RunPage& Page() { return *window_->Run; }
    RunLoop& Run() { return window_->Runner().Run(); }
    QLineEdit* Edit(int field) { return Page().Edits[static_cast<size_t>(field)]; }
    std::string Text(int field) { return Edit(field)->text().toStdString(); }
    std::string Hint() { return Page().HintLabel->text().toStdString(); }
    std::vector<std::string> LogLines() {
        const QString log = Page().LogMemo->toPlainText();
        std::vector<std::string> lines;
        if (!log.isEmpty())
            for (const QString& line : log.split(QLatin1Char('\n')))
                lines.push_back(line.toStdString());
        return lines;
    }

    // The keyboard: keys go to the window, which hands them to the control with the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window_->windowHandle(), key, modifiers);
    }
    void Type(const std::string& text) {
        for (char c : text) QTest::keyClick(window_->windowHandle(), c);
    }

    void Play(double seconds) { WindowTest::Play(*window_, seconds); }
    bool PlayUntil(const std::function<bool()>& done, double seconds = 30) {
        return WindowTest::PlayUntil(*window_, done, seconds);
    }
    bool Quiet() { return VoicesQuiet(window_->Senders(), SenderSet::kStationVoices); }

    // What the voices were handed since message `from` (heard_messages.h): the first
    // callsign a station sent, empty when none did; a station's reply; the operator's last.
    std::string CallHeard(size_t from = 0) const {
        const std::vector<std::string> calls = CallsHeard(heard_, from);
        return calls.empty() ? "" : calls.front();
    }
    std::string ReplyHeard(size_t from = 0) const { return testing::ReplyHeard(heard_, from); }
    std::string LastSent() const { return testing::LastSent(heard_); }

    // F1 (or Enter with ESM), then the first caller's callsign typed; its callsign.
    std::string CallCqAndCopyACaller(Qt::Key cq = Qt::Key_F1) {
        const size_t from = heard_.size();
        Key(cq);
        if (!PlayUntil([&] { return !CallHeard(from).empty() && Quiet(); })) return "";
        const std::string call = CallHeard(from);
        Type(call);
        return call;
    }

    // Leaves the run page and plays the run's record again, headless; its result.
    ReplayResult LeaveAndReplay() {
        ClickTab(window_->PageControl1, TKestrixMainForm::kSetupPage);
        const ContestRunner& runner = window_->Runner();
        EXPECT_FALSE(runner.LastReplayFile().empty());
        std::string text, error;
        ReplayRecord record;
        EXPECT_TRUE(ReadFileBytes(runner.LastReplayFile(), text));
        EXPECT_TRUE(ReadReplay(text, record, &error)) << error;
        VirtualSoundDevice device;
        VirtualTimelineDevice timeline(device);
        ReplayResult result = PlayReplay(timeline, record, sharedData_.string());
        EXPECT_EQ(result.error, "");
        EXPECT_TRUE(result.warnings.empty());
        EXPECT_TRUE(result.Matches(record));
        return result;
    }

    std::unique_ptr<TKestrixMainForm> window_;
    std::vector<HeardMessage> heard_;
};

TEST(OperatorKeyTest, QtKeysBecomeTheKeyCodesAndCharactersOfTheKeyTables) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        int code;
        bool alt;
        int character;
    };
    constexpr int kNone = -1;
    const Case cases[] = {
        {Qt::Key_F1, {}, "", 112, false, kNone},
        {Qt::Key_F12, {}, "", 123, false, kNone},
        {Qt::Key_Insert, {}, "", 45, false, kNone},
        {Qt::Key_Return, {}, "\r", 13, false, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13, false, 13},
        // "+" and "-" are characters 43 and 45; as key codes they would be the "+" record and
        // Insert.
        {Qt::Key_Plus, Qt::ShiftModifier, "+", 187, false, '+'},
        {Qt::Key_Plus, Qt::KeypadModifier, "+", 107, false, '+'},
        {Qt::Key_Minus, {}, "-", 189, false, '-'},
        {Qt::Key_Period, {}, ".", 0, false, '.'},
        {Qt::Key_Escape, {}, "\x1b", 27, false, 27},
        {Qt::Key_Space, {}, " ", 32, false, ' '},
        {Qt::Key_Backspace, {}, "\b", 8, false, 8},
        {Qt::Key_Tab, {}, "\t", 9, false, kNone},
        {Qt::Key_K, {}, "k", 'K', false, 'k'},
        {Qt::Key_P, {}, "p", 'P', false, 'p'},  // character 112, never F1's key code
        {Qt::Key_W, Qt::AltModifier, "w", 'W', true, kNone},
        {Qt::Key_Alt, {}, "", 18, true, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
        const OperatorKey key = OperatorKeyOf(event);
        EXPECT_EQ(NumberOf(key.code), c.code);
        EXPECT_EQ(key.alt, c.alt);
        EXPECT_EQ(key.character ? static_cast<int>(*key.character) : kNone, c.character);
    }
}

TEST_F(RunWindowTest, F1ACallInsertTheExchangeAndPlusLogTheContactAndTheReplayAgrees) {
    OpenRun(kWPX);
    EXPECT_EQ(Hint(), "Press F1 to send CQ and get started");
    EXPECT_TRUE(Page().ClockDisplay->isVisible());
    EXPECT_EQ(Page().ClockText(), "01:00");
    EXPECT_EQ(Page().Buttons[0]->text(), "F1 - CQ");
    EXPECT_EQ(Page().Buttons[kInsertButton]->text(), "&Ins");
    EXPECT_EQ(Page().Labels[kReportEdit]->text(), "Serial Number");
    EXPECT_TRUE(Edit(kReportEdit)->isVisibleTo(&Page()));
    EXPECT_FALSE(Edit(kIOTAEdit)->isVisibleTo(&Page()));
    EXPECT_EQ(Page().FocusedField(), kCallsignEdit);

    // The countdown waits for the first CQ.
    Play(2.5);
    EXPECT_EQ(Page().ClockText(), "01:00");
    const std::string call = CallCqAndCopyACaller();
    ASSERT_FALSE(call.empty());
    EXPECT_EQ(LastSent(), "CQ Test DQ9XJW");
    EXPECT_NE(Page().ClockText(), "01:00");
    EXPECT_EQ(Text(kCallsignEdit), call);

    const size_t before = heard_.size();
    Key(Qt::Key_Insert);
    EXPECT_EQ(LastSent(), call + " 5nn TT1");
    ASSERT_TRUE(PlayUntil([&] { return !ReplyHeard(before).empty() && Quiet(); }));
    const EntryFields entry = CopiedEntry(kClassWPX, call, heard_, before);
    Key(Qt::Key_Space);
    EXPECT_EQ(Page().FocusedField(), kReportEdit);
    Type(entry.ReportEdit);
    EXPECT_EQ(Text(kReportEdit), entry.ReportEdit);
    Type("+");

    const std::vector<std::string> log = LogLines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].starts_with("  1\t")) << log[0];
    EXPECT_NE(log[0].find(call), std::string::npos) << log[0];
    EXPECT_EQ(log[0].find('*'), std::string::npos) << log[0];
    EXPECT_TRUE(window_->Label6->text().startsWith("1/1 (100%), Score: 5, "))
        << window_->Label6->text().toStdString();
    EXPECT_EQ(LastSent(), "TU DQ9XJW");
    EXPECT_EQ(Text(kCallsignEdit), "");
    EXPECT_EQ(Text(kReportEdit), "");
    Play(2);

    const ReplayResult replay = LeaveAndReplay();
    EXPECT_EQ(replay.log, log);
    EXPECT_EQ(replay.scoreLine, window_->Label6->text().toStdString());
    EXPECT_FALSE(Page().ClockDisplay->isVisible());
}

// Held up while the device plays on, the window finds itself behind by most of the lead:
// the lead grows at once, the run's record notes when, and the replay, which changes it at
// the same moment, works the contact just as the live run did.
TEST_F(RunWindowTest, TheLeadGrowsWhenTheWindowFallsBehindAndTheReplayFollows) {
    OpenRun(kWPX);
    FramePump& pump = window_->Timeline().Pump();
    EXPECT_EQ(pump.Lead(), FramePump::kTimelineLead);
    const std::string call = CallCqAndCopyACaller();
    ASSERT_FALSE(call.empty());
    device_.Run(4 * VirtualSoundDevice::kDefaultChunkFrames);  // no delivery for 40 ms
    window_->Timeline().Deliver();
    EXPECT_EQ(pump.Lead(), FramePump::kTimelineLead);
    device_.Run(10 * VirtualSoundDevice::kDefaultChunkFrames);  // nor for 100 ms
    window_->Timeline().Deliver();
    const uint32_t grown = pump.Lead();
    EXPECT_GT(grown, FramePump::kTimelineLead);

    const size_t before = heard_.size();
    Key(Qt::Key_Insert);
    ASSERT_TRUE(PlayUntil([&] { return !ReplyHeard(before).empty() && Quiet(); }));
    Key(Qt::Key_Space);
    Type(CopiedEntry(kClassWPX, call, heard_, before).ReportEdit);
    Type("+");
    const std::vector<std::string> log = LogLines();
    ASSERT_EQ(log.size(), 1u);

    const ReplayResult replay = LeaveAndReplay();
    EXPECT_EQ(replay.log, log);
    EXPECT_EQ(replay.scoreLine, window_->Label6->text().toStdString());
    const std::vector<ReplayInput>& inputs = window_->Runner().LastRecord().inputs;
    EXPECT_TRUE(std::any_of(inputs.begin(), inputs.end(), [&](const ReplayInput& input) {
        return input.kind == ReplayInput::Kind::Lead && input.lead == grown;
    }));
}

// The underflows the sound output reports while a run plays go into the run's record: a
// replay then says that the live sound failed, though no voice played late.
TEST_F(RunWindowTest, TheRecordCountsTheSoundOutputsUnderflowsOfTheRun) {
    device_.Mixer().CountDeviceUnderflow();  // before the run: not the run's
    OpenRun(kWPX);
    Play(0.5);
    device_.Mixer().CountDeviceUnderflow();
    device_.Mixer().CountDeviceUnderflow();
    Play(0.5);
    ClickTab(window_->PageControl1, TKestrixMainForm::kSetupPage);
    const ReplayRecord& record = window_->Runner().LastRecord();
    EXPECT_EQ(record.deviceUnderflows, 2u);
    EXPECT_EQ(record.lateFrames, 0u);
    std::string text;
    ASSERT_TRUE(ReadFileBytes(window_->Runner().LastReplayFile(), text));
    EXPECT_NE(text.find("\ndevice-underflows 2\n"), std::string::npos);
}

// Enter alone works a contact; the next run takes over the ESM stage and the pool without the
// logged call, and replays just as well.
TEST_F(RunWindowTest, EnterAloneWorksAContactWithEsmRunAfterRun) {
    OpenRun(kWPX, [](SetupValues& v) { v.ESM = v.ESMJump = 1; });
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run > 0) ClickTab(window_->PageControl1, TKestrixMainForm::kRunPage);
        const std::string call = CallCqAndCopyACaller(Qt::Key_Return);
        ASSERT_FALSE(call.empty());
        const size_t before = heard_.size();
        Key(Qt::Key_Return);
        EXPECT_EQ(LastSent(), call + " 5nn TT1");
        EXPECT_EQ(Page().FocusedField(), kReportEdit);  // "Move from callsign field"
        ASSERT_TRUE(PlayUntil([&] { return !ReplyHeard(before).empty() && Quiet(); }));
        Type(CopiedEntry(kClassWPX, call, heard_, before).ReportEdit);
        Key(Qt::Key_Return);
        const std::vector<std::string> log = LogLines();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].find('*'), std::string::npos) << log[0];
        Play(1);
        EXPECT_EQ(LeaveAndReplay().log, log);
        const ReplayRecord& record = window_->Runner().LastRecord();
        EXPECT_EQ(record.esmStage, run == 0 ? 0 : 1);
        EXPECT_EQ(record.pool.ranges.size(), static_cast<size_t>(run + 1));  // the logged calls
    }
}

TEST_F(RunWindowTest, PlusWithAnEmptyReportOnlyShowsTheHint) {
    OpenRun(kWPX);
    Type("k1abc");
    EXPECT_EQ(Text(kCallsignEdit), "K1ABC");
    EXPECT_EQ(Hint(), "Press Insert to send reply");
    Type("+");
    EXPECT_EQ(Hint(), "Report Field Empty");
    EXPECT_EQ(Text(kCallsignEdit), "K1ABC");
    EXPECT_TRUE(LogLines().empty());
}

// An empty key file left every key dead. The window says which contests have their built-in
// keys again, and F1 calls CQ.
TEST_F(RunWindowTest, AnEmptyKeyFileIsReportedAndTheBuiltInKeysWork) {
    std::ofstream(KeyFilePath(), std::ios::binary).flush();
    OpenRun(kWPX);
    ASSERT_EQ(notices_.notices.size(), 1u);
    EXPECT_NE(notices_.notices[0].text.find("The key assignments of ARRL FD, ARRL Sweepstakes, "),
              std::string::npos);
    EXPECT_EQ(KeyFileBytes(), SerialiseKeyFile(DefaultKeyTables()));
    EXPECT_EQ(Page().Buttons[0]->text(), "F1 - CQ");
    Key(Qt::Key_F1);
    EXPECT_EQ(LastSent(), "CQ Test DQ9XJW");
    EXPECT_TRUE(Run().ClockStarted());
}

// Without a callsign to draw, or a country file that knows one, nobody ever answers a CQ: the
// window says so when the run page opens, before the operator calls into silence.
TEST_F(RunWindowTest, ARunThatNoStationCanAnswerSaysSoBeforeTheFirstCq) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        int row;
        std::function<void(const fs::path&)> spoil;
        const char* told;  // the end of the message; none for nothing to tell
    };
    const Case cases[] = {
        {"the default data", kWPX, [](const fs::path&) {}, nullptr},
        {"no Test.txt", kWPX, [](const fs::path& data) { fs::remove(data / "Test.txt"); },
         "Test.txt\" is missing or holds no callsigns."},
        {"an empty Test.txt", kWPX,
         [](const fs::path& data) { std::ofstream(data / "Test.txt").flush(); },
         "Test.txt\" is missing or holds no callsigns."},
        {"no North American callsign for Field Day", kARRLFD,
         [](const fs::path& data) { std::ofstream(data / "Test.txt") << "DL1ABC\nG4XYZ\n"; },
         "Test.txt\" is left for it. A contest may take only some of them, and the ones you "
         "have logged are gone until Kestrix is started again."},
        {"no country file", kWPX, [](const fs::path& data) { fs::remove(data / "cty.dat"); },
         "cty.dat\" is missing or knows none of the callsigns of \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data("kestrix-window-nocallers-");
        FillDataFolder(KESTRIX_DATA_DIR, data.Path());
        c.spoil(data.Path());
        commonFolder_ = data.Path();
        notices_.notices.clear();
        OpenRun(c.row);
        if (!c.told) {
            EXPECT_TRUE(notices_.notices.empty());
        } else {
            ASSERT_EQ(notices_.notices.size(), 1u);
            EXPECT_EQ(notices_.notices[0].caption, "Run Contest");
            EXPECT_TRUE(notices_.notices[0].text.starts_with("No station will answer your CQ"));
            EXPECT_NE(notices_.notices[0].text.find(c.told), std::string::npos)
                << notices_.notices[0].text;
        }
        window_.reset();
        ResetStationData();
    }
}

// "p" to "{" are characters 112 to 123, the key codes of F1 to F12. Typed, they are only
// characters: the clock waits for the first CQ, and ESM for its first stage.
TEST_F(RunWindowTest, TypedLettersNeverActAsFunctionKeys) {
    OpenRun(kWPX);
    Type("pqrstuvwxyz{");
    Play(2.5);
    EXPECT_EQ(Text(kCallsignEdit), "PQRSTUVWXYZ{");
    EXPECT_FALSE(Run().ClockStarted());
    EXPECT_EQ(Page().ClockText(), "01:00");
    EXPECT_EQ(Run().EsmStage(), 0);
    EXPECT_EQ(Run().State(), kIdle);
    EXPECT_EQ(LastSent(), " ");  // the run's opening space, nothing since
}

// Space walks the visible fields and back to the callsign, showing each field's hint; F12
// and Alt+W empty them all; the exchange field takes only what the contest lets through.
TEST_F(RunWindowTest, SpaceWalksTheVisibleFieldsAndF12OrAltWClearThem) {
    struct Case {
        int row;
        std::vector<int> walk;  // the fields Space visits from the callsign
        const char* typed;      // into the exchange field
        const char* kept;
    };
    const Case cases[] = {
        {kSKCC, {kReportEdit, kIOTAEdit, kNameEdit, kMemberEdit, kCallsignEdit}, "5x9", "59"},
        {kCWOps, {kReportEdit, kIOTAEdit, kCallsignEdit}, "joe", "JOE"},
        {kCQWW, {kReportEdit, kCallsignEdit}, "1a4", "14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        OpenRun(c.row);
        const FieldTexts& texts = *BuiltInFieldTexts(CatalogueRow(c.row)->ClassNumber);
        Type("ab");
        for (int field : c.walk) {
            Key(Qt::Key_Space);
            EXPECT_EQ(Page().FocusedField(), field);
            EXPECT_EQ(Hint(), texts[static_cast<size_t>(kFieldFirstHint + field)]);
            if (field == kReportEdit) Type(c.typed);
        }
        EXPECT_EQ(Text(kCallsignEdit), "AB");
        EXPECT_EQ(Text(kReportEdit), c.kept);
        Key(Qt::Key_F12);
        EXPECT_EQ(Text(kCallsignEdit), "");
        EXPECT_EQ(Text(kReportEdit), "");
        EXPECT_EQ(Hint(), texts[kFieldFirstHint]);
        Type("cd");
        Key(Qt::Key_Space);
        Type("1");
        Key(Qt::Key_W, Qt::AltModifier);
        EXPECT_EQ(Text(kCallsignEdit), "");
        EXPECT_EQ(Text(kReportEdit), "");
        EXPECT_EQ(Page().FocusedField(), kCallsignEdit);
        window_.reset();
    }
}

// When the clock has run out the run's score is held against the contest's best every second;
// the league table offers the update on the run page when it beats it, and the offer goes
// with the run.
TEST_F(RunWindowTest, TheEndOfARunOffersTheLeagueTableANewBestScore) {
    OpenRun(kWPX, [](SetupValues& v) {
        v.Duration = 4;  // five minutes: the league table's option is offered
        v.LeagueTable = 1;
        v.BestScores[9] = -5;  // WPX's slot
    });
    QPushButton* update = Page().LeagueTableUpdateButton;
    Key(Qt::Key_F1);
    ASSERT_TRUE(PlayUntil([this] { return Run().Ended(); }, 310));
    Play(1.1);
    EXPECT_EQ(Page().ClockText(), "00:00");
    EXPECT_TRUE(update->isVisibleTo(&Page()));
    EXPECT_EQ(update->text(), "New highest score - update the League Table ?");
    ClickTab(window_->PageControl1, TKestrixMainForm::kSetupPage);
    EXPECT_FALSE(update->isVisibleTo(&Page()));
}

// A message box opened while a completion is handed out runs an event loop of its own. The
// window's timeline hands out nothing more (and takes no key) until the box is closed, then
// goes on in order.
TEST_F(RunWindowTest, AMessageBoxInsideACompletionHoldsTheTimelineUntilItCloses) {
    OpenRun(kWPX);
    Play(0.5);

    class SpinningBox final : public NoticeSink {
      public:
        explicit SpinningBox(const std::function<void()>& whileOpen) : whileOpen_(whileOpen) {
            previous_ = SetNoticeSink(this);
        }
        ~SpinningBox() override { SetNoticeSink(previous_); }
        NoticeAnswer Show(const Notice&) override {
            ++shown;
            whileOpen_();
            return NoticeAnswer::Ok;
        }
        void Debug(const std::string&) override {}
        int shown = 0;

      private:
        std::function<void()> whileOpen_;
        NoticeSink* previous_;
    };

    FramePump& pump = window_->Timeline().Pump();
    uint64_t frameWhenOpened = 0;
    bool deliveredWhileOpen = false;
    SpinningBox box([&] {
        frameWhenOpened = pump.EventFrame();
        for (int i = 0; i < 50; ++i) {
            device_.Run(441);
            deliveredWhileOpen |= window_->Timeline().Deliver();
            QCoreApplication::processEvents();
        }
        Key(Qt::Key_F1);  // not the run's: the box has the keyboard
        deliveredWhileOpen |= pump.EventFrame() != frameWhenOpened;
    });
    TCWSender& spare = window_->Senders().CWSender1();
    spare.MorseSent = [](TCWSender&) { ShowMessage("Inside a completion", "Test"); };
    {
        WindowTimeline::Input now(window_->Timeline());
        spare.Speed = 60;
        spare.SetCodeString("E");
    }
    ASSERT_TRUE(PlayUntil([&] { return box.shown > 0; }, 2));
    spare.MorseSent = nullptr;
    EXPECT_FALSE(deliveredWhileOpen);
    EXPECT_FALSE(Run().ClockStarted());
    EXPECT_TRUE(LastSent().empty() || LastSent() == " ");
    // Closed, the timeline catches up with what was played meanwhile. The voices were held
    // that long without new sound: a drop-out, which the run's record reports.
    EXPECT_TRUE(PlayUntil([&] { return pump.EventFrame() > frameWhenOpened + 50 * 441; }, 1));
    Key(Qt::Key_F1);
    EXPECT_TRUE(Run().ClockStarted());
    EXPECT_EQ(LastSent(), "CQ Test DQ9XJW");
    ClickTab(window_->PageControl1, TKestrixMainForm::kSetupPage);
    EXPECT_GT(window_->Runner().LastRecord().lateFrames, 0u);
}

}  // namespace
}  // namespace kestrix::testing

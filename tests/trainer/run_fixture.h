#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/morse_table.h"
#include "refdata/text.h"
#include "sim/contest_catalogue.h"
#include "sim/expected_entry.h"
#include "trainer/contest_harness.h"

namespace kestrix::testing {

// A contest run on the virtual device with the shipped data, driven key by key: the
// operator's hands are the test's. Voices key fast, so that contacts take seconds.
class RunFixture : public ::testing::Test {
protected:
    static bool HaveData() { return !std::string(KESTRIX_DATA_DIR).empty(); }

    void SetUp() override {
        if (!HaveData()) GTEST_SKIP() << "the default data folder was not built";
        MakeRig(seed_);
    }

    void MakeRig(uint32_t seed) {
        rig_.reset();
        heard_.clear();
        rig_ = std::make_unique<ContestRig>(timeline_, KESTRIX_DATA_DIR, seed);
        ASSERT_TRUE(rig_->Ok()) << rig_->Error();
        t_ = rig_->Now();
        for (TCWSender* sender : rig_->Senders().All()) {
            sender->TextHandedOver = [this](TCWSender& s, const std::string& text) {
                heard_.push_back({rig_->Now(), s.Name, text});
            };
        }
    }

    static SetupValues Setup(int catalogueRow) {
        SetupValues v;
        v.Style = catalogueRow;
        v.Duration = 0;       // one minute
        v.WorkingSpeed = 18;  // 48 WPM
        v.InitialSpeed = 18;
        v.MaxSpeed = 0;
        v.Contestants = 2;
        return v;
    }

    void Start(const SetupValues& v) {
        RunSetup setup;
        setup.values = v;
        setup.keys = *BuiltInKeyTable(CatalogueRow(v.Style)->ClassNumber);
        Start(setup);
    }
    void Start(const RunSetup& setup) { Run().Start(t_, setup); }

    RunLoop& Run() { return rig_->Run(); }
    HeadlessRunView& View() { return rig_->View(); }
    SenderSet& Senders() { return rig_->Senders(); }

    void Wait(double seconds) {
        t_ += static_cast<uint64_t>(seconds * kSampleRate);
        rig_->AdvanceTo(t_);
    }
    // Waits in steps of 50 ms until `done` holds; false after `seconds`.
    bool WaitUntil(const std::function<bool()>& done, double seconds = 30) {
        for (double waited = 0; waited < seconds; waited += 0.05) {
            if (done()) return true;
            Wait(0.05);
        }
        return done();
    }
    bool StationsQuiet() {
        const TTrainerContestManager* m = Run().Manager();
        for (int i = 0; m && i < m->StationCount; ++i)
            if (IsKeying(Senders().Voice(i))) return false;
        return !IsKeying(Senders().Helper1());
    }
    bool WaitForQuiet(double seconds = 30) {
        return WaitUntil([this] { return StationsQuiet(); }, seconds);
    }

    bool Key(int code, bool alt = false) { return Run().KeyDown(t_, code, alt); }
    char Press(char c) { return Run().KeyPress(t_, c); }
    // Types into the focused field, as the window would with what KeyPress lets through.
    void Type(const std::string& text) {
        for (char c : text) {
            const char typed = Press(c);
            const int field = View().FocusedField();
            if (!typed || field < 0) continue;
            View().SetEntryText(field, View().EntryText(field) + typed);
            if (field == kCallsignEdit) Run().CallsignEditChange(t_);
        }
    }
    void TypeCall(const std::string& call) {
        View().FocusEntryField(kCallsignEdit);
        View().SetEntryText(kCallsignEdit, "");
        Type(call);
    }
    // Fills the entry; the callsign only when it differs (typing it again would correct it).
    void TypeEntry(const EntryFields& e) {
        if (View().EntryText(kCallsignEdit) != e.CallsignEdit) TypeCall(e.CallsignEdit);
        const std::string* rest[] = {&e.ReportEdit, &e.IOTAEdit, &e.NameEdit, &e.MemberEdit};
        for (int f = kReportEdit; f < kEntryFieldCount; ++f) {
            if (!View().Visible(f)) continue;
            View().FocusEntryField(f);
            View().SetEntryText(f, "");
            Type(*rest[f - kReportEdit]);
        }
    }

    // What the voices were handed since message `from`, by sender name.
    std::vector<std::string> HeardOn(const std::string& sender, size_t from = 0) const {
        std::vector<std::string> texts;
        for (size_t i = from; i < heard_.size(); ++i)
            if (heard_[i].voice == sender) texts.push_back(heard_[i].text);
        return texts;
    }
    // The callsigns the station voices sent since message `from`.
    std::vector<std::string> CallsHeard(size_t from = 0) const {
        std::vector<std::string> calls;
        for (size_t i = from; i < heard_.size(); ++i) {
            const std::string text(Trim(heard_[i].text));
            if (heard_[i].voice.starts_with("Voice") && !text.empty() &&
                text.find(' ') == std::string::npos && text != "nr?")
                calls.push_back(text);
        }
        return calls;
    }
    // A station's reply (an exchange) since message `from`; empty when none came.
    std::string ReplyHeard(size_t from = 0) const {
        for (size_t i = from; i < heard_.size(); ++i)
            if (heard_[i].voice.starts_with("Voice") &&
                heard_[i].text.find(' ') != std::string::npos)
                return heard_[i].text;
        return "";
    }

    // F1, then the first caller answered with Insert; true once the station's exchange is in.
    bool CallCqAndAnswer(std::string* call = nullptr) {
        Key(112);
        if (!WaitUntil([this] { return Run().State() == kPileUp; })) return false;
        if (!WaitForQuiet()) return false;
        const std::vector<std::string> calls = CallsHeard();
        if (calls.empty()) return false;
        if (call) *call = calls.front();
        TypeCall(calls.front());
        Key(45);
        return true;
    }

    const uint32_t seed_ = 11;
    VirtualSoundDevice device_;
    VirtualTimelineDevice timeline_{device_};
    std::unique_ptr<ContestRig> rig_;
    std::vector<HeardMessage> heard_;
    uint64_t t_ = 0;
};

}  // namespace kestrix::testing

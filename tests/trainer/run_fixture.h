#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/morse_table.h"
#include "sim/contest_catalogue.h"
#include "sim/expected_entry.h"
#include "support/built_data.h"
#include "support/heard_messages.h"
#include "trainer/contest_harness.h"
#include "trainer/operator_keys.h"

namespace kestrix::testing {

// A contest run on the virtual device with the shipped data, driven key by key: the
// operator's hands are the test's. Voices key fast, so that contacts take seconds.
class RunFixture : public ::testing::Test {
protected:
    void SetUp() override {
        KESTRIX_SKIP_WITHOUT_BUILT_DATA();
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
        return VoicesQuiet(Senders(), m ? m->StationCount : 0);
    }
    bool WaitForQuiet(double seconds = 30) {
        return WaitUntil([this] { return StationsQuiet(); }, seconds);
    }

    bool Key(KeyCode key, bool alt = false) { return Run().KeyDown(t_, key, alt); }
    std::optional<TypedChar> Press(TypedChar c) { return Run().KeyPress(t_, c); }
    std::optional<TypedChar> Press(char c) { return Press(Typed(c)); }
    // Types into the focused field, as the window would with what KeyPress lets through.
    void Type(const std::string& text) {
        for (char c : text) {
            const std::optional<TypedChar> typed = Press(c);
            const int field = View().FocusedField();
            if (!typed || field < 0) continue;
            View().SetEntryText(field, View().EntryText(field) + CharOf(*typed));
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

    // What the voices were handed since message `from` (heard_messages.h).
    std::vector<std::string> HeardOn(const std::string& sender, size_t from = 0) const {
        return testing::HeardOn(heard_, sender, from);
    }
    std::vector<std::string> CallsHeard(size_t from = 0) const {
        return testing::CallsHeard(heard_, from);
    }
    std::string ReplyHeard(size_t from = 0) const { return testing::ReplyHeard(heard_, from); }

    // F1; true once the callers have started.
    bool CallCq() {
        Key(KeyCode::F1);
        return WaitUntil([this] { return Run().State() == kPileUp; });
    }
    // F1, then the first caller answered with Insert; true once the station's exchange is in.
    bool CallCqAndAnswer(std::string* call = nullptr) {
        if (!CallCq()) return false;
        if (!WaitForQuiet()) return false;
        const std::vector<std::string> calls = CallsHeard();
        if (calls.empty()) return false;
        if (call) *call = calls.front();
        TypeCall(calls.front());
        Key(KeyCode::Insert);
        return true;
    }
    // Types what a perfect operator copies of the station's reply.
    void CopyTheExchange(int classNumber, const std::string& call) {
        TypeEntry(CopiedEntry(classNumber, call, heard_));
    }

    const uint32_t seed_ = 11;
    VirtualSoundDevice device_;
    VirtualTimelineDevice timeline_{device_};
    std::unique_ptr<ContestRig> rig_;
    std::vector<HeardMessage> heard_;
    uint64_t t_ = 0;
};

}  // namespace kestrix::testing

/*
 * Turns the operator's keys, typed characters and button clicks into run actions. A key is looked
 * up in the contest's key table and passed to the run's KeyStep, while Enter drives the ESM
 * sequence, which chooses the next key from the entry fields and the stage held in esmStage_. The
 * handlers read and change the run loop's state directly (active_, manager_, so2rQso_, view_).
 */
#include "trainer/operator_keys.h"

#include "sim/contest_catalogue.h"
#include "trainer/run_loop.h"

namespace kestrix {

KeyLookup LookUpKey(const KeyTable& table, KeyCode key) {
    const int index = KeyRecordIndex(key);
    // A key with no record index gives an empty KeyLookup.
    if (index < 0) return {};
    const KeyAssignment& record = table[static_cast<size_t>(index)];
    return {record.Action, record.MorseText.Text()};
}

KeyLookup LookUpCharacter(const KeyTable& table, TypedChar character) {
    // Among typed characters only '+' has a record; every other character maps to nothing.
    return character == TypedChar::Plus ? LookUpKey(table, KeyCode::Plus) : KeyLookup{};
}

bool OperatorKeys::KeyDown(KeyCode key, bool alt) {
    if (!run_.active_) return false;
    // Every Alt combination is consumed; only Alt+W clears the entries, and the others just show
    // the callsign hint again.
    if (alt) {
        if (key == KeyCode::W) ClearEntries();
        ShowFieldHint(kCallsignEdit);
        return true;
    }
    if (key == KeyCode::F12) {
        // Whatever the key's record says.
        ClearEntries();
        return true;
    }
    if (!run_.manager_) return false;
    const KeyLookup lookup = LookUpKey(run_.setup_.keys, key);
    // This is set before the unassigned check can return; Esm needs it before it logs an SO2R
    // contact.
    if (lookup.action == kActionSendSerialNumber && run_.so2rQso_) run_.so2rReportSent_ = true;
    if (lookup.action == kActionUnassigned) return false;
    run_.KeyStep(lookup.action, lookup.keyTemplate);
    // Sending CQ starts the run clock and puts ESM back at its first stage.
    if (lookup.action == kActionSendCQ) {
        run_.StartClock();
        esmStage_ = 1;
    }
    return true;
}

std::optional<TypedChar> OperatorKeys::KeyPress(TypedChar character) {
    if (!run_.active_ || !run_.own_) return std::nullopt;
    if (character == TypedChar::Escape) {
        run_.Escape();
        return std::nullopt;
    }
    if (character == TypedChar::Enter) {
        // Enter does nothing unless ESM is checked in the setup.
        if (SetupValues::Checked(run_.setup_.values.ESM)) Esm();
        return std::nullopt;
    }
    const KeyLookup lookup = LookUpCharacter(run_.setup_.keys, character);
    if (lookup.action == kActionSendCQ) {
        run_.StartClock();
        esmStage_ = 1;
    }
    // Space moves to the next visible field and is never typed.
    if (character == TypedChar::Space) {
        NextField();
        return std::nullopt;
    }
    RunView& view = run_.view_;
    // Logging is refused, with a hint, while the report field is empty.
    if (lookup.action == kActionLogQsoThenSendMorse || lookup.action == kActionLogQso) {
        if (view.EntryText(kReportEdit).empty()) {
            view.SetHint("Report Field Empty");
        } else {
            view.SetHint("");
            run_.KeyStep(lookup.action, lookup.keyTemplate);
        }
        return std::nullopt;
    }
    char typed = CharOf(character);
    // In the report field, the manager's exchange filter may rewrite the character or drop it.
    if (view.FocusedField() == kReportEdit) {
        if (run_.manager_) run_.manager_->FilterExchangeKey(typed);
        view.SetHint(run_.so2rQso_
                         ? "Press F2 to send your report and then Enter to log the contact"
                         : "Press + to log completed QSO");
    } else if (run_.state_ != kHalted) {
        view.SetHint(run_.so2rQso_ ? "Press F4 to send your callsign"
                                   : "Press Insert to send reply");
    }
    // The exchange filter drops a character by making it 0.
    if (typed == '\0') return std::nullopt;
    return Typed(typed);
}

void OperatorKeys::ButtonClick(int button) {
    if (button == kInsertButton) {
        Press(KeyCode::Insert);
    } else if (button >= 0 && button < kButtonCount) {
        // Buttons from 0 upward map to F1 onward; apart from Insert, only clicks on F1 and F6 put
        // the focus back on the callsign field.
        Press(FunctionKey(button + 1));
        if (button != 0 && button != 5) return;
    } else {
        return;
    }
    if (run_.active_) run_.view_.FocusEntryField(kCallsignEdit);
}

void OperatorKeys::ClearEntries() {
    RunView& view = run_.view_;
    // Captured before clearing, so CallsignChanged fires only when there was a callsign to lose.
    const bool hadCall = !view.EntryText(kCallsignEdit).empty();
    for (int i = 0; i < kEntryFieldCount; ++i) view.SetEntryText(i, "");
    view.FocusEntryField(kCallsignEdit);
    ShowFieldHint(kCallsignEdit);
    // The callsign field changed, as far as the run is concerned.
    if (hadCall) run_.CallsignChanged();
}

void OperatorKeys::ShowFieldHint(int field) {
    run_.view_.SetHint(run_.FieldText(kFieldFirstHint + field));
}

bool OperatorKeys::ExchangeComplete() const {
    const RunView& view = run_.view_;
    // In IOTA a contact is complete with callsign and serial number; the reference is optional.
    if (run_.classNumber_ == kClassIOTA)
        return !view.EntryText(kCallsignEdit).empty() && !view.EntryText(kReportEdit).empty();
    // Otherwise every visible field must hold text; hidden fields are ignored.
    for (int i = 0; i < kEntryFieldCount; ++i)
        if (run_.fieldVisible_[static_cast<size_t>(i)] && view.EntryText(i).empty()) return false;
    return true;
}

bool OperatorKeys::AnyExchangeText() const {
    // Starts at kReportEdit, so text in the callsign field never counts as exchange text.
    for (int i = kReportEdit; i < kEntryFieldCount; ++i)
        if (run_.fieldVisible_[static_cast<size_t>(i)] && !run_.view_.EntryText(i).empty())
            return true;
    return false;
}

void OperatorKeys::Esm() {
    const bool complete = ExchangeComplete();
    // An SO2R contact is logged only once the report has been sent and the exchange is complete;
    // until then F2 is pressed.
    if (run_.so2rQso_) {
        if (!run_.so2r_) return;
        if (complete && run_.so2rReportSent_)
            run_.LogSO2RQso();
        else
            Press(KeyCode::F2);
        return;
    }
    RunView& view = run_.view_;
    // With an empty callsign, F1 is pressed and the sequence starts again at stage 1.
    if (view.EntryText(kCallsignEdit).empty()) {
        Press(KeyCode::F1);
        esmStage_ = 1;
    } else if (esmStage_ == 1) {
        if (complete) {
            Press(KeyCode::Plus);
            return;
        }
        Press(KeyCode::Insert);
        if (SetupValues::Checked(run_.setup_.values.ESMJump)) view.FocusEntryField(kReportEdit);
        esmStage_ = 2;
    } else if (esmStage_ == 2) {
        if (complete) {
            Press(KeyCode::Plus);
            esmStage_ = 1;
        } else if (AnyExchangeText()) {
            Press(KeyCode::F7);
        } else {
            // The station asked "nr?": the report goes again; otherwise ask for the number.
            Press(run_.state_ == kRepeatAsked ? KeyCode::F2 : KeyCode::F7);
        }
    }
}

void OperatorKeys::NextField() {
    RunView& view = run_.view_;
    const auto visible = [this](int field) {
        return run_.fieldVisible_[static_cast<size_t>(field)];
    };
    // Focus moves through callsign, report, IOTA, name and member in turn; a hidden next field, or
    // focus on any other control, wraps back to the callsign field.
    int next = kCallsignEdit;
    switch (view.FocusedField()) {
        case kCallsignEdit:
            next = kReportEdit;
            break;
        case kReportEdit:
            next = visible(kIOTAEdit) ? kIOTAEdit : kCallsignEdit;
            break;
        case kIOTAEdit:
            next = visible(kNameEdit) ? kNameEdit : kCallsignEdit;
            break;
        case kNameEdit:
            next = visible(kMemberEdit) ? kMemberEdit : kCallsignEdit;
            break;
        default:
            break;
    }
    view.FocusEntryField(next);
    ShowFieldHint(next);
    // The manager hears of the IOTA field being entered only when a manager exists.
    if (next == kIOTAEdit && run_.manager_) run_.manager_->FieldEntered(kIOTAEdit);
}

}  // namespace kestrix

/*
 * Drives the keystroke editor page of the main window through its widgets and checks what it
 * shows, what it lets be typed, and when its edits reach the key file and the window's key tables.
 * Each test opens the editor tab with OpenEditor and changes texts with Retype, so every character
 * goes through the edit's own typing filter. Leaving the editor tab, leaving the setup page,
 * closing the window and restoring defaults each raise the same save question, and the answer
 * decides whether the file is rewritten.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>

#include "app/key_editor_page.h"
#include "message_boxes.h"
#include "trainer/key_file.h"
#include "window_fixture.h"

namespace kestrix::testing {
namespace {

class KeyEditorTest : public WindowTest {
protected:
    // Stops the calling test at once if the tab change is refused, so later steps never run
    // against the wrong page.
    void OpenEditor(TKestrixMainForm& window) {
        ClickTab(window.PageControl2, TKestrixMainForm::kKeystrokePage);
        ASSERT_EQ(window.PageControl2->currentIndex(), TKestrixMainForm::kKeystrokePage);
    }
    // Selecting everything first makes the typed keys replace the whole text, and typing key by
    // key rather than calling setText sends each character through the edit's handling of typed
    // input.
    static void Retype(QLineEdit* edit, const char* text) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // The capture must hold exactly one notice, and that notice must be the save question shown as
    // a Yes/No confirmation under the editor's caption.
    void ExpectSaveQuestion(const ScopedNoticeCapture& capture) {
        ASSERT_EQ(capture.notices.size(), 1u);
        const Notice& question = capture.notices[0];
        EXPECT_EQ(question.text, "Save the updates to file ?");
        EXPECT_EQ(question.caption, "Keystroke Editor");
        EXPECT_EQ(question.kind, NoticeKind::Confirmation);
        EXPECT_EQ(question.buttons, NoticeButtons::YesNo);
    }
};

TEST_F(KeyEditorTest, ShowsTheChosenContestsRecords) {
    auto window = NewWindow();
    Choose(Child<QComboBox>(*window, "ContestTypeComboBox"), "CQ WW");
    OpenEditor(*window);
    KeyEditorPage& editor = *window->KeyEditor;
    EXPECT_EQ(editor.KeystrokeActionLabel->text(),
              "Edit the keystrokes and Morse to be sent for the CQ WW contest.");
    const struct {
        const char* key;
        const char* action;
        const char* morse;
        const char* label;
    } records[] = {
        {"F1", "Send CQ", "cq test %m", "CQ"},
        {"F2", "Send Serial Number", "5nn %z", "Report"},
        {"F9", "Unassigned", "", ""},
        {"Insert", "Send Call, Number,  Report", "%c 5nn %z", "^Ins"},
        {"Enter", "Log QSO", "", "Enter"},
        {"+", "Log QSO then Send Morse", "tu %m", "+"},
    };
    // Choosing each key in the selector must load that key's record into the action, Morse and
    // label fields, and the trace names the key of any failing check.
    for (const auto& record : records) {
        SCOPED_TRACE(record.key);
        Choose(editor.KeySelectorComboBox, record.key);
        EXPECT_EQ(editor.ActionComboBox->currentText(), record.action);
        EXPECT_EQ(editor.MorseToSendEdit->text(), record.morse);
        EXPECT_EQ(editor.KeyLabelEdit->text(), record.label);
    }
    // Texts keep room for their ending zero.
    Retype(editor.KeyLabelEdit, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    // 36 characters are typed and 31 stay, so every key after the label is full is refused.
    EXPECT_EQ(editor.KeyLabelEdit->text().size(), 31);
}

TEST_F(KeyEditorTest, TextsTakeOnlyWhatTheKeyFileCanHoldAsTheyAreTyped) {
    auto window = NewWindow();
    OpenEditor(*window);
    KeyEditorPage& editor = *window->KeyEditor;
    editor.KeyLabelEdit->selectAll();
    // Only the characters inside Latin-1 are taken, so the two characters beyond it are refused as
    // they are typed.
    TypeCharacters(editor.KeyLabelEdit, QStringLiteral("L\u00fc\u20ac\u0416"));
    EXPECT_EQ(editor.KeyLabelEdit->text(), QStringLiteral("L\u00fc"));
    // A paste keeps what fits and drops the rest.
    QApplication::clipboard()->setText(QStringLiteral("cq \u20ac\U0001d11e%m"));
    editor.MorseToSendEdit->selectAll();
    // A paste goes through the same filter, so the characters outside Latin-1 are dropped and the
    // rest keep their order.
    QTest::keySequence(editor.MorseToSendEdit, QKeySequence::Paste);
    EXPECT_EQ(editor.MorseToSendEdit->text(), "cq %m");

    ScopedNoticeCapture yes(NoticeAnswer::Yes);
    ClickTab(window->PageControl2, TKestrixMainForm::kContestPage);
    // ARRL FD is the contest chosen at start and F1 is its first key, so this is the record that
    // was just edited. After the Yes, the file on disk must match these tables byte for byte.
    const KeyAssignment& f1 = window->KeyAssignments()[kClassARRLFD][0];
    EXPECT_EQ(f1.KeyLabel.Text(), "L\xfc");
    EXPECT_EQ(f1.MorseText.Text(), "cq %m");
    EXPECT_TRUE(KeyFileBytes() == SerialiseKeyFile(window->KeyAssignments()));
}

TEST_F(KeyEditorTest, ClosingTheWindowFromTheEditorAsksToSaveItsEdits) {
    // Each case rewrites the key file with the built-in tables and makes the same F1 Morse edit.
    // It then closes the window one of two ways and answers a real question box. Enter or Yes must
    // leave the edited tables in the file, while No or Escape must leave the built-in ones.
    const KeyTables defaults = DefaultKeyTables();
    KeyTables edited = defaults;
    edited[kClassARRLFD][0].MorseText = "cq cq %m";
    const struct {
        const char* how;
        bool exitMenu;  // Files > Exit, else the frame's close button
        NextMessageBox::Answer answer;
        const KeyTables& saved;
    } cases[] = {
        {"Exit, Enter", true, NextMessageBox::Key(Qt::Key_Return), edited},
        {"Exit, No", true, NextMessageBox::Click(QMessageBox::No), defaults},
        {"close, Yes", false, NextMessageBox::Click(QMessageBox::Yes), edited},
        {"close, Escape", false, NextMessageBox::Key(Qt::Key_Escape), defaults},
    };
    {
        // Real message boxes are shown only inside this block. NextMessageBox answers the next box
        // with a key or a click and records its text and buttons.
        RealMessageBoxes real;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.how);
            std::ofstream(KeyFilePath(), std::ios::binary) << SerialiseKeyFile(defaults);
            auto window = NewWindow();
            OpenEditor(*window);
            Retype(window->KeyEditor->MorseToSendEdit, "cq cq %m");
            NextMessageBox question(c.answer);
            if (c.exitMenu)
                window->findChild<QAction*>("Exit1")->trigger();
            else
                window->close();
            ASSERT_TRUE(question.answered);
            EXPECT_EQ(question.text, "Save the updates to file ?");
            EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
            EXPECT_FALSE(window->isVisible());
            EXPECT_EQ(KeyFileBytes(), SerialiseKeyFile(c.saved));
        }
    }
    // Nothing edited: nothing to ask.
    auto window = NewWindow();
    OpenEditor(*window);
    // Choosing another key changes no record, so closing asks nothing and the fixture's own
    // capture stays empty.
    Choose(window->KeyEditor->KeySelectorComboBox, "F5");
    window->close();
    EXPECT_TRUE(notices_.notices.empty());
}

TEST_F(KeyEditorTest, LeavingSavesOnlyOnYesAndTheEditLastsAfterARestart) {
    // The first window declines the save and later accepts it. A second window started afterwards
    // must read the accepted edit back from the file.
    const std::string defaults = SerialiseKeyFile(DefaultKeyTables());
    {
        auto window = NewWindow();
        OpenEditor(*window);
        KeyEditorPage& editor = *window->KeyEditor;
        Choose(editor.KeySelectorComboBox, "F2");
        EXPECT_EQ(editor.MorseToSendEdit->text(), "%s");
        Retype(editor.MorseToSendEdit, "5nn %s");
        {
            ScopedNoticeCapture no(NoticeAnswer::No);
            ClickTab(window->PageControl2, TKestrixMainForm::kContestPage);
            ExpectSaveQuestion(no);
        }
        EXPECT_EQ(KeyFileBytes(), defaults);
        EXPECT_EQ(window->KeyAssignments(), DefaultKeyTables());

        // The next visit starts from the saved table again.
        OpenEditor(*window);
        Choose(editor.KeySelectorComboBox, "F2");
        EXPECT_EQ(editor.MorseToSendEdit->text(), "%s");
        Retype(editor.MorseToSendEdit, "5nn %s");
        Choose(editor.ActionComboBox, "Send Confirmation");
        Retype(editor.KeyLabelEdit, "Rpt");
        ScopedNoticeCapture yes(NoticeAnswer::Yes);
        // Leaving the setup page from the editor asks the same question, and after Yes the switch
        // to the run page still happens.
        ClickTab(window->PageControl1, TKestrixMainForm::kRunPage);  // leaving the setup page
        ExpectSaveQuestion(yes);
        EXPECT_EQ(window->PageControl1->currentIndex(), TKestrixMainForm::kRunPage);
    }
    KeyTables expected = DefaultKeyTables();
    KeyAssignment& f2 = expected[kClassARRLFD][1];
    f2.MorseText = "5nn %s";
    f2.Action = kActionSendConfirmation;
    f2.KeyLabel = "Rpt";
    EXPECT_EQ(KeyFileBytes(), SerialiseKeyFile(expected));

    auto window = NewWindow();
    EXPECT_EQ(window->KeyAssignments(), expected);
}

// The stored F1 text is upper case but the editor shows it lower case. Restore asks to save and
// the fixture answers No, so the editor shows the built-in texts while the file and tables keep
// the edited record.
TEST_F(KeyEditorTest, RestoreDefaultsAsksAndNoLeavesTheSavedTable) {
    KeyTables edited = DefaultKeyTables();
    edited[kClassARRLFD][0].MorseText = "CQ FD %M";
    std::ofstream(KeyFilePath(), std::ios::binary) << SerialiseKeyFile(edited);

    auto window = NewWindow();
    OpenEditor(*window);
    KeyEditorPage& editor = *window->KeyEditor;
    EXPECT_EQ(editor.MorseToSendEdit->text(), "cq fd %m");
    editor.RestoreDefaultKeystrokesButton->click();
    ExpectSaveQuestion(notices_);
    EXPECT_EQ(editor.MorseToSendEdit->text(), "cq test %m");
    EXPECT_EQ(KeyFileBytes(), SerialiseKeyFile(edited));
    EXPECT_EQ(window->KeyAssignments(), edited);
}

TEST_F(KeyEditorTest, ShortOrCorruptKeyFileStillStartsTheWindow) {
    // ARRL FD is class 3: its F1 gets an action that does not exist, and the file ends within
    // its F2. Its table and those after it are the built-in ones again.
    std::string bytes = SerialiseKeyFile(DefaultKeyTables());
    // Start of the ARRL FD table: tables are stored one after another, so its F1 record follows
    // the whole tables of the classes before it.
    const size_t f1 = kClassARRLFD * kKeyTableSize;
    bytes[f1 + KeyAssignment::kActionOffset] = 77;
    // Keeps the F1 record and the first 40 bytes of F2, so the file ends inside F2.
    bytes.resize(f1 + KeyAssignment::kSize + 40);
    std::ofstream(KeyFilePath(), std::ios::binary) << bytes;

    auto window = NewWindow();
    OpenEditor(*window);
    KeyEditorPage& editor = *window->KeyEditor;
    // The damaged table falls back to the built-in one, which shows in F1 here and in F3 below.
    EXPECT_EQ(editor.ActionComboBox->currentText(), "Send CQ");
    EXPECT_EQ(editor.MorseToSendEdit->text(), "cq test %m");
    Choose(editor.KeySelectorComboBox, "F3");
    EXPECT_EQ(editor.ActionComboBox->currentText(), "Send Confirmation");
    // Exactly one notice is raised at start, and it names every contest whose table was replaced.
    ASSERT_EQ(notices_.notices.size(), 1u);
    EXPECT_TRUE(notices_.notices[0].text.starts_with(
        "The key assignments of ARRL FD, ARRL Sweepstakes, CWOps CWT, EU VHF Field Day, NAQCC "
        "Sprint, NAQP and SKCC Sprint in\n"))
        << notices_.notices[0].text;
}

TEST_F(KeyEditorTest, KeyFileThatCannotBeWrittenIsReportedAndTheKeysStillWork) {
    // A plain file where the personal folder should be makes the key file impossible to write.
    std::filesystem::remove_all(personal_);
    std::ofstream(personal_) << "not a folder";
    auto window = NewWindow();
    ASSERT_EQ(notices_.notices.size(), 1u);
    EXPECT_NE(notices_.notices[0].text.find("Cannot write the key assignments"), std::string::npos);
    EXPECT_EQ(window->KeyAssignments(), DefaultKeyTables());

    OpenEditor(*window);
    Retype(window->KeyEditor->MorseToSendEdit, "cq cq %m");
    ScopedNoticeCapture yes(NoticeAnswer::Yes);
    ClickTab(window->PageControl2, TKestrixMainForm::kContestPage);
    // The save after Yes fails and is reported under the editor's caption. The edit still stays in
    // the in-memory table, so the keys use it for this run.
    ASSERT_EQ(yes.notices.size(), 2u);  // the question, then the failure
    EXPECT_EQ(yes.notices[1].caption, "Keystroke Editor");
    EXPECT_EQ(window->KeyAssignments()[kClassARRLFD][0].MorseText.Text(), "cq cq %m");
    std::filesystem::remove(personal_);
}

}  // namespace
}  // namespace kestrix::testing

/*
 * Drives the callsign and numbers drill pages through the main window, with a fixed seed for the
 * shared random state. A page is entered with ClickTab, and each item plays to its end through
 * HearItem before an answer is typed. The answers, list lines, score line and CWSender2's speed
 * are then checked. The tests cover the speed adapting to right and wrong answers, the end of a
 * one-callsign list, cut numbers, and leaving a page stopping its drill.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "message_boxes.h"
#include "support/temp_folder.h"
#include "trainer/callsign_drill.h"
#include "trainer/numbers_drill.h"
#include "window_fixture.h"

namespace kestrix::testing {
namespace {

// The drill pages as the operator uses them: choose the page, listen, type, press Enter.
class DrillPagesTest : public WindowTest {
protected:
    DrillPagesTest() {
        window_ = NewWindow();
        // A fixed seed makes each run of a test draw the same sequence of items.
        RandomNumber::Seed(2024);
        window_->activateWindow();
        // The window must be active for typed keys to reach the fields and for the hasFocus checks
        // to hold.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    void HearItem() {
        ASSERT_TRUE(
            PlayUntil(*window_, [this] { return window_->DrillPlayer().Finished(); }, 60));
    }
    // Types the text as keys into the field and presses Enter.
    static void Answer(QLineEdit* edit, const QString& text) {
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QStringList Lines(const char* memo) const {
        // SkipEmptyParts makes an empty memo give an empty list rather than one empty line.
        return Child<QPlainTextEdit>(*window_, memo)->toPlainText().split('\n', Qt::SkipEmptyParts);
    }
    QString ScoreLine() const { return Child<QLabel>(*window_, "Label6")->text(); }
    TCWSender& Voice() { return window_->Senders().CWSender2(); }

    std::unique_ptr<TKestrixMainForm> window_;
};

TEST_F(DrillPagesTest, CallsignDrillPlaysChecksListsAndAdaptsUntilThePageIsLeft) {
    auto* edit = Child<QLineEdit>(*window_, "CallsignEdit2");
    // The stale score line and field text are set first, so the test can see that entering the
    // page clears them.
    window_->SetScoreLine("12/20 (60%), Score: 10, 60/Hr");
    edit->setText("OLD");
    ClickTab(window_->PageControl1, TKestrixMainForm::kCallsignPage);
    CallsignDrillSession& drill = window_->CallsignSession();
    ASSERT_TRUE(drill.Running());
    const std::string first = drill.Expected();
    EXPECT_EQ(Voice().TextToSend(), first);
    // The drill starts at the initial speed: the default item 6 gives 12 + 2 * 6 = 24 WPM.
    EXPECT_EQ(Voice().Speed, 24);
    EXPECT_EQ(ScoreLine(), "");
    EXPECT_EQ(edit->text(), "");
    EXPECT_TRUE(edit->hasFocus());

    // Enter while the callsign is still playing is no answer.
    Answer(edit, "X");
    EXPECT_TRUE(Lines("CallsignMemo").isEmpty());
    edit->clear();

    HearItem();
    Answer(edit, "w1aw");  // typed in lower case, shown and checked in upper case
    EXPECT_EQ(edit->text(), "");
    ASSERT_EQ(Lines("CallsignMemo").size(), 1);
    // A wrong answer is starred, with the expected callsign in brackets, and the speed drops from
    // 24 to 23.
    EXPECT_EQ(Lines("CallsignMemo")[0], QString::asprintf("  1*\tW1AW             \t%-16s \t24 WPM",
                                                          ("(" + first + ")").c_str()));
    EXPECT_EQ(ScoreLine(), "0/1 (0%)");
    EXPECT_EQ(Voice().Speed, 23);

    HearItem();
    const std::string second = drill.Expected();
    Answer(edit, QString::fromStdString(second).toLower());
    // A right answer gets no star and an empty expected column. The score becomes 1/2 and the
    // speed rises back to 24.
    EXPECT_EQ(Lines("CallsignMemo")[1],
              QString::asprintf("  2\t%-16s \t%-16s \t23 WPM", second.c_str(), ""));
    EXPECT_EQ(ScoreLine(), "1/2 (50%)");
    EXPECT_EQ(Voice().Speed, 24);
    EXPECT_TRUE(edit->hasFocus());

    ClickTab(window_->PageControl1, TKestrixMainForm::kSetupPage);
    EXPECT_FALSE(drill.Running());
    // Leaving the page stops the drill and clears the voice's text.
    EXPECT_EQ(Voice().TextToSend(), "");         // cut off
    EXPECT_EQ(Lines("CallsignMemo").size(), 2);  // the list stays until the drill starts again
    EXPECT_TRUE(notices_.notices.empty());
}

TEST_F(DrillPagesTest, TheScoreLineCountsTheLastCallsignBeforeTheBoxSaysAllWereCopied) {
    const TempFolder data("kestrix-drill-data-");
    // A list holding one callsign makes the first right answer the last one.
    data.Write("Test.txt", "K1ABC\n");
    window_.reset();
    window_ = NewWindow([&data](MainFormEnvironment& e) { e.commonFolder = data.Path(); });
    ClickTab(window_->PageControl1, TKestrixMainForm::kCallsignPage);
    HearItem();

    RealMessageBoxes real;
    // The box is answered with Return. Reading the score line just before that answer shows the
    // score was counted before the box appeared.
    NextMessageBox notice(NextMessageBox::Key(Qt::Key_Return));
    QString scoreWhileShown;
    notice.before = [&] { scoreWhileShown = ScoreLine(); };
    Answer(Child<QLineEdit>(*window_, "CallsignEdit2"), "K1ABC");
    ASSERT_TRUE(notice.answered);
    EXPECT_TRUE(notice.text.startsWith("You have copied every callsign"))
        << notice.text.toStdString();
    EXPECT_EQ(scoreWhileShown, "1/1 (100%)");
    EXPECT_EQ(ScoreLine(), "1/1 (100%)");
    // The drill keeps running after the box is dismissed.
    EXPECT_TRUE(window_->CallsignSession().Running());
}

TEST_F(DrillPagesTest, NumbersDrillPlaysCutNumbersAndClearsTheCallsignList) {
    ClickTab(window_->PageControl1, TKestrixMainForm::kCallsignPage);
    HearItem();
    // One line is put in the callsign list so the test can see the numbers page clear it.
    Answer(Child<QLineEdit>(*window_, "CallsignEdit2"), "W1AW");
    ASSERT_EQ(Lines("CallsignMemo").size(), 1);

    ClickTab(window_->PageControl1, TKestrixMainForm::kSetupPage);
    ClickTab(window_->PageControl2, TKestrixMainForm::kIncomingSignalsPage);
    // "14 WPM" sets the start speed of the numbers drill.
    Choose(Child<QComboBox>(*window_, "InitialSpeedComboBox"), "14 WPM");
    RadioButton(*window_, "On")->click();  // cut numbers
    ClickTab(window_->PageControl1, TKestrixMainForm::kNumbersPage);
    EXPECT_TRUE(Lines("CallsignMemo").isEmpty());
    EXPECT_EQ(ScoreLine(), "");
    EXPECT_EQ(window_->Station().QsoCounter, 1);

    auto* edit = Child<QLineEdit>(*window_, "NumbersEdit");
    NumbersDrillSession& drill = window_->NumbersSession();
    for (int i = 0; i < 4; ++i) {
        const std::string digits = drill.Expected();
        // With cut numbers on, the sent text never contains 0, 1 or 9.
        EXPECT_EQ(Voice().TextToSend().find_first_of("019"), std::string::npos)
            << Voice().TextToSend();
        // From the second item on, the sent text is one character longer than the expected digits.
        EXPECT_EQ(Voice().TextToSend().size(), digits.size() + (i > 0));
        HearItem();
        // The second answer is wrong, so its line is starred and the speed falls from 14 to 13.
        Answer(edit, i == 1 ? "999" : QString::fromStdString(digits));
    }
    const QStringList lines = Lines("NumbersMemo");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith("  2*\t999 \t(")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(") \t14 WPM"));
    // The third line has no star and an empty expected column, and was played at 13 WPM.
    EXPECT_TRUE(lines[2].endsWith(" \t \t13 WPM")) << lines[2].toStdString();
    EXPECT_EQ(ScoreLine(), "3/4 (75%)");
    EXPECT_EQ(Voice().Speed, 14);  // back at the start, not above it

    // Leaving for the run page stops the drill (and the run's start empties the drills' lists):
    // Enter there is nobody's answer.
    ClickTab(window_->PageControl1, TKestrixMainForm::kRunPage);
    // Entering the run page empties the drill's list.
    EXPECT_TRUE(Lines("NumbersMemo").isEmpty());
    Play(*window_, 5);
    // Enter in the numbers field adds no line once the drill has stopped.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(Lines("NumbersMemo").isEmpty());
}

}  // namespace
}  // namespace kestrix::testing

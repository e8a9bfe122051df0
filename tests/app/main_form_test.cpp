/*
 * Checks the main window as a whole. It covers the defaults and list contents of a first start,
 * settings kept across a close and a restart and written through a real settings file, and the
 * controls and ear routing that follow the contest and second-radio choices. It also covers the
 * station parameter page, the Latin-1 limit on typed text, the visual styles and the clamping of
 * stored values. Each test builds windows from the WindowTest fixture and then reads its settings
 * store and notice capture.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <fstream>
#include <vector>

#include "app/contest_page.h"
#include "app/my_station_page.h"
#include "app/qt_settings_store.h"
#include "app/visual_styles.h"
#include "message_boxes.h"
#include "sim/arrl_tables.h"
#include "trainer/key_file.h"
#include "window_fixture.h"

namespace kestrix::testing {
namespace {

namespace fs = std::filesystem;

// The check boxes that a first start must leave unticked.
const char* const kCheckBoxes[] = {
    "OnlyEUCallsCheckBox", "LeagueTableCheckBox", "EnableSO2RCheckBox", "SO2RSpeakerCheckBox",
    "ESMCheckBox",         "ESMJumpCheckBox",     "EffectsCheckBox",    "VariableStrengthCheckBox",
    "QRMCheckBox",         "DQRMCheckBox",
};

bool IsFieldDayClass(const std::string& text) {
    return std::find(kFDClasses.begin(), kFDClasses.end(), text) != kFDClasses.end();
}

// Looks up the row of sections for the call-area digit; an empty text never counts as a section.
bool IsSectionOfCallArea(const std::string& text, int digit) {
    const auto& row = kARRLSections[static_cast<size_t>(digit)];
    return !text.empty() && std::find(row.begin(), row.end(), text) != row.end();
}

using MainFormTest = WindowTest;

TEST_F(MainFormTest, FirstStartShowsEveryDefaultAndTheListsAsGiven) {
    // A leftover debug file must be gone once the window has started.
    std::ofstream(sharedData_ / "debug.txt") << "old";
    auto window = NewWindow();
    EXPECT_FALSE(std::filesystem::exists(sharedData_ / "debug.txt"));
    struct List {
        const char* name;
        int count;
        const char* first;
        const char* last;
        const char* chosen;
    };
    // For each list: its item count, first and last items, and the item chosen at a first start.
    const List lists[] = {
        {"ContestTypeComboBox", 10, "ARRL FD", "WPX", "ARRL FD"},
        {"DurationComboBox", 30, " 1 Minutes", "30 Minutes", " 5 Minutes"},
        {"WorkingSpeedComboBox", 25, "12 WPM", "60 WPM", "24 WPM"},
        {"InitialSpeedComboBox", 25, "12 WPM", "60 WPM", "24 WPM"},
        {"MaxSpeedComboBox", 11, "0 WPM", "+/- 10 WPM", "+/- 8 WPM"},
        {"StationsComboBox", 8, "1", "8", "5"},
        {"PitchComboBox", 20, "350", "1300", "650"},
        {"SO2RPitchComboBox", 20, "350", "1300", "650"},
        {"BandwidthComboBox", 8, "100", "500", "250"},
        {"RxNoiseLevelComboBox", 10, "Off", "9", "4"},
        {"SO2RNoiseLevelComboBox", 10, "Off", "9", "4"},
        {"StyleComboBox", 8, "Amethyst Dusk", "Windows", "Ruby Graphite"},
        {"KeySelectorComboBox", 15, "F1", "+", "F1"},
        {"ActionComboBox", 12, "Unassigned", "Progress Logging of QSO", "Unassigned"},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.name);
        auto* box = Child<QComboBox>(*window, list.name);
        EXPECT_FALSE(box->isEditable());
        ASSERT_EQ(box->count(), list.count);
        EXPECT_EQ(box->itemText(0), list.first);
        EXPECT_EQ(box->itemText(list.count - 1), list.last);
        EXPECT_EQ(box->currentText(), list.chosen);
    }
    auto* contests = Child<QComboBox>(*window, "ContestTypeComboBox");
    const char* const names[] = {
        "ARRL FD", "ARRL Sweepstakes", "CQ WW", "CWOps CWT",   "EU VHF Field Day",
        "IOTA",    "NAQCC Sprint",     "NAQP",  "SKCC Sprint", "WPX"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(contests->itemText(i), names[i]);
    EXPECT_EQ(contests->maxVisibleItems(), 12);

    for (const char* name : kCheckBoxes)
        EXPECT_EQ(Child<QCheckBox>(*window, name)->checkState(), Qt::Unchecked) << name;
    EXPECT_TRUE(RadioButton(*window, "Off")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(*window, "MyCallsignEdit")->text(), "DQ9XJW");
    EXPECT_EQ(Child<QLineEdit>(*window, "CurrentScoreEdit")->text(), "0");
    EXPECT_TRUE(Child<QLineEdit>(*window, "CurrentScoreEdit")->isReadOnly());
    EXPECT_EQ(window->Station().ExchangeParameters[10], "JN49JJ");
    EXPECT_EQ(window->Station().QsoCounter, 1);
    // No best score is stored yet for any of the ten contests.
    EXPECT_EQ(window->CurrentSetup().BestScores, (std::array<int, 10>{}));

    EXPECT_EQ(window->windowTitle(), "Q9XJW Kestrix");
    EXPECT_EQ(window->width(), TKestrixMainForm::kStartWidth);
    EXPECT_EQ(window->minimumSize(), QSize(862, 584));
    EXPECT_EQ(window->PageControl1->currentIndex(), TKestrixMainForm::kSetupPage);
    EXPECT_EQ(window->PageControl2->currentIndex(), TKestrixMainForm::kContestPage);
    const char* const pages[] = {"Configure Contest", "Run Contest", "Run Just Callsigns",
                                 "Run Just Numbers"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(window->PageControl1->tabText(i), pages[i]);
    for (const char* name : {"SetupTabSheet", "RunTabSheet", "CallsignTabSheet", "NumbersTabSheet"})
        EXPECT_NE(window->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(window->PageControl2->tabText(TKestrixMainForm::kKeystrokePage), "F Key assignments");
    // A first start writes the key file with the built-in tables and raises no notice.
    EXPECT_EQ(KeyFileBytes(), SerialiseKeyFile(DefaultKeyTables()));
    EXPECT_TRUE(notices_.notices.empty());
}

TEST_F(MainFormTest, CloseThenRestartKeepsEverySetting) {
    {
        auto window = NewWindow();
        Choose(Child<QComboBox>(*window, "ContestTypeComboBox"), "CQ WW");
        Choose(Child<QComboBox>(*window, "DurationComboBox"), "10 Minutes");
        Choose(Child<QComboBox>(*window, "PitchComboBox"), "900");
        Choose(Child<QComboBox>(*window, "StationsComboBox"), "7");
        Choose(Child<QComboBox>(*window, "MaxSpeedComboBox"), "+/- 3 WPM");
        Choose(Child<QComboBox>(*window, "StyleComboBox"), "Glacier");
        for (const char* name : {"EnableSO2RCheckBox", "ESMCheckBox", "QRMCheckBox"})
            Child<QCheckBox>(*window, name)->click();
        RadioButton(*window, "Random")->click();
        Child<QLineEdit>(*window, "MyCallsignEdit")->setText("K1ABC");
        window->close();
    }
    // List choices are stored as indices. CQ WW is item 2 of the contest list, and 10 Minutes is 9
    // because the list starts at 1. Pitch 900 is 11 since the pitches go from 350 in steps of 50
    // (350 + 11 * 50), and 7 stations is 6 because that list starts at 1.
    const std::pair<const char*, const char*> stored[] = {
        {"Style", "2"},     {"Duration", "9"},     {"Pitch", "11"},       {"Contestants", "6"},
        {"Max Speed", "3"}, {"Visual Style", "2"}, {"SO2R Enabled", "1"}, {"ESM", "1"},
        {"QRM", "1"},       {"Numbers", "2"},      {"Callsign", "K1ABC"}, {"DQRM", "0"},
        {"QRA", "JN49JJ"},  {"Score 10", "0"},
    };
    for (const auto& [name, value] : stored)
        EXPECT_EQ(store_.ReadString("Setup", name, "(none)"), value) << name;
    // The window geometry is saved as well.
    EXPECT_TRUE(store_.Read("FormState", "Geometry").has_value());

    SetupValues expected;
    expected.Style = 2;
    expected.Duration = 9;
    expected.Pitch = 11;
    expected.Contestants = 6;
    expected.MaxSpeed = 3;
    expected.VisualStyle = 2;
    expected.SO2REnabled = expected.ESM = expected.QRM = 1;
    expected.Numbers = 2;
    expected.Callsign = "K1ABC";
    auto window = NewWindow();
    // A restart reads every one of those values back unchanged.
    EXPECT_EQ(window->CurrentSetup(), expected);
    EXPECT_EQ(Child<QComboBox>(*window, "ContestTypeComboBox")->currentText(), "CQ WW");
}

// The settings file as the program keeps it: a real QSettings file that may not be writable.
TEST_F(MainFormTest, SettingsThatCannotBeWrittenAreReportedOnClose) {
    const TempFolder folder("kestrix-settings-");
    folder.Write("Kestrix", "a file where the settings' folder should be");
    const std::string readOnly = folder.Write("ReadOnly.conf", "");
    // The file is made read-only. If the test still appends to it, as root can, the read-only case
    // is expected to write.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
    // Permissions do not hold for every user (root writes anyway): that case then tests nothing.
    const bool permissionsHold = !std::ofstream(readOnly, std::ios::app);
    const struct {
        const char* how;
        std::string file;
        bool writable;
    } cases[] = {
        {"its folder is a file", folder / "Kestrix/Kestrix.conf", false},
        {"read-only", readOnly, !permissionsHold},
        {"writable", folder / "Kestrix.conf", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QtSettingsStore store(QString::fromStdString(c.file));
        // The window uses a real settings file at the path of each case instead of the fixture's
        // store.
        auto window = NewWindow([&store](MainFormEnvironment& e) { e.settings = &store; });
        Choose(Child<QComboBox>(*window, "PitchComboBox"), "900");
        RealMessageBoxes real;
        NextMessageBox notice(NextMessageBox::Key(Qt::Key_Return));
        window->close();
        EXPECT_FALSE(window->isVisible());
        // Only a failed write raises the notice, which names the file and is answered with Return;
        // the close goes on either way.
        EXPECT_EQ(notice.answered, !c.writable);
        if (!c.writable)
            EXPECT_EQ(notice.text.toStdString(), "Cannot write the settings to\n" + c.file +
                                                     "\n\nThe settings of this session are not "
                                                     "saved.");
        else
            EXPECT_EQ(QtSettingsStore(QString::fromStdString(c.file)).Read("Setup", "Pitch"), "11");
    }
}

TEST_F(MainFormTest, ContestChoiceShowsTheSecondRadioOrTheEUFilterAndTheScoreToBeat) {
    // "Score 10" belongs to WPX, the tenth contest, and the stored SO2R flag starts with the
    // second radio on.
    store_.Write("Setup", "Score 10", "321");
    store_.Write("Setup", "SO2R Enabled", "1");
    auto window = NewWindow();
    auto* contests = Child<QComboBox>(*window, "ContestTypeComboBox");
    auto* so2r = Child<QGroupBox>(*window, "SO2RGroupBox");
    auto* euOnly = Child<QCheckBox>(*window, "OnlyEUCallsCheckBox");
    EXPECT_FALSE(so2r->isHidden());
    EXPECT_TRUE(euOnly->isHidden());
    // With ARRL FD chosen the second radio is shown and used.
    EXPECT_EQ(window->Senders().Routing(), EarRoutingFor(true, true, false));

    // This contest hides the second radio and routes as if it were off, though the stored flag is
    // unchanged; the EU-only filter shows instead.
    Choose(contests, "EU VHF Field Day");
    EXPECT_TRUE(so2r->isHidden());
    EXPECT_FALSE(euOnly->isHidden());
    EXPECT_EQ(window->Senders().Routing(), EarRoutingFor(false, true, false));

    Choose(contests, "WPX");
    EXPECT_FALSE(so2r->isHidden());
    EXPECT_TRUE(euOnly->isHidden());
    EXPECT_EQ(Child<QLineEdit>(*window, "CurrentScoreEdit")->text(), "321");
}

TEST_F(MainFormTest, LeavingConfigureContestWithAnEmptyCallsignIsRefused) {
    auto window = NewWindow();
    auto* callsign = Child<QLineEdit>(*window, "MyCallsignEdit");
    callsign->clear();
    // An empty callsign keeps the window on the setup page.
    ClickTab(window->PageControl1, TKestrixMainForm::kRunPage);
    EXPECT_EQ(window->PageControl1->currentIndex(), TKestrixMainForm::kSetupPage);

    QTest::keyClicks(callsign, "k1abc");
    // Typed letters are turned to upper case.
    EXPECT_EQ(callsign->text(), "K1ABC");
    ClickTab(window->PageControl1, TKestrixMainForm::kRunPage);
    EXPECT_EQ(window->PageControl1->currentIndex(), TKestrixMainForm::kRunPage);
}

TEST_F(MainFormTest, EarRoutingFollowsTheSecondRadioBoxesAtOnce) {
    auto window = NewWindow();
    auto* enable = Child<QCheckBox>(*window, "EnableSO2RCheckBox");
    auto* leftEar = Child<QCheckBox>(*window, "SO2RSpeakerCheckBox");
    // Each click is checked against the resulting routing of the main and second-radio senders.
    // Enabling sends the main radio to the left ear and the second radio to the right. Each
    // left-ear click swaps the two, and disabling gives the main radio both ears and the second
    // radio none.
    const struct {
        QCheckBox* click;
        EarRouting expected;
    } steps[] = {
        {enable, {{true, false}, {false, true}}},  {leftEar, {{false, true}, {true, false}}},
        {leftEar, {{true, false}, {false, true}}}, {leftEar, {{false, true}, {true, false}}},
        {enable, {{true, true}, {false, false}}},
    };
    SenderSet& senders = window->Senders();
    for (const auto& step : steps) {
        step.click->click();
        EXPECT_EQ(senders.Routing(), step.expected);
        EXPECT_EQ(senders.Voice(7).EnableLeft, step.expected.main.left);
        EXPECT_EQ(senders.Helper1().EnableRight, step.expected.main.right);
        EXPECT_EQ(senders.SO2RSender().EnableLeft, step.expected.so2r.left);
        EXPECT_EQ(senders.SO2RSender().EnableRight, step.expected.so2r.right);
    }
}

TEST_F(MainFormTest, MyStationPageShowsTheContestsParameterEditsAndSavesFieldDayValues) {
    auto window = NewWindow();
    MyStationPage& page = *window->MyStation;
    // A parameter whose label or edit is hidden reads as "-".
    const auto captions = [&page] {
        std::vector<std::string> shown;
        for (size_t i = 0; i < 3; ++i)
            shown.push_back(page.ParamLabels[i]->isHidden() || page.ParamEdits[i]->isHidden()
                                ? "-"
                                : page.ParamLabels[i]->text().toStdString());
        return shown;
    };
    auto* callsign = Child<QLineEdit>(*window, "MyCallsignEdit");
    // This callsign is in call area 6, which decides the section drawn below.
    callsign->setText("W6XYZ");
    ClickTab(window->PageControl2, TKestrixMainForm::kMyStationPage);
    ASSERT_NE(window->OwnStation(), nullptr);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Classification", "Section", "-"}));
    // Nothing stored: a class and a section of the callsign's call area are drawn.
    const std::string section = page.ParamEdits[1]->text().toStdString();
    EXPECT_TRUE(IsFieldDayClass(page.ParamEdits[0]->text().toStdString()));
    EXPECT_TRUE(IsSectionOfCallArea(section, 6)) << section;
    EXPECT_FALSE(store_.Read("Contests/ARRL_FD", "Class").has_value());

    page.ParamEdits[0]->clear();
    QTest::keyClicks(page.ParamEdits[0], "3A");
    EXPECT_EQ(store_.ReadString("Contests/ARRL_FD", "Class", ""), "3A");
    // Typing the class stores it together with a report built from the class and the drawn
    // section.
    EXPECT_EQ(store_.ReadString("Contests/ARRL_FD", "Report", ""), "3A " + section);

    // A new callsign loads the station again: the stored class stays.
    callsign->setText("K1ABC");
    // Changing the callsign reloads the station, and the stored class survives the reload.
    EXPECT_EQ(page.ParamEdits[0]->text(), "3A");

    ClickTab(window->PageControl2, TKestrixMainForm::kContestPage);
    Choose(Child<QComboBox>(*window, "ContestTypeComboBox"), "CQ WW");
    ClickTab(window->PageControl2, TKestrixMainForm::kMyStationPage);
    // CQ WW uses none of the three parameters.
    EXPECT_EQ(captions(), (std::vector<std::string>{"-", "-", "-"}));

    ClickTab(window->PageControl2, TKestrixMainForm::kContestPage);
    Choose(Child<QComboBox>(*window, "ContestTypeComboBox"), "ARRL Sweepstakes");
    ClickTab(window->PageControl2, TKestrixMainForm::kMyStationPage);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Precedence", "Check", "Section"}));
    // Focus puts the caret behind the text instead of selecting it.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    page.ParamEdits[2]->setText("ENY");
    page.ParamEdits[2]->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Focus by Tab leaves no selection, and the caret sits after the last character.
    EXPECT_FALSE(page.ParamEdits[2]->hasSelectedText());
    EXPECT_EQ(page.ParamEdits[2]->cursorPosition(), page.ParamEdits[2]->text().size());

    page.ParamEdits[1]->clear();
    // The check parameter takes only integers, so this text raises a notice.
    QTest::keyClicks(page.ParamEdits[1], "7X");
    ASSERT_FALSE(notices_.notices.empty());
    EXPECT_EQ(notices_.notices.back().text, "'7X' is not a valid integer value");
}

// Texts are stored 8-bit: what Latin-1 cannot hold is not taken, so nothing changes on the way.
TEST_F(MainFormTest, TextFieldsTakeOnlyWhatTheStoreCanHold) {
    auto window = NewWindow();
    const QString typed = QStringLiteral("l\u00fc\u00ff\u20ac\u0416");
    auto* callsign = Child<QLineEdit>(*window, "MyCallsignEdit");
    callsign->clear();
    TypeCharacters(callsign, typed);
    EXPECT_EQ(callsign->text(), QStringLiteral("L\u00dc"));  // no upper-case y-diaeresis either
    auto* param = Child<QLineEdit>(*window, "MyFirstParamEdit");
    param->clear();
    TypeCharacters(param, typed);
    // Without the upper-case step, all three Latin-1 characters are kept and only the two beyond
    // Latin-1 are refused.
    EXPECT_EQ(param->text(), QStringLiteral("l\u00fc\u00ff"));

    // The league user field of the web settings dialog follows the same rule.
    window->Contest->WebSettingsButton->click();
    auto* user = Child<QLineEdit>(*window, "LeagueUserEdit");
    TypeCharacters(user, typed);
    EXPECT_EQ(user->text(), QStringLiteral("l\u00fc\u00ff"));
}

TEST_F(MainFormTest, StyleListIsSortedWithRubyGraphiteFourthAndSwitchesLive) {
    const QStringList names = visual_styles::Names();
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(names.indexOf("Ruby Graphite"), 4);

    auto window = NewWindow();
    auto* styles = Child<QComboBox>(*window, "StyleComboBox");
    QSet<QRgb> windowColours;
    for (const QString& name : names) {
        Choose(styles, name);
        EXPECT_EQ(visual_styles::Current(), name);
        // The window colour is combined with the widget style's name, so two looks that share a
        // colour but differ in style still count as different.
        windowColours.insert(window->palette().color(QPalette::Window).rgb() ^
                             qHash(QApplication::style()->name()));
    }
    EXPECT_EQ(windowColours.size(), names.size());  // every look its own
    // An unknown name is refused.
    EXPECT_FALSE(visual_styles::Apply("No Such Look"));

    // Activation puts the chosen look back.
    Choose(styles, "Ruby Graphite");
    // A different look is applied behind the window's back, and activating the window restores the
    // chosen one.
    visual_styles::Apply("Windows");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(visual_styles::Current(), "Ruby Graphite");
}

TEST_F(MainFormTest, StoredValuesOutOfTheirListsAreClamped) {
    // Each value is outside its list or range.
    store_.Write("Setup", "Pitch", "77");
    store_.Write("Setup", "Visual Style", "-4");
    store_.Write("Setup", "Effects", "2");
    auto window = NewWindow();
    // A pitch index past the end falls to the last item, and a negative style index falls to the
    // first.
    EXPECT_EQ(Child<QComboBox>(*window, "PitchComboBox")->currentText(), "1300");
    EXPECT_EQ(Child<QComboBox>(*window, "StyleComboBox")->currentText(), "Amethyst Dusk");
    auto* effects = Child<QCheckBox>(*window, "EffectsCheckBox");
    // A stored 2 shows the box as partly checked.
    EXPECT_EQ(effects->checkState(), Qt::PartiallyChecked);
    effects->click();  // a greyed box turns checked, then toggles as any other
    EXPECT_EQ(effects->checkState(), Qt::Checked);
    effects->click();
    effects->click();
    // After the first click the box cycles between checked and unchecked and never returns to
    // partly checked.
    EXPECT_EQ(effects->checkState(), Qt::Checked);
}

}  // namespace
}  // namespace kestrix::testing

/*
 * Checks the league-table submission from the run page against a local HTTP server. It covers when
 * the update offer appears, what request a click sends and how the answer is judged, plus the
 * consent question, password handling with and without a keyring, redirections and the web
 * settings dialog. The fixture turns the option on, points the server setting at the local server
 * and swaps in a fake keyring and a short timeout. ClickUpdate waits for the button to be enabled
 * again, which marks the end of a request, and ExpectNotInTheStore scans all stored settings for a
 * password.
 */
#include "app/league_table.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>

#include "app/http_get.h"
#include "app/run_page.h"
#include "app/web_settings_dialog.h"
#include "desktop_fakes.h"
#include "local_http_server.h"
#include "message_boxes.h"
#include "window_fixture.h"

namespace kestrix::testing {
namespace {

using namespace std::chrono_literals;

// kOffer is the button text while a better score waits to be sent, and kFailed is the notice for
// any failed request.
constexpr const char* kOffer = "New highest score - update the League Table ?";
constexpr const char* kFailed = "Update failed, please check your Internet connection";
// 3|abc|40|2|215, bit-reversed.
constexpr const char* kRecordPath = "/status.php?Update=cc3e8646c63e2c0c3e4c3e4c8cac00";

class LeagueTableTest : public WindowTest {
protected:
    LeagueTableTest() {
        store_.Write("Setup", "League Table", "1");
        SetWeb("League Table Server", server_.Url());
        SetWeb("League Table Name", "a|bc");
    }

    void SetWeb(const char* name, const QString& value) {
        store_.Write("Web", name, value.toStdString());
    }

    // A 300 ms timeout makes a silent server fail quickly, and the fake keyring stands in for the
    // system one.
    std::unique_ptr<TKestrixMainForm> NewLeagueWindow() {
        auto window = NewWindow();
        window->League->SetPasswordStore(&keyring_);
        window->League->Http().SetTimeout(300ms);
        button_ = window->Run->LeagueTableUpdateButton;
        return window;
    }

    // Clicks the update button and waits until the request is over.
    void ClickUpdate() {
        button_->click();
        // The button stays disabled while a request runs, so its re-enabling marks the end. The 5
        // s limit keeps a hung request from stalling the test.
        ASSERT_TRUE(QTest::qWaitFor([this] { return button_->isEnabled(); }, 5000));
    }

    // A password is kept in the keyring or for the run only, never in the settings store.
    void ExpectNotInTheStore(const std::string& secret) const {
        for (const auto& [key, value] : store_.Values())
            EXPECT_EQ(value.find(secret), std::string::npos) << key;
    }

    LocalHttpServer server_;
    FakeKeyring keyring_;
    // Its urls list is read after a View click to see which page the window asked to open.
    OpenedUrls opened_;
    QPushButton* button_ = nullptr;
};

TEST_F(LeagueTableTest, SuccessRaisesTheBestScoreAndTurnsTheOfferIntoTheView) {
    SetWeb("League Table User", "kestrix");
    SetWeb("League Table Page", "https://league.example.org/table");
    keyring_.stored = "s3cret";
    server_.respond = [](const LocalHttpServer::Request&) {
        return LocalHttpServer::Answer("<html>\r\n<p>Score stored: >Success< thank you</p>\r\n");
    };
    {
        auto window = NewLeagueWindow();
        EXPECT_TRUE(button_->isHidden());
        // Slot 3 with 215 beats a stored best of 0, so the hidden button appears with the offer
        // text.
        window->League->OfferUpdate(3, 215, 40, 2);
        EXPECT_FALSE(button_->isHidden());
        EXPECT_EQ(button_->text().toStdString(), kOffer);

        ClickUpdate();
        ASSERT_EQ(server_.requests.size(), 1u);
        const LocalHttpServer::Request& request = server_.requests[0];
        EXPECT_EQ(request.target, kRecordPath);
        // The Basic credentials come from the configured user and the keyring password, and the
        // user agent and accept headers are fixed values.
        EXPECT_EQ(request.headers["authorization"],
                  "Basic " + QByteArray("kestrix:s3cret").toBase64());
        EXPECT_EQ(request.headers["user-agent"], "Mozilla/3.0 (compatible)");
        EXPECT_EQ(request.headers["accept"],
                  "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*");
        ASSERT_EQ(notices_.notices.size(), 1u);
        EXPECT_EQ(notices_.notices[0].text, "Your score has been successfully updated");
        EXPECT_EQ(notices_.notices[0].caption, "Update League Table");
        // Slots count from 1, so slot 3 is BestScores[2] and is saved on close as "Score 3".
        EXPECT_EQ(window->CurrentSetup().BestScores[2], 215);
        EXPECT_EQ(button_->text().toStdString(), "View League Table ?");

        // The offer is made again every second after the run: the score no longer beats the
        // best, so the button stays as it is, and a click opens the table, sending nothing.
        window->League->OfferUpdate(3, 215, 40, 2);
        EXPECT_EQ(button_->text().toStdString(), "View League Table ?");
        button_->click();
        // Only the configured page is opened, and the server still holds just the one request.
        EXPECT_EQ(opened_.urls, QList<QUrl>{QUrl("https://league.example.org/table")});
        EXPECT_EQ(server_.requests.size(), 1u);

        Choose(Child<QComboBox>(*window, "ContestTypeComboBox"), "CQ WW");  // slot 3
        EXPECT_EQ(Child<QLineEdit>(*window, "CurrentScoreEdit")->text(), "215");
        window->close();
    }
    EXPECT_EQ(store_.ReadString("Setup", "Score 3", ""), "215");
    ExpectNotInTheStore("s3cret");
}

TEST_F(LeagueTableTest, AnAnswerWithoutTheMarkerOrAFailedRequestChangesNothing) {
    // The answer is judged by the bracketed marker. A normal answer without it changes nothing
    // silently, while an error status, an oversized body, a refused connection or a timeout show
    // the failure notice. In every case the best score stays 0 and the offer remains.
    const struct {
        const char* name;
        QString server;
        LocalHttpServer::Respond respond;
        bool failureShown;
    } cases[] = {
        {"word without brackets", server_.Url(),
         [](auto&) { return LocalHttpServer::Answer("<p>Update Success</p>\r\nSuccess\r\n"); },
         false},
        {"empty answer", server_.Url(), [](auto&) { return LocalHttpServer::Answer({}); }, false},
        {"server error", server_.Url(),
         [](auto&) { return LocalHttpServer::Answer(">Success<", 500); }, true},
        {"answer too long", server_.Url(),
         [](auto&) { return LocalHttpServer::Answer(">Success<" + QByteArray(1100000, 'x')); },
         true},
        {"refused", LocalHttpServer::RefusedUrl(), nullptr, true},
        {"never answers", server_.Url(), [](auto&) { return QByteArray(); }, true},
    };
    auto window = NewLeagueWindow();
    // One offer serves all cases, since none of them uses it up.
    window->League->OfferUpdate(1, 100, 10, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        notices_.notices.clear();
        SetWeb("League Table Server", c.server);
        // The refused case has no responder, so the previous one stays in place while the server
        // is not addressed.
        if (c.respond) server_.respond = c.respond;
        ClickUpdate();
        if (c.failureShown) {
            ASSERT_EQ(notices_.notices.size(), 1u);
            EXPECT_EQ(notices_.notices[0].text, kFailed);
            EXPECT_EQ(notices_.notices[0].caption, "Update League Table");
        } else {
            EXPECT_TRUE(notices_.notices.empty());
        }
        EXPECT_EQ(window->CurrentSetup().BestScores[0], 0);
        EXPECT_EQ(button_->text().toStdString(), kOffer);
        EXPECT_FALSE(button_->isHidden());
    }
    EXPECT_EQ(server_.requests.size(), 5u);  // all but the refused one reached the server
}

TEST_F(LeagueTableTest, NoSecondRequestWhileOneIsRunning) {
    // A silent server with a 1 s timeout keeps the first request open while the second click and
    // the repeated offer arrive.
    server_.respond = [](auto&) { return QByteArray(); };
    auto window = NewLeagueWindow();
    window->League->Http().SetTimeout(1000ms);
    window->League->OfferUpdate(1, 100, 10, 0);
    button_->click();
    EXPECT_FALSE(button_->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !server_.requests.empty(); }, 5000));
    button_->click();
    window->League->OfferUpdate(1, 100, 10, 0);  // the repeated offer leaves it waiting
    EXPECT_FALSE(button_->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([this] { return button_->isEnabled(); }, 5000));
    // Only the first click reached the server.
    EXPECT_EQ(server_.requests.size(), 1u);
}

TEST_F(LeagueTableTest, TheOfferNeedsABetterScoreAndTheOptionOfferedAndTicked) {
    store_.Write("Setup", "Score 2", "300");
    auto window = NewLeagueWindow();
    auto* option = Child<QCheckBox>(*window, "LeagueTableCheckBox");
    // An equal score is not better, so nothing is offered.
    window->League->OfferUpdate(2, 300, 30, 0);  // equal to the best
    EXPECT_TRUE(button_->isHidden());

    // With a 4 minute run the option is hidden and even a better score is not offered. At 5
    // minutes the option shows again, and the offer then depends on whether it is ticked.
    Choose(Child<QComboBox>(*window, "DurationComboBox"), " 4 Minutes");
    EXPECT_TRUE(option->isHidden());
    window->League->OfferUpdate(2, 301, 30, 0);
    EXPECT_TRUE(button_->isHidden());

    Choose(Child<QComboBox>(*window, "DurationComboBox"), " 5 Minutes");
    EXPECT_FALSE(option->isHidden());
    option->setCheckState(Qt::Unchecked);
    window->League->OfferUpdate(2, 301, 30, 0);
    EXPECT_TRUE(button_->isHidden());

    option->setCheckState(Qt::Checked);
    window->League->OfferUpdate(2, 301, 30, 0);
    EXPECT_FALSE(button_->isHidden());
    window->League->HideUpdate();
    EXPECT_TRUE(button_->isHidden());
}

TEST_F(LeagueTableTest, TickingTheOptionAsksForConsentAndAnythingButOkUnticksIt) {
    // The option starts off, so the first click ticks it and raises the consent question.
    store_.Write("Setup", "League Table", "0");
    auto window = NewLeagueWindow();
    auto* option = Child<QCheckBox>(*window, "LeagueTableCheckBox");
    option->click();  // the fixture answers No
    ASSERT_EQ(notices_.notices.size(), 1u);
    const Notice& question = notices_.notices[0];
    EXPECT_EQ(question.text,
              "By enabling this option and then clicking the \"Ok\" button here, you agree to "
              "storing your score on an external web site");
    EXPECT_EQ(question.caption, "Kestrix League Table");
    EXPECT_EQ(question.kind, NoticeKind::Warning);
    EXPECT_EQ(question.buttons, NoticeButtons::OkCancel);
    EXPECT_EQ(option->checkState(), Qt::Unchecked);
    {
        ScopedNoticeCapture ok(NoticeAnswer::Ok);
        option->click();
        EXPECT_EQ(ok.notices.size(), 1u);
        EXPECT_EQ(option->checkState(), Qt::Checked);
        option->click();  // unticking asks nothing
        EXPECT_TRUE(ok.notices.size() == 1u);
        EXPECT_EQ(option->checkState(), Qt::Unchecked);
    }
}

TEST_F(LeagueTableTest, ConsentGivenInTheRealBoxKeepsTheOptionOnAndIsSaved) {
    // Enter and OK keep the option ticked, while Escape and Cancel untick it. The stored value is
    // what the close writes.
    const struct {
        const char* how;
        NextMessageBox::Answer answer;
        const char* stored;
    } cases[] = {
        {"Enter", NextMessageBox::Key(Qt::Key_Return), "1"},
        {"OK", NextMessageBox::Click(QMessageBox::Ok), "1"},
        {"Escape", NextMessageBox::Key(Qt::Key_Escape), "0"},
        {"Cancel", NextMessageBox::Click(QMessageBox::Cancel), "0"},
    };
    RealMessageBoxes real;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        store_.Write("Setup", "League Table", "0");
        auto window = NewLeagueWindow();
        auto* option = Child<QCheckBox>(*window, "LeagueTableCheckBox");
        NextMessageBox consent(c.answer);
        QTest::mouseClick(option, Qt::LeftButton);
        ASSERT_TRUE(consent.answered);
        EXPECT_TRUE(consent.text.startsWith("By enabling this option"));
        EXPECT_EQ(consent.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        window->close();
        EXPECT_EQ(store_.ReadString("Setup", "League Table", ""), c.stored);
    }
}

TEST_F(LeagueTableTest, WithoutAServerTheButtonSaysSoAndSendsNothing) {
    // An empty server address is caught before any request is made: a notice points to the
    // settings and the button is usable again at once.
    SetWeb("League Table Server", "");
    auto window = NewLeagueWindow();
    window->League->OfferUpdate(1, 100, 10, 0);
    button_->click();
    ASSERT_EQ(notices_.notices.size(), 1u);
    EXPECT_EQ(notices_.notices[0].text,
              "No league-table server is set. Enter its address with \"Web Settings...\" on the "
              "\"Contest\" page.");
    EXPECT_TRUE(server_.requests.empty());
    EXPECT_TRUE(button_->isEnabled());
}

TEST_F(LeagueTableTest, WithoutAKeyringThePasswordIsAskedAtSubmissionAndKeptOnlyInMemory) {
    SetWeb("League Table User", "kestrix");
    keyring_.reachable = false;
    server_.respond = [](auto&) { return LocalHttpServer::Answer(">Success<"); };
    auto window = NewLeagueWindow();
    QStringList prompts;
    // The first prompt returns no value, so nothing is sent.
    std::optional<QString> answer;  // cancelled first
    window->League->AskPassword = [&](const QString& prompt) {
        prompts << prompt;
        return answer;
    };
    window->League->OfferUpdate(1, 100, 10, 0);
    ClickUpdate();
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts[0].startsWith("No system keyring could be reached"))
        << prompts[0].toStdString();
    EXPECT_TRUE(server_.requests.empty());

    answer = "typed";
    ClickUpdate();
    ASSERT_EQ(server_.requests.size(), 1u);
    EXPECT_EQ(server_.requests[0].headers["authorization"],
              "Basic " + QByteArray("kestrix:typed").toBase64());
    // The next submission of this run uses it again without asking.
    window->League->OfferUpdate(1, 120, 12, 0);
    ClickUpdate();
    // Still two prompts: the cancelled one and the one that gave the password.
    EXPECT_EQ(prompts.size(), 2);
    EXPECT_EQ(server_.requests.size(), 2u);
    window->close();
    ExpectNotInTheStore("typed");
}

TEST_F(LeagueTableTest, CredentialsFollowRedirectionsOnlyOnTheSameHost) {
    SetWeb("League Table User", "kestrix");
    keyring_.stored = "s3cret";
    // The same server under another host name, so a redirect there goes to a different host.
    const QString elsewhere = server_.Url().replace("127.0.0.1", "localhost");
    server_.respond = [&](const LocalHttpServer::Request& request) {
        if (request.target.startsWith("/status.php")) return LocalHttpServer::Redirect("/moved");
        if (request.target == "/moved") return LocalHttpServer::Redirect(elsewhere + "/away");
        return LocalHttpServer::Answer(">Success<");
    };
    auto window = NewLeagueWindow();
    window->League->OfferUpdate(1, 100, 10, 0);
    ClickUpdate();
    // Only two requests arrive. The same-host redirect is followed with credentials, but the one
    // to the other host is not followed, and that ends as a failure.
    ASSERT_EQ(server_.requests.size(), 2u);
    EXPECT_EQ(server_.requests[1].target, "/moved");
    EXPECT_FALSE(server_.requests[1].headers["authorization"].isEmpty());
    ASSERT_EQ(notices_.notices.size(), 1u);
    EXPECT_EQ(notices_.notices[0].text, kFailed);
}

TEST_F(LeagueTableTest, WebSettingsCheckTheAddressesAndPutThePasswordInTheKeyring) {
    auto window = NewLeagueWindow();
    window->findChild<QPushButton*>("WebSettingsButton")->click();
    auto* dialog = Child<WebSettingsDialog>(*window, "WebSettingsDialog");
    EXPECT_EQ(dialog->LeagueServerEdit->text(), server_.Url());
    EXPECT_EQ(dialog->LeagueNameEdit->placeholderText(), "DQ9XJW");
    EXPECT_EQ(dialog->LeaguePasswordEdit->echoMode(), QLineEdit::Password);
    // An ftp page address is refused with a notice, and the dialog stays open while the keyring is
    // left untouched.
    dialog->LeaguePageEdit->setText("ftp://league.example.org");
    dialog->LeagueUserEdit->setText("kestrix");
    QTest::keyClicks(dialog->LeaguePasswordEdit, "s3cret");
    dialog->VersionPageEdit->setText("https://example.org/version.html");
    dialog->accept();
    ASSERT_EQ(notices_.notices.size(), 1u);
    EXPECT_EQ(notices_.notices[0].caption, "Web Settings");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(keyring_.stored.has_value());

    // A page address carrying user information is refused as well.
    dialog->LeaguePageEdit->setText("https://user:pw@league.example.org");
    dialog->accept();
    EXPECT_EQ(notices_.notices.size(), 2u);
    dialog->LeaguePageEdit->setText("https://league.example.org/table");
    dialog->accept();
    // The keyring write completes after accept returns, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return keyring_.stored.has_value(); }, 5000));
    EXPECT_EQ(*keyring_.stored, "s3cret");
    EXPECT_EQ(store_.ReadString("Web", "League Table User", ""), "kestrix");
    EXPECT_EQ(store_.ReadString("Web", "League Table Page", ""),
              "https://league.example.org/table");
    EXPECT_EQ(store_.ReadString("Web", "Version Page", ""), "https://example.org/version.html");
    ExpectNotInTheStore("s3cret");

    // Without a keyring the user is told, and the password is kept for this run only.
    keyring_ = FakeKeyring{};
    keyring_.reachable = false;
    window->findChild<QPushButton*>("WebSettingsButton")->click();
    WebSettingsDialog* again = nullptr;
    for (auto* open : window->findChildren<WebSettingsDialog*>())
        if (open->isVisible()) again = open;
    ASSERT_NE(again, nullptr);
    again->LeaguePasswordEdit->setText("other");
    again->accept();
    // Without a keyring the outcome is reported later, as the third notice.
    ASSERT_TRUE(QTest::qWaitFor([this] { return notices_.notices.size() == 3; }, 5000));
    EXPECT_EQ(notices_.notices[2].text,
              "No system keyring could be reached, so the league-table password is not "
              "stored. Kestrix keeps it until the program ends and asks for it again after "
              "that.");
    window->League->OfferUpdate(1, 100, 10, 0);
    // The password kept in memory is sent, and no prompt is configured here.
    ClickUpdate();
    ASSERT_EQ(server_.requests.size(), 1u);
    EXPECT_EQ(server_.requests[0].headers["authorization"],
              "Basic " + QByteArray("kestrix:other").toBase64());
}

}  // namespace
}  // namespace kestrix::testing

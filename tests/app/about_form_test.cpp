/*
 * Tests the About box against a local HTTP server acting as the version page. The fixture points
 * "Version Page" at that server and sets a download page, and each test builds a window and
 * chooses the page the server answers. The tests then check the version line, the contact link,
 * the box's visibility and the URLs that OpenedUrls catches. About1Click shows the box only after
 * the check ends, so OpenAbout waits for it.
 */
#include "app/about_form.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <chrono>

#include "app/clickable_label.h"
#include "app/http_get.h"
#include "desktop_fakes.h"
#include "local_http_server.h"
#include "window_fixture.h"

namespace kestrix::testing {
namespace {

using namespace std::chrono_literals;

class AboutFormTest : public WindowTest {
protected:
    AboutFormTest() {
        // These settings are written before any test builds its window, so every window starts
        // with a version page on the local server and a download page.
        store_.Write("Web", "Version Page", server_.Url("/version.html").toStdString());
        store_.Write("Web", "Download Page", "https://example.org/download");
    }

    std::unique_ptr<TKestrixMainForm> NewAboutWindow() {
        auto window = NewWindow();
        about_ = window->AboutForm;
        // The short timeout lets a check that never gets an answer give up well inside OpenAbout's
        // five-second wait.
        about_->Http().SetTimeout(300ms);
        return window;
    }

    void Answer(const QByteArray& page) {
        // The page is captured by value, and every later request gets it until Answer is called
        // again.
        server_.respond = [page](auto&) { return LocalHttpServer::Answer(page); };
    }

    // "About" from the menu; the box opens once the version page has answered.
    void OpenAbout() {
        about_->About1Click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return about_->isVisible(); }, 5000));
    }

    void ClickVersionLine() { QTest::mouseClick(about_->VersionLabel, Qt::LeftButton); }

    static QByteArray VersionLine(ProgramVersion v) {
        // Version 1.2.3 gives ">1.2.3<". The cases below show that a leading space or a missing
        // closing "<" gives no announcement.
        return QStringLiteral(">%1.%2.%3<").arg(v.major).arg(v.minor).arg(v.build).toLatin1();
    }

    LocalHttpServer server_;
    OpenedUrls opened_;
    TAboutForm* about_ = nullptr;
};

TEST_F(AboutFormTest, ShowsTheHelpTextAndTheVersionLine) {
    // With no version page there is no request, so the box opens at once.
    store_.Write("Web", "Version Page", "");
    auto window = NewAboutWindow();
    // Triggering the menu action, rather than calling About1Click, also checks that the action is
    // wired to the box.
    window->findChild<QAction*>("About1")->trigger();
    EXPECT_TRUE(about_->isVisible());  // no version page: no check, no wait
    EXPECT_TRUE(about_->isModal());
    EXPECT_EQ(about_->windowTitle(), "About Kestrix");
    EXPECT_EQ(about_->TitleLabel->text(), "A Kestrix");
    const ProgramVersion running = TAboutForm::RunningVersion();
    EXPECT_EQ(about_->VersionLabel->text(), QString::fromStdString(VersionText(running)));
    EXPECT_EQ(about_->VersionLabel->text(), "Version " KESTRIX_VERSION);

    const QStringList lines = about_->Memo1->toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 47);
    EXPECT_EQ(lines, TAboutForm::HelpText());
    EXPECT_EQ(lines[2], "The following keys are Active:");
    EXPECT_EQ(lines[4], "F1\t- Send CQ");
    EXPECT_EQ(lines[8], "F5\t- Send other staton's Callsign");
    EXPECT_EQ(lines[9], "F6\t- Request repear of Callsign");
    EXPECT_EQ(lines[15], "ALT + W\t- erase all fields.");
    EXPECT_EQ(lines[45],
              "Also, you may not get a reply to your call and here you must press F1 to "
              "send CQ again.");
    // These are the blank lines between the help text's sections.
    for (int blank : {1, 3, 16, 18, 20, 44, 46}) EXPECT_TRUE(lines[blank].isEmpty()) << blank;
    EXPECT_TRUE(about_->Memo1->isReadOnly());

    // Without a contact address there is no link; with one it writes an e-mail.
    EXPECT_TRUE(about_->Label3->isHidden());
    // Closing the box lets OpenAbout open it again, and the newly written contact address is then
    // shown.
    about_->accept();
    store_.Write("Web", "Contact Address", "bugs@example.org");
    OpenAbout();
    EXPECT_FALSE(about_->Label3->isHidden());
    EXPECT_EQ(about_->Label3->text(), "Q9XJW");
    EXPECT_EQ(about_->Label3->toolTip(), "Click here to send an Email to Q9XJW");
    QTest::mouseClick(about_->Label3, Qt::LeftButton);
    EXPECT_EQ(opened_.urls, QList<QUrl>{QUrl("mailto:bugs@example.org")});
    EXPECT_TRUE(notices_.notices.empty());
}

TEST_F(AboutFormTest, ANewerVersionIsAnnouncedAndOnlyThen) {
    const ProgramVersion running = TAboutForm::RunningVersion();
    const QString plain = QString::fromStdString(VersionText(running));
    // A newer build or minor version is announced when its version line starts a line, even after
    // an HTML line. A leading space, a missing closing mark or no version line at all gives no
    // announcement.
    const struct {
        QByteArray page;
        bool announced;
    } cases[] = {
        {"<html>\r\n" +
             VersionLine(
                 {running.major, running.minor, static_cast<std::int16_t>(running.build + 1)}) +
             "\r\n",
         true},
        {VersionLine({running.major, static_cast<std::int16_t>(running.minor + 1), 0}), true},
        {" " + VersionLine({static_cast<std::int16_t>(running.major + 1), 0, 0}), false},
        {VersionLine({static_cast<std::int16_t>(running.major + 1), 0, 0}).chopped(1), false},
        {"no version here", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        // A fresh window for each case keeps one check's outcome from affecting the next, since a
        // check that found no update suppresses the link.
        auto window = NewAboutWindow();
        Answer(c.page);
        OpenAbout();
        EXPECT_EQ(server_.requests.back().target, "/version.html");
        // Each check requests the configured path with this fixed user agent.
        EXPECT_EQ(server_.requests.back().headers["user-agent"], "Mozilla/3.0 (compatible)");
        EXPECT_EQ(about_->VersionLabel->text(),
                  c.announced ? plain + " --- Update Available ---" : plain);
        EXPECT_EQ(about_->VersionLabel->toolTip(),
                  c.announced ? "Click here to dwnload the update" : "");
        // A click opens something only when an update was announced; the count is cleared for the
        // next case.
        ClickVersionLine();
        EXPECT_EQ(opened_.urls.size(), c.announced ? 1 : 0);
        opened_.urls.clear();
    }
}

TEST_F(AboutFormTest, TheBoxWaitsForTheCheckButNotForEverAndNeverTwice) {
    server_.respond = [](auto&) { return QByteArray(); };  // never answers
    auto window = NewAboutWindow();
    about_->About1Click();
    // The box stays hidden while the check is outstanding.
    EXPECT_FALSE(about_->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !server_.requests.empty(); }, 5000));
    about_->About1Click();  // a second click while waiting sends nothing
    // This waits out the 300 ms timeout. The box then shows the plain version and raises no
    // notice.
    OpenAbout();
    EXPECT_EQ(server_.requests.size(), 1u);
    EXPECT_EQ(about_->VersionLabel->text(),
              QString::fromStdString(VersionText(TAboutForm::RunningVersion())));
    EXPECT_TRUE(notices_.notices.empty());

    about_->accept();
    // A refused connection also ends the check quietly with the plain version.
    store_.Write("Web", "Version Page", LocalHttpServer::RefusedUrl().toStdString());
    OpenAbout();
    EXPECT_EQ(about_->VersionLabel->text(),
              QString::fromStdString(VersionText(TAboutForm::RunningVersion())));
    EXPECT_TRUE(notices_.notices.empty());
}

TEST_F(AboutFormTest, DownloadingTheUpdateSavesTheSettingsAndEndsTheProgram) {
    const ProgramVersion running = TAboutForm::RunningVersion();
    Answer(VersionLine({static_cast<std::int16_t>(running.major + 1), 0, 0}));
    auto window = NewAboutWindow();
    // "12 Minutes" is item 11, so reading "11" back from the store proves the settings were
    // written when the program ended.
    Choose(Child<QComboBox>(*window, "DurationComboBox"), "12 Minutes");
    OpenAbout();
    ClickVersionLine();
    EXPECT_EQ(opened_.urls, QList<QUrl>{QUrl("https://example.org/download")});
    EXPECT_FALSE(about_->isVisible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(store_.ReadString("Setup", "Duration", ""), "11");
}

// An announced update is a link (hand cursor, hint) only when clicking it downloads: not once a
// check found no update, nor without a download page.
TEST_F(AboutFormTest, AnUpdateLooksClickableOnlyWhenAClickDownloadsIt) {
    const ProgramVersion running = TAboutForm::RunningVersion();
    const QByteArray newer = VersionLine({static_cast<std::int16_t>(running.major + 1), 0, 0});
    // The update is announced, yet there is no hand cursor and no hint, a click opens nothing and
    // the box stays open.
    const auto expectNoLink = [this] {
        EXPECT_TRUE(about_->VersionLabel->text().endsWith(" --- Update Available ---"));
        EXPECT_NE(about_->VersionLabel->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(about_->VersionLabel->toolTip(), "");
        ClickVersionLine();
        EXPECT_TRUE(opened_.urls.isEmpty());
        EXPECT_TRUE(about_->isVisible());
    };
    {
        SCOPED_TRACE("a check found no update before");
        auto window = NewAboutWindow();
        // In one window, a first check finds the running version; a later check that finds a newer
        // one then gives no link.
        Answer(VersionLine(running));
        OpenAbout();
        about_->accept();
        Answer(newer);
        OpenAbout();
        expectNoLink();
        EXPECT_TRUE(window->isVisible());
    }
    {
        SCOPED_TRACE("no download page");
        // Without a download page, an announced update is not clickable.
        store_.Write("Web", "Download Page", "");
        auto window = NewAboutWindow();
        OpenAbout();
        expectNoLink();
        EXPECT_TRUE(window->isVisible());
    }
    store_.Write("Web", "Download Page", "https://example.org/download");
    // With the download page back and a fresh window, the announced update gets the hand cursor.
    auto window = NewAboutWindow();
    OpenAbout();
    EXPECT_EQ(about_->VersionLabel->cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
}  // namespace kestrix::testing

/*
 * Runs the league-table feature through three widgets: the consent checkbox, the view button, and
 * the update button, whose text switches between offering a submission and viewing the table.
 * OfferUpdate stores a score that beats the best in offered_ and shows the button. A click reloads
 * the web settings and finds a password when a league user is set: first the session copy, then
 * the keyring, then AskPassword. Submit then copies the offer into submitted_ and starts one HTTP
 * GET. SubmissionDone writes the score into the window's bestScores_ array and emits
 * BestScoreRaised. waiting_ blocks clicks while the keyring or the server is pending, and sent_
 * turns the button into a link to the table.
 */
#include "app/league_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QInputDialog>
#include <QPushButton>

#include "app/http_get.h"
#include "app/latin1.h"
#include "app/password_store.h"
#include "app/web_address.h"
#include "platform/notices.h"
#include "trainer/web_settings.h"

namespace kestrix {

namespace {

constexpr const char* kUpdateCaption = "Update League Table";
constexpr const char* kOfferText = "New highest score - update the League Table ?";
constexpr const char* kViewText = "View League Table ?";
constexpr const char* kConsent =
    "By enabling this option and then clicking the \"Ok\" button here, you agree to storing "
    "your score on an external web site";
constexpr const char* kNoKeyring =
    "No system keyring could be reached, so the league-table password is not stored. Kestrix "
    "keeps it until the program ends and asks for it again after that.";

// Default for AskPassword, a password-mode input dialog over the active window. Cancel gives
// nullopt, but OK with an empty field gives an empty password, which is then used.
std::optional<QString> AskWithDialog(const QString& prompt) {
    bool ok = false;
    const QString password =
        QInputDialog::getText(QApplication::activeWindow(), QString::fromLatin1(kUpdateCaption),
                              prompt, QLineEdit::Password, QString(), &ok);
    if (!ok) return std::nullopt;
    return password;
}

QUrl UpdateAddress(const QUrl& server, const std::string& encodedRecord) {
    QString base = server.toString(QUrl::FullyEncoded);
    while (base.endsWith(u'/')) base.chop(1);
    return QUrl(base + QLatin1String(kLeagueUpdatePath) + ToQString(encodedRecord));
}

}  // namespace

// AskPassword starts as the dialog and can be replaced. passwords_ starts at the owned keyring_,
// and SetPasswordStore can redirect it while keyring_ stays alive. http_ is parented to this
// object, so Qt deletes it with the table.
TLeagueTable::TLeagueTable(SettingsStore& settings, std::array<int, 10>& bestScores,
                           std::function<std::string()> callsign, QCheckBox* option,
                           QPushButton* view, QPushButton* update, QObject* parent)
    : QObject(parent),
      AskPassword(AskWithDialog),
      settings_(settings),
      bestScores_(bestScores),
      callsign_(std::move(callsign)),
      option_(option),
      update_(update),
      http_(new HttpGet(this)),
      keyring_(std::make_unique<KeychainPasswordStore>()),
      passwords_(keyring_.get()) {
    update_->setObjectName("LeagueTableUpdateButton");
    // The button stays hidden until OfferUpdate finds a better score.
    update_->hide();
    // `clicked` comes only from the user, never from restoring the stored state, so the
    // question is asked only once the window is up.
    connect(option_, &QCheckBox::clicked, this, &TLeagueTable::LeagueTableCheckBoxClick);
    connect(view, &QPushButton::clicked, this, &TLeagueTable::ViewLeagueTableButtonClick);
    connect(update_, &QPushButton::clicked, this, &TLeagueTable::LeagueTableUpdateButtonClick);
}

TLeagueTable::~TLeagueTable() = default;

// Setting the state from code does not emit clicked, so reverting to unchecked after Cancel does
// not re-enter this handler.
void TLeagueTable::LeagueTableCheckBoxClick() {
    if (option_->checkState() != Qt::Checked) return;  // unticking asks nothing
    const NoticeAnswer answer =
        ShowMessage(kConsent, "Kestrix League Table", NoticeKind::Warning, NoticeButtons::OkCancel);
    if (answer != NoticeAnswer::Ok) option_->setCheckState(Qt::Unchecked);
}

// Guards in order: the slot must lie in 1..10, the score must strictly beat the stored best, and
// the option must be visible and ticked. For example, with bestScores_[2] = 1200 for slot 3, a
// score of 1200 offers nothing and 1201 shows the button. After a successful send the best equals
// the score, so the per-second repeats stop at the second guard and leave the button in its view
// state.
void TLeagueTable::OfferUpdate(int slot, int score, int runQsos, int so2rQsos) {
    if (slot < 1 || slot > static_cast<int>(bestScores_.size())) return;
    if (score <= bestScores_[static_cast<size_t>(slot - 1)]) return;
    if (option_->isHidden() || option_->checkState() != Qt::Checked) return;
    // The name stays empty here; Submit fills it at send time from the settings and the current
    // callsign.
    offered_ = {slot, std::string(), runQsos, so2rQsos, score};
    update_->setText(QString::fromLatin1(kOfferText));
    update_->show();
    sent_ = false;
}

void TLeagueTable::HideUpdate() {
    update_->hide();
}

// Settings are reloaded on each click, so changes made in the web settings dialog apply at once.
// An empty league user sends without credentials.
void TLeagueTable::LeagueTableUpdateButtonClick() {
    if (sent_) {
        ViewLeagueTableButtonClick();
        return;
    }
    // The button is also disabled while waiting; this guard covers a click that still arrives.
    if (waiting_) return;
    const WebSettings web = LoadWebSettings(settings_);
    const std::optional<QUrl> server = WebAddress(web.LeagueServer);
    if (!server) {
        ShowMessage(
            "No league-table server is set. Enter its address with \"Web Settings...\" "
            "on the \"Contest\" page.",
            kUpdateCaption);
        return;
    }
    if (web.LeagueUser.empty())
        Submit(web, *server, std::nullopt);
    else
        SubmitWithPassword(web, *server);
}

// The lambda captures web and server by value because the keyring answers later. Any result other
// than Ok leads to the prompt. A cancelled prompt re-enables the button and leaves no session
// password, so the next click reads the keyring again.
void TLeagueTable::SubmitWithPassword(const WebSettings& web, const QUrl& server) {
    const QString user = ToQString(web.LeagueUser);
    if (sessionPassword_) {
        Submit(web, server, HttpCredentials{user, *sessionPassword_});
        return;
    }
    SetWaiting(true);
    passwords_->Read(this, [this, web, server, user](KeyringResult result, const QString& stored) {
        if (result == KeyringResult::Ok) {
            Submit(web, server, HttpCredentials{user, stored});
            return;
        }
        QString prompt = QStringLiteral("The league-table password for %1:").arg(user);
        if (result == KeyringResult::Unreachable)
            prompt.prepend(
                QStringLiteral("No system keyring could be reached, so the password "
                               "is not stored.\n"));
        // An asked password is kept for the session, so later submissions skip the keyring, but it
        // is not written to the keyring here.
        sessionPassword_ = AskPassword(prompt);
        if (sessionPassword_)
            Submit(web, server, HttpCredentials{user, *sessionPassword_});
        else
            SetWaiting(false);
    });
}

void TLeagueTable::Submit(const WebSettings& web, const QUrl& server,
                          const std::optional<HttpCredentials>& credentials) {
    // Snapshotting the offer means a per-second OfferUpdate that changes offered_ during the
    // request cannot change which slot and score SubmissionDone records.
    submitted_ = offered_;
    submitted_.name = LeagueUserName(web.LeagueName, callsign_());
    const QUrl address = UpdateAddress(server, LeagueUpdateArgument(submitted_));
    SetWaiting(true);
    http_->Start(address, credentials,
                 [this](const HttpResult& result) { SubmissionDone(result); });
}

// On a transport failure or a reply that LeagueAnswerSucceeded rejects, the offer stays and the
// button can be clicked again. Only the transport failure is logged and reported; the rejection
// returns silently.
void TLeagueTable::SubmissionDone(const HttpResult& result) {
    SetWaiting(false);
    if (!result.ok) {
        DebugOutput("League table update failed: " + ToStdString(result.error));
        ShowMessage("Update failed, please check your Internet connection", kUpdateCaption);
        return;
    }
    if (!LeagueAnswerSucceeded(result.body.toStdString())) return;
    // slot is 1-based and was range-checked by OfferUpdate, for example slot 3 writes
    // bestScores_[2].
    bestScores_[static_cast<size_t>(submitted_.slot - 1)] = submitted_.score;
    update_->setText(QString::fromLatin1(kViewText));
    sent_ = true;
    emit BestScoreRaised(submitted_.slot);
    ShowMessage("Your score has been successfully updated", kUpdateCaption);
}

// An unset or unusable page address gives a message and opens nothing.
void TLeagueTable::ViewLeagueTableButtonClick() {
    const std::optional<QUrl> page = WebAddress(LoadWebSettings(settings_).LeaguePage);
    if (!page) {
        ShowMessage(
            "No league-table page is set. Enter its address with \"Web Settings...\" on "
            "the \"Contest\" page.",
            "View League Table");
        return;
    }
    QDesktopServices::openUrl(*page);
}

// The session copy is set first, so the password works at once even if the keyring write fails.
// Only an Unreachable result is reported.
void TLeagueTable::StorePassword(const QString& password) {
    sessionPassword_ = password;
    passwords_->Write(password, this, [](KeyringResult result) {
        if (result == KeyringResult::Unreachable) ShowMessage(kNoKeyring, "Web Settings");
    });
}

// One switch sets both the guard flag and the button's enabled state, so the two never disagree.
void TLeagueTable::SetWaiting(bool waiting) {
    waiting_ = waiting;
    update_->setEnabled(!waiting);
}

}  // namespace kestrix

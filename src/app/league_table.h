#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "trainer/league_record.h"

class QCheckBox;
class QPushButton;
class QUrl;

namespace kestrix {

class HttpGet;
class PasswordStore;
class SettingsStore;
struct HttpCredentials;
struct HttpResult;
struct WebSettings;

// The league table: the option and its consent question, the offer of a new best score at the
// end of a contest run, its submission to the server and the view of the table in the browser.
// The best scores it raises are the window's, which stores them when it closes.
class TLeagueTable final : public QObject {
    Q_OBJECT

public:
    // The option and the view button sit on the setup page, the update button on the run page.
    TLeagueTable(SettingsStore& settings, std::array<int, 10>& bestScores,
                 std::function<std::string()> callsign, QCheckBox* option, QPushButton* view,
                 QPushButton* update, QObject* parent = nullptr);
    ~TLeagueTable() override;

    // At the end of a timed contest run, and every second after it: when the run's score beats
    // the best stored for the contest's slot (1..10) and the option is offered and ticked, the
    // update button offers to send it.
    void OfferUpdate(int slot, int score, int runQsos, int so2rQsos);
    // A contest run starts or stops: no offer stands.
    void HideUpdate();

    // Keeps the password in the system keyring. Without one it says so; the password is then
    // kept only until the program ends.
    void StorePassword(const QString& password);
    // Tests put a keyring of their own in place of the system's.
    void SetPasswordStore(PasswordStore* store) { passwords_ = store; }
    // Asks for the password at submission when no keyring holds one; none when cancelled.
    std::function<std::optional<QString>(const QString& prompt)> AskPassword;
    // Tests wait less than the real time-out.
    HttpGet& Http() { return *http_; }

signals:
    void BestScoreRaised(int slot);

private:
    void LeagueTableCheckBoxClick();
    void LeagueTableUpdateButtonClick();
    void ViewLeagueTableButtonClick();
    void SubmitWithPassword(const WebSettings& web, const QUrl& server);
    void Submit(const WebSettings& web, const QUrl& server,
                const std::optional<HttpCredentials>& credentials);
    void SubmissionDone(const HttpResult& result);
    void SetWaiting(bool waiting);

    SettingsStore& settings_;
    std::array<int, 10>& bestScores_;
    std::function<std::string()> callsign_;
    QCheckBox* option_;
    QPushButton* update_;
    HttpGet* http_;
    std::unique_ptr<PasswordStore> keyring_;
    PasswordStore* passwords_;
    std::optional<QString> sessionPassword_;
    LeagueScore offered_;
    LeagueScore submitted_;
    bool sent_ = false;
    bool waiting_ = false;  // for the keyring or the server
};

}  // namespace kestrix

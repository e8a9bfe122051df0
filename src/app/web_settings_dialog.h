#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QLineEdit;

namespace kestrix {

class SettingsStore;

// Where the user enters the league-table server, its login and page, the name the table
// shows, and the version page, download page and contact address of the about box. OK
// checks the addresses and saves at once; the password goes to the keyring, never to the
// settings, and an empty password field keeps the one stored.
class WebSettingsDialog final : public QDialog {
    Q_OBJECT

public:
    WebSettingsDialog(SettingsStore& settings, const std::string& callsign,
                      std::function<void(const QString&)> storePassword, QWidget* parent = nullptr);

    QLineEdit* LeagueServerEdit;
    QLineEdit* LeagueUserEdit;
    QLineEdit* LeaguePasswordEdit;
    QLineEdit* LeaguePageEdit;
    QLineEdit* LeagueNameEdit;
    QLineEdit* VersionPageEdit;
    QLineEdit* DownloadPageEdit;
    QLineEdit* ContactAddressEdit;

    void accept() override;

private:
    SettingsStore& settings_;
    std::function<void(const QString&)> storePassword_;
};

}  // namespace kestrix

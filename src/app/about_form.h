#pragma once

#include <QDialog>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "trainer/program_version.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kestrix {

class ClickableLabel;
class HttpGet;
class SettingsStore;
struct HttpResult;

// The about box, made once at start-up and shown modally by "About": the version, a help
// text on the keys and the first steps, and a contact link. Each time it opens it asks the
// version page for the latest version, and offers the download when that is newer.
class TAboutForm final : public QDialog {
    Q_OBJECT

public:
    explicit TAboutForm(const SettingsStore& settings, QWidget* parent = nullptr);
    ~TAboutForm() override;

    // The version this program was built as: the project's version in CMake.
    static ProgramVersion RunningVersion();
    // The help text, one entry per line of the memo.
    static QStringList HelpText();

    // Fills the memo, runs the version check and shows the box once the check is over (the
    // window keeps painting meanwhile). A click while a check runs does nothing.
    void About1Click();
    // Tests wait less than the real time-out.
    HttpGet& Http() { return *http_; }

    QLabel* TitleLabel;
    ClickableLabel* VersionLabel;
    QPlainTextEdit* Memo1;
    QLabel* ContactCaption;
    ClickableLabel* Label3;
    QPushButton* OKButton;

signals:
    // The user chose to download the announced update: the program must end.
    void DownloadChosen();

private:
    void FormShow();
    void VersionCheckDone(const HttpResult& result);
    void ShowModal();
    void VersionLabelClick();
    void Label3Click();

    const SettingsStore& settings_;
    HttpGet* http_;
    bool downloadOffered_ = false;  // an update is announced and a click downloads it
    bool clickRemoved_ = false;     // for the rest of the run, once a check found no update
    std::optional<QUrl> downloadPage_;
    QString contactAddress_;
};

}  // namespace kestrix

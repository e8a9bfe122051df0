/*
 * Shows the web settings as one form of line edits filled from LoadWebSettings, with the password
 * field starting empty. accept checks the four addresses with WebAddress and the contact with a
 * loose mail test. It stops at the first bad one with an error notice and focus on that field.
 * Otherwise it saves the texts through SaveWebSettings, hands a non-empty password to the
 * storePassword callback and closes.
 */
#include "app/web_settings_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include "app/latin1.h"
#include "app/line_edits.h"
#include "app/web_address.h"
#include "platform/notices.h"
#include "trainer/web_settings.h"

namespace kestrix {

namespace {

constexpr const char* kCaption = "Web Settings";

QLineEdit* NewEdit(const char* name, const std::string& text, QWidget* parent) {
    auto* edit = new QLineEdit(ToQString(text), parent);
    edit->setObjectName(name);
    edit->setMinimumWidth(320);
    AcceptLatin1Only(edit);  // the settings keep 8-bit texts
    return edit;
}

bool IsMailAddress(const QString& text) {
    // The check needs an '@' with something on both sides and no space or '?'. "a@b" passes, while
    // "@b", "a@" and "a b@c" fail. Only the first '@' counts, so "a@b@c" passes.
    const qsizetype at = text.indexOf(u'@');
    return at > 0 && at < text.size() - 1 && !text.contains(u' ') && !text.contains(u'?');
}

}  // namespace

WebSettingsDialog::WebSettingsDialog(SettingsStore& settings, const std::string& callsign,
                                     std::function<void(const QString&)> storePassword,
                                     QWidget* parent)
    : QDialog(parent), settings_(settings), storePassword_(std::move(storePassword)) {
    setObjectName("WebSettingsDialog");
    setWindowTitle(QString::fromLatin1(kCaption));
    const WebSettings web = LoadWebSettings(settings_);
    LeagueServerEdit = NewEdit("LeagueServerEdit", web.LeagueServer, this);
    LeagueServerEdit->setPlaceholderText(QStringLiteral("https://league.example.org"));
    LeagueUserEdit = NewEdit("LeagueUserEdit", web.LeagueUser, this);
    // The stored password is never loaded into the dialog. The field starts empty whatever the
    // keyring holds.
    LeaguePasswordEdit = NewEdit("LeaguePasswordEdit", std::string(), this);
    LeaguePasswordEdit->setValidator(nullptr);  // the keyring keeps any text
    LeaguePasswordEdit->setEchoMode(QLineEdit::Password);
    LeaguePasswordEdit->setPlaceholderText(QStringLiteral("empty: keep the stored one"));
    LeaguePageEdit = NewEdit("LeaguePageEdit", web.LeaguePage, this);
    LeagueNameEdit = NewEdit("LeagueNameEdit", web.LeagueName, this);
    // The callsign is only a placeholder. A field left empty is saved empty.
    LeagueNameEdit->setPlaceholderText(ToQString(callsign));
    VersionPageEdit = NewEdit("VersionPageEdit", web.VersionPage, this);
    DownloadPageEdit = NewEdit("DownloadPageEdit", web.DownloadPage, this);
    ContactAddressEdit = NewEdit("ContactAddressEdit", web.ContactAddress, this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK is routed to this class's accept, so the checks run before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &WebSettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("League table server"), LeagueServerEdit);
    form->addRow(QStringLiteral("User name"), LeagueUserEdit);
    form->addRow(QStringLiteral("Password"), LeaguePasswordEdit);
    form->addRow(QStringLiteral("League table page"), LeaguePageEdit);
    form->addRow(QStringLiteral("Your name in the table"), LeagueNameEdit);
    form->addRow(QStringLiteral("Version page"), VersionPageEdit);
    form->addRow(QStringLiteral("Download page"), DownloadPageEdit);
    form->addRow(QStringLiteral("Contact e-mail"), ContactAddressEdit);
    form->addRow(buttons);
}

void WebSettingsDialog::accept() {
    WebSettings web;
    // Only these four fields are web addresses. Each pair names the edit and the WebSettings
    // member that receives its trimmed text.
    const std::pair<QLineEdit*, std::string WebSettings::*> addresses[] = {
        {LeagueServerEdit, &WebSettings::LeagueServer},
        {LeaguePageEdit, &WebSettings::LeaguePage},
        {VersionPageEdit, &WebSettings::VersionPage},
        {DownloadPageEdit, &WebSettings::DownloadPage},
    };
    for (const auto& [edit, field] : addresses) {
        const std::string text = ToStdString(edit->text().trimmed());
        // An empty field is allowed and saved empty. A non-empty one must pass WebAddress, so
        // "league.example.org" without a scheme is refused.
        if (!text.empty() && !WebAddress(text)) {
            ShowMessage("\"" + text +
                            "\" is not a web address. Use one that begins with "
                            "http:// or https://, without a user name or password in it.",
                        kCaption, NoticeKind::Error);
            edit->setFocus();
            // Returning here saves nothing, because SaveWebSettings runs only after every check
            // has passed.
            return;
        }
        web.*field = text;
    }
    const QString contact = ContactAddressEdit->text().trimmed();
    if (!contact.isEmpty() && !IsMailAddress(contact)) {
        ShowMessage("\"" + ToStdString(contact) + "\" is not an e-mail address.", kCaption,
                    NoticeKind::Error);
        ContactAddressEdit->setFocus();
        return;
    }
    web.ContactAddress = ToStdString(contact);
    // User name and table name are saved as typed, not trimmed like the other fields.
    web.LeagueUser = ToStdString(LeagueUserEdit->text());
    web.LeagueName = ToStdString(LeagueNameEdit->text());
    // The settings are saved before the password is handed on.
    SaveWebSettings(web, settings_);
    // The password text is handed on before the field is cleared, so it does not stay in the
    // dialog after OK.
    if (!LeaguePasswordEdit->text().isEmpty()) storePassword_(LeaguePasswordEdit->text());
    LeaguePasswordEdit->clear();
    QDialog::accept();
}

}  // namespace kestrix

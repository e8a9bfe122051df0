#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

#include "app/password_store.h"

namespace kestrix::testing {

// The system keyring as the window sees it, without touching the real one: reachable or not,
// holding a password or not. It answers later, as the real one does.
class FakeKeyring final : public PasswordStore {
public:
    void Read(QObject* context, ReadDone done) override;
    void Write(const QString& password, QObject* context, WriteDone done) override;

    bool reachable = true;
    std::optional<QString> stored;
    int reads = 0;
};

// Catches what the program opens with the system's open action (browser, e-mail).
class OpenedUrls final : public QObject {
    Q_OBJECT

public:
    OpenedUrls();
    ~OpenedUrls() override;

    QList<QUrl> urls;

public slots:
    void Open(const QUrl& url) { urls << url; }
};

}  // namespace kestrix::testing

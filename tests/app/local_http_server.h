#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <functional>
#include <vector>

#include "app/password_store.h"

namespace kestrix::testing {

// A small HTTP server on 127.0.0.1, any free port, served by the test's own event loop. Every
// request is kept; `respond` gives the whole answer to send, or nothing to stay silent.
class LocalHttpServer final {
public:
    struct Request {
        QByteArray target;                     // path and query as sent
        QMap<QByteArray, QByteArray> headers;  // names in lower case
    };
    using Respond = std::function<QByteArray(const Request&)>;

    LocalHttpServer();
    ~LocalHttpServer();

    QString Url(const QString& path = QString()) const;
    // An address on which nothing listens: connections are refused.
    static QString RefusedUrl();

    static QByteArray Answer(const QByteArray& body, int status = 200,
                             const QByteArray& headers = {});
    static QByteArray Redirect(const QString& to);

    Respond respond = [](const Request&) { return Answer("<html>ok</html>"); };
    std::vector<Request> requests;

private:
    void Serve(class QTcpSocket* socket);

    QTcpServer server_;
};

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

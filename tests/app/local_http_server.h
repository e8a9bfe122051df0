#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <functional>
#include <vector>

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

}  // namespace kestrix::testing

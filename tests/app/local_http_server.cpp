/*
 * Serves HTTP on a loopback port from the test's own event loop. The constructor listens and hands
 * each new connection to Serve, which collects bytes until the header block ends, records the
 * request and sends whatever respond returns. Answer and Redirect build complete raw responses for
 * respond to return.
 */
#include "local_http_server.h"

#include <QTcpSocket>
#include <memory>
#include <stdexcept>

namespace kestrix::testing {

LocalHttpServer::LocalHttpServer() {
    // Listening without a port lets the system pick a free one, and the loop takes every pending
    // connection per signal.
    if (!server_.listen(QHostAddress::LocalHost)) throw std::runtime_error("cannot listen");
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) Serve(socket);
    });
}

LocalHttpServer::~LocalHttpServer() = default;

QString LocalHttpServer::Url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

// Takes a free port and closes it again, so nothing listens there.
QString LocalHttpServer::RefusedUrl() {
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

QByteArray LocalHttpServer::Answer(const QByteArray& body, int status, const QByteArray& headers) {
    // Content-Length covers the body, and Connection: close marks that nothing follows; the reason
    // phrase is fixed.
    return "HTTP/1.1 " + QByteArray::number(status) + " Whatever\r\nContent-Type: text/html\r\n" +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n" + headers +
           "Connection: close\r\n\r\n" + body;
}

QByteArray LocalHttpServer::Redirect(const QString& to) {
    return Answer({}, 302, "Location: " + to.toLatin1() + "\r\n");
}

void LocalHttpServer::Serve(QTcpSocket* socket) {
    socket->setParent(&server_);
    // Shared so that the buffer lives as long as the connected lambda holds it.
    auto received = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
        *received += socket->readAll();
        // Any body is ignored, since only the header block is parsed.
        const qsizetype end = received->indexOf("\r\n\r\n");
        if (end < 0) return;
        const QList<QByteArray> lines = received->left(end).split('\n');
        Request request;
        request.target = lines[0].split(' ').value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            // Lines with no colon, or with one in first place, are skipped. Names are lower-cased
            // and values trimmed, which also drops the carriage return left by splitting at line
            // feeds.
            if (colon > 0)
                request.headers[lines[i].left(colon).trimmed().toLower()] =
                    lines[i].mid(colon + 1).trimmed();
        }
        // Cleared so that a further request on the same connection starts afresh.
        received->clear();
        requests.push_back(request);
        const QByteArray answer = respond(request);
        if (answer.isEmpty()) return;  // silent: the client waits for ever
        socket->write(answer);
        socket->disconnectFromHost();
    });
}

}  // namespace kestrix::testing

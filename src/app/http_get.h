#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

class QNetworkReply;

namespace kestrix {

struct HttpCredentials {
    QString user;
    QString password;
};

struct HttpResult {
    bool ok = false;
    QByteArray body;
    QString error;  // why it failed, for the log; never holds the credentials
};

// One GET at a time, as the league table and the version check send them: no proxy, at most
// five redirections, the whole request bounded by a time-out. It never blocks: the result
// comes later, through the callback, while the window goes on painting.
class HttpGet final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kTimeout{10'000};
    static constexpr int kMaxRedirects = 5;
    static constexpr qint64 kMaxBody = 1 << 20;  // what a status or version page could need

    explicit HttpGet(QObject* parent = nullptr);
    ~HttpGet() override;

    // Tests wait less than the real ten seconds.
    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    bool Busy() const { return reply_ != nullptr; }

    // Sends the request unless one is still running (then false, and nothing is sent).
    // Credentials go out as basic authentication, and are followed only by redirections to
    // the same host that do not give up encryption.
    using Done = std::function<void(const HttpResult&)>;
    bool Start(const QUrl& url, const std::optional<HttpCredentials>& credentials, Done done);

private:
    void Finish();

    QNetworkAccessManager manager_;
    QNetworkReply* reply_ = nullptr;
    QTimer deadline_;
    std::chrono::milliseconds timeout_ = kTimeout;
    QString failure_;  // set when this side ends the request
    Done done_;
};

}  // namespace kestrix

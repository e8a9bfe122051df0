/*
 * Sends one HTTP GET at a time through its own network manager and reports the outcome through a
 * callback. Start sets up the request and connects the handlers that may end the reply early: a
 * redirection check when credentials are sent, a cap on the body size, and the deadline timer.
 * Each handler records its reason in failure_ before aborting, so Finish can tell a request this
 * side ended from a network error. Finish runs once per reply, clears reply_ so that Busy turns
 * false, and hands on either the body or the reason.
 */
#include "app/http_get.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <utility>

namespace kestrix {

namespace {

constexpr const char* kUserAgent = "Mozilla/3.0 (compatible)";
constexpr const char* kAccept = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";

bool KeepsCredentialsSafe(const QUrl& from, const QUrl& to) {
    // A switch from https to any other scheme counts as giving up encryption, and the host must
    // match, ignoring case; for example, http to http on the same host passes.
    const bool downgrade =
        from.scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https");
    return !downgrade && to.host().compare(from.host(), Qt::CaseInsensitive) == 0;
}

}  // namespace

HttpGet::HttpGet(QObject* parent) : QObject(parent) {
    manager_.setProxy(QNetworkProxy::NoProxy);
    deadline_.setSingleShot(true);
    // The timer runs only while reply_ is set, because Start starts it after the get and Finish
    // stops it first.
    connect(&deadline_, &QTimer::timeout, this, [this] {
        failure_ = QStringLiteral("no answer within %1 ms").arg(timeout_.count());
        reply_->abort();
    });
}

HttpGet::~HttpGet() {
    if (reply_) {
        // Disconnecting first keeps the finished signal caused by the abort from reaching Finish
        // and the callback while the object is being destroyed.
        reply_->disconnect(this);
        reply_->abort();
    }
}

bool HttpGet::Start(const QUrl& url, const std::optional<HttpCredentials>& credentials, Done done) {
    if (Busy()) return false;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(kUserAgent));
    request.setRawHeader("Accept", kAccept);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    // With credentials, each redirection waits until the redirected handler below allows it;
    // without them, Qt follows only redirections that do not go from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         credentials ? QNetworkRequest::UserVerifiedRedirectPolicy
                                     : QNetworkRequest::NoLessSafeRedirectPolicy);
    if (credentials) {
        const QByteArray pair = (credentials->user + u':' + credentials->password).toUtf8();
        request.setRawHeader("Authorization", "Basic " + pair.toBase64());
    }
    done_ = std::move(done);
    failure_.clear();
    reply_ = manager_.get(request);
    QNetworkReply* reply = reply_;
    if (credentials) {
        // By the time it is asked, the reply already names the redirection's target.
        connect(reply, &QNetworkReply::redirected, this,
                [this, reply, from = url](const QUrl& target) mutable {
                    // The target may be relative, so it is resolved against the last URL followed,
                    // and from moves on to it, so a chain of redirections is checked one hop at a
                    // time.
                    const QUrl to = from.resolved(target);
                    if (KeepsCredentialsSafe(from, to)) {
                        from = to;
                        emit reply->redirectAllowed();
                        return;
                    }
                    failure_ = QStringLiteral("a redirection to another host is not followed");
                    reply->abort();
                });
    }
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received) {
        // The progress figure is the number of bytes received so far; past 1 << 20 = 1,048,576
        // bytes the reply is aborted.
        if (received <= kMaxBody) return;
        failure_ = QStringLiteral("the answer is longer than %1 bytes").arg(kMaxBody);
        reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, &HttpGet::Finish);
    deadline_.start(timeout_);
    return true;
}

void HttpGet::Finish() {
    deadline_.stop();
    QNetworkReply* reply = std::exchange(reply_, nullptr);
    reply->deleteLater();
    HttpResult result;
    // A reply that this side aborted also reports an error, but failure_ takes priority as the
    // message because it says why.
    result.ok = reply->error() == QNetworkReply::NoError && failure_.isEmpty();
    if (result.ok)
        result.body = reply->readAll();
    else
        result.error = failure_.isEmpty() ? reply->errorString() : failure_;
    // The callback may start the next request.
    const Done done = std::move(done_);
    done(result);
}

}  // namespace kestrix

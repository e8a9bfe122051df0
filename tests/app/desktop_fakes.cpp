/*
 * Fakes for the keyring and the system open action. The keyring answers through a zero-delay timer
 * on the caller's context, so results arrive from the event loop. OpenedUrls takes http, https and
 * mailto while it lives.
 */
#include "desktop_fakes.h"

#include <QDesktopServices>
#include <QTimer>

namespace kestrix::testing {

void FakeKeyring::Read(QObject* context, ReadDone done) {
    ++reads;
    // The lambda reads reachable and stored when it runs, so a test may change them after Read
    // returns.
    QTimer::singleShot(0, context, [this, done] {
        if (!reachable) return done(KeyringResult::Unreachable, QString());
        done(stored ? KeyringResult::Ok : KeyringResult::NotFound, stored.value_or(QString()));
    });
}

void FakeKeyring::Write(const QString& password, QObject* context, WriteDone done) {
    QTimer::singleShot(0, context, [this, password, done] {
        // An unreachable keyring keeps whatever it held.
        if (reachable) stored = password;
        done(reachable ? KeyringResult::Ok : KeyringResult::Unreachable);
    });
}

OpenedUrls::OpenedUrls() {
    for (const char* scheme : {"http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
}

OpenedUrls::~OpenedUrls() {
    // The handlers are removed so that none is left pointing at a destroyed object.
    for (const char* scheme : {"http", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

}  // namespace kestrix::testing

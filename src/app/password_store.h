#pragma once

#include <QString>
#include <functional>

class QObject;

namespace kestrix {

enum class KeyringResult { Ok, NotFound, Unreachable };

// Where the league-table password is kept between runs: the system keyring, never the
// settings file. Both operations answer later, through the callback, unless `context` is gone
// by then.
class PasswordStore {
public:
    virtual ~PasswordStore() = default;

    using ReadDone = std::function<void(KeyringResult, const QString& password)>;
    using WriteDone = std::function<void(KeyringResult)>;
    virtual void Read(QObject* context, ReadDone done) = 0;
    virtual void Write(const QString& password, QObject* context, WriteDone done) = 0;
};

// The system keyring through QtKeychain (Secret Service or KWallet, the Windows credential
// store, the macOS keychain). Without one it answers Unreachable; it never falls back to a
// file.
class KeychainPasswordStore final : public PasswordStore {
public:
    void Read(QObject* context, ReadDone done) override;
    void Write(const QString& password, QObject* context, WriteDone done) override;
};

}  // namespace kestrix

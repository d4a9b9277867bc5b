#pragma once

#include "SecretBox.h"

#include <QByteArray>
#include <QString>

namespace quor {

// SecretBox with libsodium's secretbox (XSalsa20-Poly1305): the protected form is a
// random nonce followed by the sealed bytes. The key is 32 random bytes kept in the file
// "secret.key" of a per-user private directory (mode 0700, the file 0600), created on
// first use. Without that file no stored secret opens: a lost key means the password must
// be typed again.
class SecretBoxSodium : public SecretBox {
public:
    // `keyDirectory` empty: the folder "keys" of the user's private data directory
    // (AppDataLocation); only that folder is made owner-only.
    explicit SecretBoxSodium(QString keyDirectory = {});
    ~SecretBoxSodium() override;
    SecretBoxSodium(const SecretBoxSodium &) = delete;
    SecretBoxSodium &operator=(const SecretBoxSodium &) = delete;

    std::optional<QByteArray> protect(const QByteArray &plain, QString *error) override;
    std::optional<QByteArray> unprotect(const QByteArray &sealed) override;
    // The nonce, the authentication tag and at least one byte.
    bool hasSealedShape(const QByteArray &bytes) const override;

    QString keyPath() const;

private:
    // Loads the key, creating it when `create` and it does not exist yet.
    bool loadKey(bool create, QString *error);

    QString m_directory;
    QByteArray m_key;
};

} // namespace quor

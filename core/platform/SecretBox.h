#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quor {

// Protects small secrets (the stored password) for the current user, so that the
// settings file does not hold them in the clear. Authenticated: a changed or foreign
// value does not open.
class SecretBox {
public:
    virtual ~SecretBox() = default;

    // The protected form of `plain`; nothing when protection is not possible (for
    // example the user's key cannot be created), with the reason in *error. The reason
    // never contains the secret.
    virtual std::optional<QByteArray> protect(const QByteArray &plain, QString *error) = 0;
    // The plain bytes; nothing when `sealed` was not made by protect() with this user's key.
    virtual std::optional<QByteArray> unprotect(const QByteArray &sealed) = 0;
    // Whether `bytes` have the shape of what protect() makes of a non-empty secret (with
    // any key): a value of that shape that does not open was sealed with a key that is
    // lost or replaced, not written in the clear.
    virtual bool hasSealedShape(const QByteArray &bytes) const = 0;
};

} // namespace quor

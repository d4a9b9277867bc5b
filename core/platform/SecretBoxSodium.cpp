#include "SecretBoxSodium.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sodium.h>

namespace quor {
namespace {

constexpr auto kOwnerOnlyDir = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr auto kOwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;

bool sodiumReady()
{
    // sodium_init() gives 0 the first time and 1 when already initialised; only a negative result
    // is a failure. The static keeps the answer for later calls.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

// The non-const data() detaches a shared array, so writing through this pointer does not change
// other copies.
unsigned char *bytes(QByteArray &data)
{
    return reinterpret_cast<unsigned char *>(data.data());
}

} // namespace

SecretBoxSodium::SecretBoxSodium(QString keyDirectory)
    : m_directory(keyDirectory.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
            : std::move(keyDirectory))
{ }

SecretBoxSodium::~SecretBoxSodium()
{
    if (!m_key.isEmpty())
        sodium_memzero(m_key.data(), std::size_t(m_key.size()));
}

QString SecretBoxSodium::keyPath() const
{
    return QDir(m_directory).filePath(QStringLiteral("secret.key"));
}

bool SecretBoxSodium::loadKey(bool create, QString *error)
{
    if (!m_key.isEmpty())
        return true;
    if (!sodiumReady()) {
        if (error)
            *error = QStringLiteral("libsodium could not be initialised");
        return false;
    }
    QFile file(keyPath());
    // An existing file that cannot be read or has the wrong size is reported and never replaced by
    // a new key.
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = file.errorString();
            return false;
        }
        // One byte more than a key is asked for, so a file that is too long fails the size check
        // just as a short one does.
        const QByteArray key = file.read(crypto_secretbox_KEYBYTES + 1);
        if (key.size() != crypto_secretbox_KEYBYTES) {
            if (error)
                *error = QStringLiteral("the key file \"%1\" is damaged").arg(keyPath());
            return false;
        }
        m_key = key;
        return true;
    }
    if (!create)
        return false;

    if (!QDir().mkpath(m_directory) || !QFile::setPermissions(m_directory, kOwnerOnlyDir)) {
        if (error)
            *error = QStringLiteral("cannot create the private directory \"%1\"").arg(m_directory);
        return false;
    }
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(bytes(key));
    // Written under a temporary name that only the owner can read, then renamed, so that
    // a key file is either whole or absent.
    QFile temp(keyPath() + QStringLiteral(".new"));
    // A leftover from an interrupted attempt would make the NewOnly open fail.
    temp.remove();
    const bool written = temp.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnlyFile)
        && temp.write(key) == key.size() && temp.flush();
    temp.close();
    // QFile::rename() does not overwrite, so a key file that appeared meanwhile stays and this
    // call fails.
    if (!written || !temp.rename(keyPath())) {
        if (error)
            *error = QStringLiteral("cannot write the key file \"%1\": %2")
                         .arg(keyPath(), temp.errorString());
        temp.remove();
        sodium_memzero(key.data(), std::size_t(key.size()));
        return false;
    }
    // Set only once the file is in place, so nothing is sealed with a key that was not stored.
    m_key = key;
    return true;
}

std::optional<QByteArray> SecretBoxSodium::protect(const QByteArray &plain, QString *error)
{
    if (!loadKey(true, error))
        return std::nullopt;
    QByteArray sealed(
        crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), Qt::Uninitialized);
    unsigned char *nonce = bytes(sealed);
    // Drawn anew for each call, because secretbox loses its secrecy when a nonce is used twice
    // with one key.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, bytes(plain),
        std::size_t(plain.size()), nonce, bytes(m_key));
    return sealed;
}

bool SecretBoxSodium::hasSealedShape(const QByteArray &bytes) const
{
    return bytes.size() > qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
}

std::optional<QByteArray> SecretBoxSodium::unprotect(const QByteArray &sealed)
{
    // Keeps the sizes below from going under zero. A value of exactly this length holds an empty
    // secret.
    if (sealed.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    if (!loadKey(false, nullptr))
        return std::nullopt;
    const unsigned char *nonce = bytes(sealed);
    const std::size_t cipherSize = std::size_t(sealed.size()) - crypto_secretbox_NONCEBYTES;
    QByteArray plain(qsizetype(cipherSize - crypto_secretbox_MACBYTES), Qt::Uninitialized);
    // The tag is checked here: a changed byte or another key gives a non-zero result and no plain
    // bytes.
    if (crypto_secretbox_open_easy(
            bytes(plain), nonce + crypto_secretbox_NONCEBYTES, cipherSize, nonce, bytes(m_key))
        != 0)
        return std::nullopt;
    return plain;
}

} // namespace quor

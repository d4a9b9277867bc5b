/*
 * Picks the given or the default folder, makes it, locks it and, for a given folder only, fills in
 * the paths inside it. Each failure leaves its message in error.
 */
#include "account/AccountClaim.h"

#include "account/AccountFolder.h"

namespace quor {

AccountClaim claimAccount(const std::optional<QString> &dir)
{
    AccountClaim claim;
    const QString folder = dir ? *dir : AccountFolder::defaultDir();
    if (folder.isEmpty()) {
        claim.error = QStringLiteral("Не удалось определить папку данных программы.");
        return claim;
    }
    const AccountFolder account(folder);
    claim.accountDir = account.dir();
    claim.lock = std::make_unique<AccountLock>(account.lockFile());
    // The folder must exist first because the lock file lies in it. The || stops at the first
    // failure, so tryLock() cannot overwrite the message from make().
    if (!account.make(&claim.error) || !claim.lock->tryLock(&claim.error))
        return claim;
    if (dir) {
        claim.settingsFile = account.settingsFile();
        claim.secretKeyDir = account.keyDir();
        claim.browserStorage = account.browserStorage();
        claim.logsDir = account.logsDir();
    }
    return claim;
}

} // namespace quor

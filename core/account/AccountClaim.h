#pragma once

#include "account/AccountLock.h"

#include <QString>

#include <memory>
#include <optional>

namespace quor {

// What both programs do first, before anything of an account is read or opened: the
// account's folder — the "--dir" one, or without it the default one
// (AccountFolder::defaultDir(), which holds the browser profile and the key) — made when
// missing and locked, so that no two programs play one account from one profile.
struct AccountClaim {
    std::unique_ptr<AccountLock> lock; // held until the program ends
    QString accountDir; // the folder locked
    // The parts of a "--dir" folder; empty without "--dir" (the runtime's defaults).
    QString settingsFile;
    QString secretKeyDir;
    QString browserStorage;
    QString logsDir;
    QString error; // not empty: refused, with the message for the person

    bool ok() const { return error.isEmpty(); }
};

AccountClaim claimAccount(const std::optional<QString> &dir);

} // namespace quor

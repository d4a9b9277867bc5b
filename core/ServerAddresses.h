#pragma once

#include <QString>
#include <QUrl>

namespace quor {

// The addresses of the "[Server]" section of the settings file (keys Game, Maker,
// Partner). Each is an absolute address without a trailing "/"; a path is appended
// with its leading "/".
struct ServerAddresses {
    QString game; // the game's base address (its start page)
    QString maker; // the maker's site (version notice, forum, update page)
    QString partner; // the partner's page

    // The game's host name, which some activities look for in a browser's address.
    QString gameHost() const { return QUrl(game).host(); }
    // The maker's page shown in its tab, in which the Start command looks for a version notice.
    QString makerStartPage() const { return maker + QStringLiteral("/?from=quor&ver=4.8"); }
    // The maker's update page, named in the version message.
    QString updatePage() const { return maker + QStringLiteral("/quor.php"); }

    // An address the user has not set yet: not an http(s) address with a host, or one
    // under the reserved top-level domain ".invalid" (the placeholders a save writes).
    static bool isPlaceholder(const QString &address);
    // Why a run cannot start while an address is still a placeholder, and where to set
    // it (empty when every address is set). The window and the headless runner show it.
    QString unsetMessage() const;
};

} // namespace quor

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
};

} // namespace quor

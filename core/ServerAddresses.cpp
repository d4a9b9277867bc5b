/*
 * Decides whether the three server addresses are usable and, when some are not, builds one message
 * that lists each one still unset, so the user can fill them in together.
 */
#include "ServerAddresses.h"

#include <QStringList>

namespace quor {

bool ServerAddresses::isPlaceholder(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return true;
    const QString host = url.host().toLower();
    // The leading dot keeps the match to a whole label: "game.invalid" counts as unset,
    // "gameinvalid" does not.
    return host.isEmpty() || host == u"invalid" || host.endsWith(u".invalid");
}

QString ServerAddresses::unsetMessage() const
{
    QStringList unset;
    if (isPlaceholder(game))
        unset << QStringLiteral("игра");
    if (isPlaceholder(maker))
        unset << QStringLiteral("сайт разработчика");
    if (isPlaceholder(partner))
        unset << QStringLiteral("страница партнёра");
    if (unset.isEmpty())
        return {};
    return QStringLiteral("Не заданы адреса сервера (%1).\n\nУкажите их в группе «Сервер» на "
                          "странице «Общие» вкладки «Настройки» и нажмите «Сохранить "
                          "изменения» (в файле Quor.ini это раздел [Server]).")
        .arg(unset.join(QStringLiteral(", ")));
}

} // namespace quor

/*
 * Sorts the program's messages into the kind names a webhook receives and builds the JSON body
 * that carries them. A finish notice gets its kind from how its text starts, a message box from
 * one fixed sentence; json then takes such a kind together with the time and the text. The
 * functions share no state and need no order of calls.
 */
#include "notify/Notice.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <array>
#include <utility>

namespace quor::Notice {

QString kindOf(const QString &message)
{
    // The texts of the callers of NotifyByFlag, as they pass them.
    static const std::array<std::pair<const char *, const char *>, 9> kinds { {
        { "Атака завершена", "fight" },
        { "Вылезла капча", "captcha" },
        { "Патруль завершен", "patrol" },
        { "Работа в шаурбургерсе завершена", "job" },
        { "Добыто руды", "metro" },
        { "Не удалось добыть руду", "metro" },
        { "Слишком маленькая вероятность", "metro" },
        { "Настройки не сохранены", "settings" },
        { "История не пишется в файл", "log" },
    } };
    // Callers may put line breaks before the text, as in "\r\rПатруль завершен"; untrimmed, it
    // would match no prefix.
    const QString text = message.trimmed();
    for (const auto &[start, kind] : kinds) {
        if (text.startsWith(QString::fromUtf8(start)))
            return QString::fromLatin1(kind);
    }
    return QStringLiteral("notice");
}

QString kindOfMessageBox(const QString &text)
{
    return text.startsWith(QStringLiteral("Для продолжения работы скачайте новую версию бота"))
        ? QStringLiteral("version")
        : QStringLiteral("stop");
}

QByteArray json(const QDateTime &time, const QString &kind, const QString &text)
{
    QString body = text.trimmed();
    // The pair goes first: replacing a lone '\r' first would turn "\r\n" into two line breaks.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Qt::ISODate writes no offset for a plain local time, hence the conversion to a time with a
    // fixed offset.
    const QJsonObject object {
        { QStringLiteral("time"),
            time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate) },
        { QStringLiteral("kind"), kind },
        { QStringLiteral("text"), body },
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

bool isWebhookAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

} // namespace quor::Notice

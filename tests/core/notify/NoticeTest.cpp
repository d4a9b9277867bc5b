/*
 * Checks how the text of a popup becomes a notice: which kind it gets, which JSON body carries it,
 * which addresses count as a webhook, and when a notice is sent at all. The first three tests call
 * the functions of Notice directly on fixed strings. The last one goes through NotifyByFlag with a
 * RecordingOperator, whose lists of notices and popups and count of sounds show what a flag set
 * off.
 */
#include "notify/Notice.h"
#include "platform/NotifyByFlag.h"

#include "RecordingOperator.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace quor {
namespace {

// The kind is derived from the Russian wording alone, so rewording one of these messages elsewhere
// needs the same change in kindOf. The last row shows the fallback: a text that fits no other row
// gives "notice".
TEST(Notice, TheKindOfEveryFinishNotice)
{
    const std::pair<QString, QString> cases[] = {
        { QStringLiteral(
              "Атака завершена\r\rПолучено монет: 5\rПолучено опыта: 1\rПолучено руды: 0"),
            QStringLiteral("fight") },
        { QStringLiteral("\r\rВылезла капча"), QStringLiteral("captcha") },
        { QStringLiteral("\r\rПатруль завершен"), QStringLiteral("patrol") },
        { QStringLiteral("\r\rРабота в шаурбургерсе завершена"), QStringLiteral("job") },
        { QStringLiteral("\r\rДобыто руды: 3"), QStringLiteral("metro") },
        { QStringLiteral("\r\rНе удалось добыть руду"), QStringLiteral("metro") },
        { QStringLiteral("\r\rСлишком маленькая вероятность"), QStringLiteral("metro") },
        { QStringLiteral("\r\rНастройки не сохранены"), QStringLiteral("settings") },
        { QStringLiteral("\r\rИстория не пишется в файл"), QStringLiteral("log") },
        { QStringLiteral("\r\rТестовое сообщение"), QStringLiteral("notice") },
    };
    for (const auto &[message, kind] : cases)
        EXPECT_EQ(Notice::kindOf(message), kind) << message.toStdString();

    // Message boxes have a separate function with kinds of their own: "version" for the box about
    // a new version, "stop" for those that end the work.
    EXPECT_EQ(Notice::kindOfMessageBox(
                  QStringLiteral("Для продолжения работы скачайте новую версию бота по адресу:\n\n"
                                 "http://maker/quor.php")),
        QStringLiteral("version"));
    // The log-in's stops: the password whose key is gone, the game refusing the log-in.
    for (const QString &stop : { QStringLiteral("Для продолжения работы закройте чат"),
             QStringLiteral("Сохранённый пароль не удалось расшифровать (ключ потерян или "
                            "заменён). Введите пароль заново в настройках (Общие > Автологин)."),
             QStringLiteral("Игра трижды подряд отказала во входе с сохранёнными e-mail и "
                            "паролем. Проверьте их в настройках (Общие > Автологин) и "
                            "запустите бота.") })
        EXPECT_EQ(Notice::kindOfMessageBox(stop), QStringLiteral("stop")) << stop.toStdString();
}

TEST(Notice, TheBodyIsSmallJsonWithTimeKindAndText)
{
    // A fixed offset of 3600 seconds makes the expected time end in +01:00 whatever the zone of
    // the machine that runs the test.
    const QDateTime when(QDate(2026, 12, 14), QTime(23, 40, 5), QTimeZone(3600));
    const QByteArray body = Notice::json(when, QStringLiteral("fight"),
        QStringLiteral("Атака завершена\r\rПолучено монет: \"5\"\rПолучено руды: 1"));
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    // Exactly three fields, so adding one to the body fails here.
    EXPECT_EQ(object.size(), 3);
    EXPECT_EQ(object.value(QStringLiteral("time")).toString(),
        QStringLiteral("2026-12-14T23:40:05+01:00"));
    EXPECT_EQ(object.value(QStringLiteral("kind")).toString(), QStringLiteral("fight"));
    // Each \r inside the text becomes \n, and the quotes around 5 come back unchanged after
    // parsing, which shows they were escaped.
    EXPECT_EQ(object.value(QStringLiteral("text")).toString(),
        QStringLiteral("Атака завершена\n\nПолучено монет: \"5\"\nПолучено руды: 1"));
    // The popup's centring breaks do not travel.
    EXPECT_EQ(QJsonDocument::fromJson(Notice::json(when, QStringLiteral("captcha"),
                                          QStringLiteral("\r\rВылезла капча")))
                  .object()
                  .value(QStringLiteral("text"))
                  .toString(),
        QStringLiteral("Вылезла капча"));
}

TEST(Notice, OnlyHttpAndHttpsAddresses)
{
    const std::pair<const char *, bool> cases[] = {
        { "https://ntfy.example/quor", true },
        { "http://127.0.0.1:8080/hook?token=abc", true },
        { "  HTTPS://Example.org/x  ", true },
        { "ftp://example.org/x", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "example.org/x", false },
        { "http://", false },
        { "http:///path", false },
        { "", false },
    };
    for (const auto &[address, ok] : cases)
        EXPECT_EQ(Notice::isWebhookAddress(QString::fromLatin1(address)), ok) << address;
}

TEST(Notice, NotifyByFlagSendsOnlyTheChosenNotices)
{
    // Flags 1 to 3 send the notice: 1 adds the popup, 2 the sound, 3 both. The values -1, 0 and 4
    // lie just outside the range and must do nothing.
    for (int flag : { -1, 0, 1, 2, 3, 4 }) {
        SCOPED_TRACE(flag);
        RecordingOperator op;
        NotifyByFlag(op, flag, QStringLiteral("\r\rВылезла капча"));
        const bool chosen = flag >= 1 && flag <= 3;
        EXPECT_EQ(op.notices,
            chosen ? QStringList { QStringLiteral("captcha: \r\rВылезла капча") } : QStringList());
        EXPECT_EQ(op.popups.size(), flag == 1 || flag == 3 ? 1 : 0);
        EXPECT_EQ(op.sounds, flag == 2 || flag == 3 ? 1 : 0);
    }
}

} // namespace
} // namespace quor

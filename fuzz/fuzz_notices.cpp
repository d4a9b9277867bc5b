// The notices and the daily history files: the kind of a finish notice and of a message
// box, the JSON body (read back whole), the webhook address test, the daily files' names
// (a date's name reads back as that date, and any name read as a date is that date's
// name) and the line written, which never holds the password.
#include "FuzzInput.h"

#include "account/DailyLog.h"
#include "notify/Notice.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

using namespace quor;

namespace {

bool oneOf(const QString &kind, std::initializer_list<const char *> kinds)
{
    for (const char *k : kinds) {
        if (kind == QLatin1String(k))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    // A moment of the years 1970 ... 2038 and an offset of up to ±14 h, a day of the years
    // 1 ... 9999.
    const qint64 seconds = qint64(in.byte()) << 24 | in.byte() << 16 | in.byte() << 8 | in.byte();
    const int offset = (int(in.byte()) - 128) * 420; // whole minutes, as the zones have today
    const int day = int(in.byte()) << 16 | in.byte() << 8 | in.byte();
    const QString secret = in.text();
    const QString kind = in.text();
    const QString text = in.rest();

    QUOR_FUZZ_CHECK(oneOf(Notice::kindOf(text),
        { "fight", "captcha", "patrol", "job", "metro", "settings", "notice" }));
    QUOR_FUZZ_CHECK(oneOf(Notice::kindOfMessageBox(text), { "version", "stop" }));

    const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds, Qt::OffsetFromUTC, offset);
    const QByteArray body = Notice::json(time, kind, text);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    QUOR_FUZZ_CHECK(error.error == QJsonParseError::NoError && doc.isObject());
    const QJsonObject object = doc.object();
    QUOR_FUZZ_CHECK(object.value(QStringLiteral("kind")).toString() == kind);
    QString expected = text.trimmed();
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QUOR_FUZZ_CHECK(object.value(QStringLiteral("text")).toString() == expected);
    const QDateTime stamp
        = QDateTime::fromString(object.value(QStringLiteral("time")).toString(), Qt::ISODate);
    QUOR_FUZZ_CHECK(stamp.isValid() && stamp == time);

    if (Notice::isWebhookAddress(text)) {
        const QUrl url(text.trimmed());
        QUOR_FUZZ_CHECK(url.scheme().startsWith(QLatin1String("http"), Qt::CaseInsensitive));
        QUOR_FUZZ_CHECK(!url.host().isEmpty());
    }

    const QDate date = QDate(1, 1, 1).addDays(day % 3652059);
    QUOR_FUZZ_CHECK(DailyLog::dateOfFileName(DailyLog::fileName(date)) == date);
    if (const std::optional<QDate> named = DailyLog::dateOfFileName(text))
        QUOR_FUZZ_CHECK(DailyLog::fileName(*named) == text);

    DailyLog log;
    log.setSecret(secret);
    const QString line = log.line(time, text);
    QUOR_FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
    const QString message = line.sliced(line.indexOf(QStringLiteral("  #  ")) + 5);
    // The mask itself is made of '*': a password with one can meet its own mask.
    if (!secret.isEmpty() && !secret.contains(u'*') && message.contains(secret)) {
        std::fprintf(stderr, "the line \"%s\" holds the password \"%s\"\n", qPrintable(line),
            qPrintable(secret));
        std::abort();
    }
    return 0;
}

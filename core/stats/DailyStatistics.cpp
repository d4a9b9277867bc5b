/*
 * Keeps totals per local date and carries them between runs as a JSON file. count() changes only
 * memory and sets the changed mark; load() parses the file with fromJson() and adds its days to
 * those already counted; save() trims, then writes what toJson() gives. The changed mark, the
 * writable flag and the last failure text decide whether a save writes and what it reports. Until
 * a path is set, load() and save() touch no file.
 */
#include "DailyStatistics.h"

#include "settings/AtomicFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <climits>

namespace quor {

namespace {

// Indexed by the value of DayCount, so both must keep the same order. A renamed key would make the
// counts in existing files read as absent, which means zero.
const char *const Keys[DayCountKinds] = { "fightsWon", "fightsLost", "coinsWon", "coinsLost",
    "oreFights", "oreThimbles", "oreMetro", "patrols", "shifts", "digs" };

qint64 addSaturated(qint64 a, qint64 b)
{
    // The bound is tested by subtraction because a + b itself could overflow: with a = LLONG_MAX -
    // 2 and b = 5, a exceeds LLONG_MAX - 5 and the maximum is returned.
    if (b > 0 && a > LLONG_MAX - b)
        return LLONG_MAX;
    return a + b; // both are never negative
}

// The largest whole number a JSON double holds exactly.
constexpr double MaxExact = 9007199254740992.0;

} // namespace

bool DayTotals::isEmpty() const
{
    for (qint64 value : values)
        if (value != 0)
            return false;
    return true;
}

void DayTotals::add(const DayTotals &other)
{
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = addSaturated(values[i], other.values[i]);
}

DailyStatistics::DailyStatistics(Today today)
    : m_today(today ? std::move(today) : Today([] { return QDate::currentDate(); }))
{ }

QString DailyStatistics::keyOf(DayCount what)
{
    return QString::fromLatin1(Keys[int(what)]);
}

void DailyStatistics::count(DayCount what, qint64 amount)
{
    // Returning before m_days is indexed keeps a zero amount from creating an empty day, since
    // operator[] inserts a missing date.
    if (amount <= 0)
        return;
    DayTotals &day = m_days[m_today()];
    day[what] = addSaturated(day[what], amount);
    m_dirty = true;
    if (m_listener)
        m_listener();
}

QByteArray DailyStatistics::toJson(const QMap<QDate, DayTotals> &days)
{
    // QMap iterates in key order, so the file lists the oldest day first.
    QJsonArray list;
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        QJsonObject day;
        day.insert(QStringLiteral("date"), it.key().toString(Qt::ISODate));
        // Counts above MaxExact are written as MaxExact; fromJson() refuses a larger number, and
        // with it the whole file.
        for (int i = 0; i < DayCountKinds; ++i)
            day.insert(
                keyOf(DayCount(i)), double(std::min<qint64>(it.value().values[i], MaxExact)));
        list.append(day);
    }
    QJsonObject top;
    top.insert(QStringLiteral("format"), Format);
    top.insert(QStringLiteral("version"), Version);
    top.insert(QStringLiteral("days"), list);
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

bool DailyStatistics::fromJson(const QByteArray &data, QMap<QDate, DayTotals> *days, QString *why)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        *why
            = QStringLiteral("не JSON (%1, позиция %2)").arg(error.errorString()).arg(error.offset);
        return false;
    }
    const QJsonObject top = document.object();
    // For a document that is not an object, object() gives an empty one, so the lookup is
    // harmless.
    if (!document.isObject() || top.value(QStringLiteral("format")).toString() != Format) {
        *why = QStringLiteral("это не файл статистики Quor");
        return false;
    }
    const QJsonValue version = top.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() != Version) {
        *why = QStringLiteral("версия формата %1, а эта программа читает %2")
                   .arg(version.toVariant().toString())
                   .arg(Version);
        return false;
    }
    if (!top.value(QStringLiteral("days")).isArray()) {
        *why = QStringLiteral("нет списка дней");
        return false;
    }
    // Days collect in a local map, so a failure at a late entry leaves the caller's map untouched.
    QMap<QDate, DayTotals> read;
    const QJsonArray list = top.value(QStringLiteral("days")).toArray();
    for (qsizetype n = 0; n < list.size(); ++n) {
        const QJsonObject day = list[n].toObject();
        const QDate date
            = QDate::fromString(day.value(QStringLiteral("date")).toString(), Qt::ISODate);
        if (!list[n].isObject() || !date.isValid()) {
            *why = QStringLiteral("день %1 без даты").arg(n + 1);
            return false;
        }
        DayTotals totals;
        for (int i = 0; i < DayCountKinds; ++i) {
            const QJsonValue value = day.value(keyOf(DayCount(i)));
            if (value.isUndefined())
                continue; // a count this day never had
            const double number = value.toDouble(-1);
            // The range is checked before the cast, because converting a double outside qint64 is
            // undefined. The last test refuses fractions: 2.5 becomes 2 and differs, while 3.0
            // passes.
            if (!value.isDouble() || number < 0 || number > MaxExact || number != qint64(number)) {
                *why = QStringLiteral("значение «%1» за %2 не целое неотрицательное число")
                           .arg(keyOf(DayCount(i)), date.toString(Qt::ISODate));
                return false;
            }
            totals.values[size_t(i)] = qint64(number);
        }
        read[date].add(totals); // a date twice: both count
    }
    *days = std::move(read);
    return true;
}

QStringList DailyStatistics::load()
{
    QStringList lines;
    if (m_path.isEmpty())
        return lines;
    QFile file(m_path);
    if (!file.exists())
        return lines;
    QString why;
    QMap<QDate, DayTotals> read;
    bool ok = false;
    // The size is checked first, so an oversized file is never read into memory.
    if (QFileInfo(m_path).size() > MaxFileSize)
        why = QStringLiteral("файл больше %1 байт").arg(MaxFileSize);
    else if (!file.open(QIODevice::ReadOnly))
        why = file.errorString();
    else
        ok = fromJson(file.readAll(), &read, &why);
    // Closed before the rename below, since Windows does not normally rename an open file.
    file.close();
    if (ok) {
        // Adding keeps what was counted before the load; loading the same file twice would
        // therefore double its days.
        for (auto it = read.cbegin(); it != read.cend(); ++it)
            m_days[it.key()].add(it.value());
        if (!trim().isEmpty())
            m_dirty = true;
        return lines;
    }
    // Never written over: moved aside whole, then the days start afresh.
    const QString aside = m_path + QStringLiteral(".broken-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (QFile::rename(m_path, aside)) {
        lines << QStringLiteral("Файл статистики по дням %1 не прочитан: %2. Он сохранён как %3, "
                                "итоги по дням начаты заново.")
                     .arg(m_path, why, aside);
        m_dirty = true; // a whole file again at the next save
    } else {
        // Nothing here sets this back, so save() stops before writing while counting goes on in
        // memory.
        m_writable = false;
        lines << QStringLiteral("Файл статистики по дням %1 не прочитан: %2. Отложить его в "
                                "сторону не удалось (%3), поэтому итоги по дням не будут "
                                "записаны в него до перезапуска программы.")
                     .arg(m_path, why, file.errorString());
    }
    return lines;
}

QList<QDate> DailyStatistics::trim()
{
    QList<QDate> dropped;
    const QDate today = m_today();
    for (;;) {
        // Today's date always stays, beside the 30 latest when the clock stands behind
        // them (it still counts there).
        auto oldest = m_days.begin();
        const bool todayOldest = oldest != m_days.end() && oldest.key() == today;
        // With today oldest and 30 later dates, the size is 31 but counts as 30, so nothing is
        // dropped.
        if (m_days.size() - (todayOldest ? 1 : 0) <= KeptDays)
            break;
        if (todayOldest)
            ++oldest;
        // Only dates inside the window, or ahead of it, are reported. If today is 31 March, the
        // limit is 1 March: that date goes silently, while 2 March would be returned.
        if (oldest.key() > today.addDays(-KeptDays))
            dropped << oldest.key();
        // erase() invalidates the iterator, so each round fetches the oldest date again.
        m_days.erase(oldest);
    }
    return dropped;
}

QStringList DailyStatistics::save()
{
    QStringList lines;
    // Trimming comes before the early return, so memory stays bounded even when nothing can be
    // written.
    const QList<QDate> dropped = trim();
    for (const QDate &date : dropped)
        lines << QStringLiteral("Итоги за %1 удалены из статистики по дням: в ней уже %2 более "
                                "поздних дней (проверьте дату на часах компьютера).")
                     .arg(date.toString(QStringLiteral("dd.MM.yyyy")))
                     .arg(KeptDays);
    if (!dropped.isEmpty())
        m_dirty = true;
    if (!m_dirty || m_path.isEmpty() || !m_writable)
        return lines;
    QString reason;
    if (!writeFileAtomically(m_path, toJson(m_days), &reason)) {
        // A repeated reason is reported once. The changed mark stays set, so the next save tries
        // again; a success clears the stored reason, so the same failure later is reported anew.
        if (reason != m_lastFailure)
            lines << QStringLiteral("Статистика по дням не записана в файл %1: %2. Бот продолжает "
                                    "работу; запись будет повторена через минуту.")
                         .arg(m_path, reason);
        m_lastFailure = reason;
        return lines;
    }
    m_lastFailure.clear();
    m_dirty = false;
    return lines;
}

} // namespace quor

#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace quor {

// What is counted per day.
enum class DayCount {
    FightsWon,
    FightsLost,
    CoinsWon, // coins of fights won and of caravans robbed
    CoinsLost, // coins taken in fights lost
    OreFights,
    OreThimbles,
    OreMetro,
    Patrols, // patrols that ended
    Shifts, // shifts at the fast-food job that ended
    Digs, // digs in the metro, with ore or without
};
inline constexpr int DayCountKinds = 10;

// The totals of one day (the local date).
struct DayTotals {
    std::array<qint64, DayCountKinds> values {};

    qint64 operator[](DayCount what) const { return values[size_t(what)]; }
    qint64 &operator[](DayCount what) { return values[size_t(what)]; }
    bool operator==(const DayTotals &other) const { return values == other.values; }
    bool isEmpty() const;
    // Both days summed, held at the bounds of qint64.
    void add(const DayTotals &other);
};

// Statistics that last: the totals of each day, kept in the account's folder across
// restarts ("statistics.json", UTF-8 JSON, owner-only, written atomically). The day is
// the local date of the moment something is counted. A clock that jumps back counts
// into the older date (added to what that date holds); one that jumps ahead counts into
// the later one. The 30 latest dates are kept, and today's beside them when the clock
// stands behind them; a date is dropped only when 30 later ones exist, and a dropped date that a
// right clock would still keep (within the 30 days up to today) is said in the history.
//
// QtCore only: the runtime owns one per account, the activities count through
// Statistics::countDay, the runners save it once a minute and at exit.
class DailyStatistics {
public:
    using Today = std::function<QDate()>;
    static constexpr int KeptDays = 30;
    static inline const QString FileName = QStringLiteral("statistics.json");
    static inline const QString Format = QStringLiteral("quor-daily-statistics");
    static constexpr int Version = 1;
    // A real file holds 30 short records; anything larger is no file of this program.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    // `today`: the local date now; empty: the system's.
    explicit DailyStatistics(Today today = {});

    // The file; empty: nothing is read or written.
    void setFile(const QString &path) { m_path = path; }
    QString filePath() const { return m_path; }

    // Counts `amount` of `what` into today's totals (a negative amount counts nothing).
    void count(DayCount what, qint64 amount = 1);

    // The kept days, oldest first.
    const QMap<QDate, DayTotals> &days() const { return m_days; }
    DayTotals day(const QDate &date) const { return m_days.value(date); }
    QDate today() const { return m_today(); }

    // Reads the file and merges its days into those counted already. A missing file is
    // no error. A file that cannot be read, is broken or of another format is moved
    // aside (renamed "statistics.json.broken-YYYYMMDD-HHMMSS", never deleted) and the
    // days start afresh; when it cannot even be moved aside, nothing is written over it
    // while the program runs. Returns the history lines to post (empty when all went well).
    QStringList load();

    // Writes the days when something changed since the last write (or the file must be
    // made whole); the history lines to post: one per new reason of failure, and one for
    // each date dropped that a right clock would still keep.
    QStringList save();
    bool hasUnsavedChanges() const { return m_dirty; }

    // Called after every count (the window's table follows it).
    void setChangeListener(std::function<void()> listener) { m_listener = std::move(listener); }

    // The file's text for these days, and the days of a file's text (false: not a file of
    // this format; `why` tells what is wrong).
    static QByteArray toJson(const QMap<QDate, DayTotals> &days);
    static bool fromJson(const QByteArray &data, QMap<QDate, DayTotals> *days, QString *why);
    // The JSON key of each kind, in the order of DayCount.
    static QString keyOf(DayCount what);

private:
    // Drops the oldest dates beyond KeptDays (never today's); the dropped dates that fall
    // within the KeptDays days up to today.
    QList<QDate> trim();

    Today m_today;
    QString m_path;
    QMap<QDate, DayTotals> m_days;
    bool m_dirty = false;
    bool m_writable = true; // false: a file that could not be read nor moved aside
    QString m_lastFailure;
    std::function<void()> m_listener;
};

} // namespace quor

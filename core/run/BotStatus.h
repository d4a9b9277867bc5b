#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include "run/RunCounters.h"

#include <optional>

namespace quor {

class Clock;

// What the bot is doing now, for the person who looks in (the window's status line, the
// tray's tool tip, the headless runner's output) and for whatever else reads it: the
// activity's short Russian label, since when, the end the page's countdown promises, the
// moment the wait is given up (its ceiling), the last page copied successfully and the
// restarts in a row. Every step of the pass and every wait tells it; it holds no widget
// and decides nothing.
//
// Times are the monotonic Clock's milliseconds; the status line turns them into the
// user's time of day with the wall time it is given.
class BotStatus : public QObject {
    Q_OBJECT
public:
    struct Activity {
        QString label; // «Патруль», «Отдых после драки», «Остановлен» …
        qint64 sinceMs = 0;
        std::optional<qint64> expectedEndMs; // from a countdown the page shows
        std::optional<qint64> ceilingMs; // the wait is given up then

        // A wait of the game (not a step of the pass): it has a ceiling or a countdown.
        bool isWait() const { return ceilingMs.has_value() || expectedEndMs.has_value(); }
    };

    // Where the run stands between runs, as the runner decides it: playing (a run lasts
    // or a restart comes), waiting for a daily schedule to start the bot, or stopped by a
    // message that needs a person (the captcha, the chat, the version notice, refused
    // log-ins, broken settings) with no restart to come.
    enum class Standing { Playing, AwaitingSchedule, NeedsPerson };

    static inline const QString Stopped = QStringLiteral("Остановлен");
    static inline const QString WaitingForRestart = QStringLiteral("Ожидание рестарта");

    explicit BotStatus(const Clock &clock);

    const Activity &activity() const { return m_activity; }
    // A new activity from now on (also the same label again: a new wait begins).
    void setActivity(const QString &label, std::optional<qint64> ceilingMs = std::nullopt);
    // The activity of before, given back whole (a wait inside a step has ended).
    void restore(const Activity &activity);
    // The end a countdown on the page promises (nothing: none is shown).
    void setExpectedEnd(std::optional<qint64> endMs);

    // A game page was copied and was no error page (counted in pagesRead too).
    void pageCopied();
    std::optional<qint64> lastPageMs() const { return m_lastPageMs; }

    // A restart handler has started the bot again (after an error page, a given-up
    // wait or a new log-in).
    void restarted() { ++m_restartsInRow; }
    int restartsInRow() const { return m_restartsInRow; }

    // A wait was given up at its ceiling: how often in a row this wait has been given up
    // now (another wait given up starts the count again).
    int gaveUp(const QString &waitLabel);
    // A pass has ended: one that read the character page and gave up no wait ends both
    // streaks (restarts and give-ups).
    void characterPageRead() { m_characterPageRead = true; }
    void passEnded();

    // Since when the status exists (the bot was made): the reference of a start that has
    // read no good page yet.
    qint64 startedMs() const { return m_startedMs; }

    RunCounters &counters() { return m_counters; }
    const RunCounters &counters() const { return m_counters; }

    Standing standing() const { return m_standing; }
    void setStanding(Standing standing) { m_standing = standing; }
    // The process stays up after a run that needs a person, its browsers stopped.
    bool parked() const { return m_parked; }
    void setParked(bool parked) { m_parked = parked; }

    // «Сейчас: патруль, до 14:32 (ещё 17:40) · последняя страница 3 с назад»
    QString line(const QDateTime &wallNow) const;

signals:
    // The activity changed (not the countdowns: those move by themselves).
    void activityChanged();

private:
    const Clock &m_clock;
    qint64 m_startedMs = 0;
    RunCounters m_counters;
    Standing m_standing = Standing::Playing;
    bool m_parked = false;
    Activity m_activity { Stopped, 0, std::nullopt, std::nullopt };
    std::optional<qint64> m_lastPageMs;
    int m_restartsInRow = 0;
    QString m_givenUpWait;
    int m_givenUpInRow = 0;
    bool m_characterPageRead = false;
    bool m_gaveUpThisPass = false;
};

// A span of time as the status line writes it: "17:40", "1:05:09".
QString spanText(qint64 ms);

} // namespace quor

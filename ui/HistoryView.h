#pragma once

#include <QColor>
#include <QPlainTextEdit>

namespace quor {

// The history list of the tab "История": read-only, newest line on top, never trimmed,
// never saved by itself. Every line also goes to the program's log (stderr), so an
// unattended run can be followed; a secret set with setSecret() is masked in both.
//
// What a player reads: a filter (only the lines that contain a text, any letter case),
// the developer mode's "$" lines hidden on request, and stops, captchas and errors set
// apart by colour. Lines that are not shown stay in the list (hidden blocks), so
// toPlainText() and lines() always hold the whole history.
class HistoryView : public QPlainTextEdit {
    Q_OBJECT
public:
    // What a line tells, judged from the bot's own texts.
    enum class Kind {
        Plain,
        Stop, // the Stop command, a message box that ended a run («Сообщение: …»)
        Captcha, // «Вылезла капча.»
        Error, // a page that did not open, a restart, a wait given up, a failed write
    };

    explicit HistoryView(QWidget *parent = nullptr);

    void post(const QString &message);
    // The user's password: never shown, never logged, as "***" whatever its length (as
    // in the daily log and the headless output).
    void setSecret(const QString &secret) { m_secret = secret; }

    // The lines, newest first (the shown and the hidden).
    QStringList lines() const;
    // The lines in sight, newest first, as shown.
    QStringList shownLines() const;

    // Shows only the lines containing `text` (letter case aside); empty: all.
    void setFilter(const QString &text);
    QString filter() const { return m_filter; }
    // Hides the lines whose message starts with "$" (the developer mode's).
    void setDeveloperLinesHidden(bool hidden);
    bool developerLinesHidden() const { return m_hideDeveloper; }

    // The kind of the shown line `index` (0: the newest in sight).
    Kind shownLineKind(int index) const;

    // Writes shownLines() to `path`: UTF-8, one line each, the password masked, atomic
    // and owner-only. The reason when it failed, else empty.
    QString saveShownLines(const QString &path) const;

    static Kind kindOf(const QString &message);
    static bool isDeveloperLine(const QString &message)
    {
        return message.startsWith(QLatin1Char('$'));
    }
    // The colour a kind's lines are written in, and the tint behind them (Plain: none).
    static QColor colorOf(Kind kind);
    static QColor backgroundOf(Kind kind);

    // The local time of day in the locale's long time format, without a time zone.
    static QString timeOfDay(const QTime &time);

private:
    bool entryShown(const QString &text, int state) const;
    void applyVisibility();
    QString masked(QString text) const;

    QString m_secret;
    QString m_filter;
    bool m_hideDeveloper = false;
};

} // namespace quor

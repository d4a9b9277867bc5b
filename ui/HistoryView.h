#pragma once

#include <QPlainTextEdit>

namespace quor {

// The history list of the tab "История": read-only, newest line on top, never trimmed,
// never saved. Every line also goes to the program's log (stderr), so an unattended run
// can be followed; a secret set with setSecret() is masked in both.
class HistoryView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit HistoryView(QWidget *parent = nullptr);

    void post(const QString &message);
    // The user's password: never shown, never logged, as "***" whatever its length (as
    // in the daily log and the headless output).
    void setSecret(const QString &secret) { m_secret = secret; }

    // The lines, newest first.
    QStringList lines() const;

    // The local time of day in the locale's long time format, without a time zone.
    static QString timeOfDay(const QTime &time);

private:
    QString m_secret;
};

} // namespace quor

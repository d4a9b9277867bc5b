#pragma once

#include "platform/Operator.h"

#include <QString>

#include <cstdio>
#include <functional>

namespace quor {

class DailyLog;
struct Settings;

// The Operator of the headless runner: every history line goes to standard output as
// "time  #  message" (the local time in the locale's long format, as in the window's
// history), one line each, flushed at once. Message boxes and popups become such lines
// with the prefixes "Сообщение: " and "Оповещение: "; line breaks inside a message become
// spaces. The stored password is masked as "***" in every line. Sounds are not played.
class HeadlessOperator : public Operator {
public:
    explicit HeadlessOperator(std::FILE *out = stdout);

    // The record whose Password is masked (set once the settings are loaded).
    void setSettings(const Settings *settings) { m_settings = settings; }
    // Called when a run has begun (the Start command shows the game tab after it cleared
    // the Stop flag).
    // The daily history files every line also goes to (none: only standard output).
    void setDailyLog(DailyLog *log) { m_log = log; }
    // Where notices go (the webhook); message boxes are notices too ("stop", "version").
    void setNoticeHandler(std::function<void(const QString &, const QString &)> handler)
    {
        m_noticeHandler = std::move(handler);
    }
    void setRunStartedHandler(std::function<void()> handler) { m_runStarted = std::move(handler); }

    void postHistory(const QString &message) override;
    void messageBox(const QString &text) override;
    void popup(const QString &text) override;
    void playSound() override { }
    void setRunning(bool) override { }
    void showTab(int index) override;
    void notice(const QString &kind, const QString &text) override;

    // The text of one output line: masked, line breaks folded, time prefix.
    QString line(const QString &message) const;
    static QString timeOfDay();

private:
    void write(const QString &message);

    std::FILE *m_out;
    const Settings *m_settings = nullptr;
    DailyLog *m_log = nullptr;
    std::function<void(const QString &, const QString &)> m_noticeHandler;
    std::function<void()> m_runStarted;
};

} // namespace quor

#pragma once

#include "run/BotStatus.h"

#include <QObject>
#include <QString>

#include <optional>

namespace quor {

class Operator;

// The bot's status as lines among the history ("Состояние: Сейчас: патруль, до 14:32
// (ещё 17:40)"), where a window would show its status line: one line when the bot starts
// a wait of the game, stops, or waits for a restart; none for the steps of a pass and none
// every second. The line is written once the event loop turns, so a countdown the page
// shows, set right after the activity, is in it; several changes within one turn make one
// line (of the last). The same activity is not written twice in a row (a wait given back
// after a step inside it).
class HeadlessStatusLines : public QObject {
    Q_OBJECT
public:
    static inline const QString Prefix = QStringLiteral("Состояние: ");

    HeadlessStatusLines(const BotStatus &status, Operator &out, QObject *parent = nullptr);

private:
    void changed();
    void write();

    const BotStatus &m_status;
    Operator &m_out;
    bool m_pending = false;
    std::optional<BotStatus::Activity> m_written;
    QString m_writtenLine;
};

} // namespace quor

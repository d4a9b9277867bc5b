#pragma once

namespace quor {

class BotStatus;
class EventPump;
class Operator;

// How a run was started: "Старт" (full), "Только метро" or "Только шаурб.".
enum class RunMode { Full, MetroOnly, JobOnly };

// The Stop flag, the run mode and the Stop command, shared by the cycle, the page driver
// and every activity. The Stop command may run at any time, also from inside a wait:
// it wakes the wait in progress, which sees the flag and returns.
class RunControl {
public:
    // `status`, when given, shows "Остановлен" after the Stop command.
    RunControl(Operator &op, EventPump &pump, BotStatus *status = nullptr);

    bool stopRequested() const { return m_stop; }
    void clearStop() { m_stop = false; }

    RunMode runMode() const { return m_mode; }
    void setRunMode(RunMode mode) { m_mode = mode; }

    // The Stop command: sets the Stop flag, restores the buttons (idle) and sets the
    // run mode back to full. It touches no timer, so an armed restart stays armed.
    void stop();
    // Sets the Stop flag and wakes the wait in progress, nothing else: a stopped run
    // that a newer run replaced ends, and the buttons stay as the newer run left them.
    void raiseStopFlag();

private:
    Operator &m_operator;
    EventPump &m_pump;
    BotStatus *m_status;
    bool m_stop = false;
    RunMode m_mode = RunMode::Full;
};

} // namespace quor

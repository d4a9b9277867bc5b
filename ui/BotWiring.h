#pragma once

#include "cycle/SettingsSaver.h"
#include "platform/QtEventPump.h"
#include "platform/QtTimers.h"
#include "platform/Rng.h"
#include "platform/SteadyClock.h"

#include <QObject>

#include <functional>
#include <memory>

namespace quor {

class Bot;
class EngineBrowsers;
class MainWindow;
class Operator;
class Rng;
class SettingsStore;

// The bot of the window: the real clock, event pump, timers and random generator, the
// engine's browsers and the window's Operator; the window's commands run the cycle's
// commands, and the cycle's save at the start of a pass is the window's save.
class BotWiring : public QObject {
    Q_OBJECT
public:
    BotWiring(EngineBrowsers &browsers, MainWindow &window, Operator &op, SettingsStore &store,
        Rng &rng, std::function<void()> save, QObject *parent = nullptr);
    ~BotWiring() override;

    Bot &bot() { return *m_bot; }

private:
    class Saver : public SettingsSaver {
    public:
        Saver(SettingsStore &store, std::function<void()> save)
            : m_store(store)
            , m_save(std::move(save))
        { }
        bool hasUnsavedChanges() const override;
        void save() override { m_save(); }

    private:
        SettingsStore &m_store;
        std::function<void()> m_save;
    };

    SteadyClock m_clock;
    QtEventPump m_pump;
    QtTimers m_timers;
    Rng &m_rng;
    Saver m_saver;
    std::unique_ptr<Bot> m_bot;
};

} // namespace quor

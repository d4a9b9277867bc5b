#pragma once

#include "cycle/SettingsSaver.h"

#include <QObject>

#include <functional>

namespace quor {

class BotRuntime;
class MainWindow;
class Operator;
class SettingsStore;

// The window's side of the runtime's bot: builds it with the window's Operator and the
// window's saver (the cycle's save at the start of a pass is the window's save, without
// its message box: the cycle reports a failure), and runs
// the cycle's commands from the window's commands.
class BotWiring : public QObject {
    Q_OBJECT
public:
    // The history line of the Stop command pressed during a run.
    static const QString StopLine;

    BotWiring(BotRuntime &runtime, MainWindow &window, Operator &op, std::function<QString()> save,
        QObject *parent = nullptr);

private:
    class Saver : public SettingsSaver {
    public:
        Saver(SettingsStore &store, std::function<QString()> save)
            : m_store(store)
            , m_save(std::move(save))
        { }
        bool hasUnsavedChanges() const override;
        QString save() override { return m_save(); }

    private:
        SettingsStore &m_store;
        std::function<QString()> m_save;
    };

    Saver m_saver;
};

} // namespace quor

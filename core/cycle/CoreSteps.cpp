#include "cycle/CoreSteps.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "cycle/SettingsSaver.h"
#include "platform/NotifyByFlag.h"
#include "platform/Operator.h"
#include "reading/CharacterReader.h"
#include "run/BotStatus.h"
#include "run/RunControl.h"

namespace quor {

CoreSteps::CoreSteps(BotContext &ctx, SettingsSaver &saver)
    : m_ctx(ctx)
    , m_saver(saver)
{ }

void CoreSteps::addTo(PassLadder &ladder)
{
    ladder.add(
        1, QStringLiteral("save"), [this] { return save(); },
        QStringLiteral("Сохранение настроек"));
    ladder.add(
        2, QStringLiteral("refresh"), [this] { return refresh(); },
        QStringLiteral("Страница персонажа"));
    ladder.add(
        20, QStringLiteral("run mode"), [this] { return runMode(); },
        QStringLiteral("Режим работы"));
    ladder.add(21, QStringLiteral("Stop flag"), [this] { return stopFlag(); });
}

StepResult CoreSteps::save()
{
    // A run stopped before its first pass (Stop, or the window closed during the log-in)
    // saves nothing: closing the window never saves.
    if (m_ctx.run.stopRequested())
        return StepResult::EndOfRun;
    if (!m_saver.hasUnsavedChanges())
        return StepResult::GoOn;
    const QString error = m_saver.save();
    if (error.isEmpty()) {
        m_saveError.clear();
        return StepResult::GoOn;
    }
    // A failed save does not stop an unattended run: it goes on with the values it has
    // (those the save took), the history tells why, and the person is notified once,
    // not at every pass while the cause stays.
    if (error != m_saveError)
        m_ctx.op.postHistory(error);
    if (m_saveError.isEmpty())
        NotifyByFlag(m_ctx.op, 3, QStringLiteral("\r\rНастройки не сохранены"));
    m_saveError = error;
    return StepResult::GoOn;
}

StepResult CoreSteps::refresh()
{
    m_ctx.actions.ClickOnLink(QStringLiteral("pers"));
    CharacterReader &reader = m_ctx.reader;
    reader.GetGold();
    reader.GetCrystals();
    reader.GetHP();
    reader.GetLevel();
    reader.GetNick();
    reader.GetRozick();
    m_ctx.state.MetroAllowed = false;
    m_ctx.state.characterPageLeft = false;
    reader.GetMyCharacteristic();
    if (!m_ctx.stopped())
        m_ctx.status.characterPageRead();
    return StepResult::GoOn;
}

StepResult CoreSteps::runMode()
{
    // A run stopped during this pass (an error page or the login form instead of the
    // character page) ends here: its level was read from that page, and judging it would
    // show a false "level too low" message and lose the run mode the restart keeps.
    if (m_ctx.run.stopRequested())
        return StepResult::EndOfRun;
    const int level = m_ctx.state.character.CharacterLevel;
    auto handOver = [this](const Activity &activity) {
        if (activity)
            return activity();
        // Not built yet: the pass ends as a pass that no step ended, with the page
        // pause, so that a page without the "pers" link never makes the passes spin.
        m_ctx.page.PagePause();
        return StepResult::NextPass;
    };
    switch (m_ctx.run.runMode()) {
    case RunMode::Full:
        return StepResult::GoOn;
    case RunMode::JobOnly:
        if (level >= 2) {
            const StepResult result = handOver(m_startShift);
            return result == StepResult::GoOn ? StepResult::NextPass : result;
        }
        m_ctx.run.stop();
        m_ctx.op.messageBox(
            QStringLiteral("У Вас слишком низкий уровень для работы в шаурбургерсе."));
        return StepResult::EndOfRun;
    case RunMode::MetroOnly:
        if (level >= 5) {
            const StepResult result = handOver(m_goToMetro);
            return result == StepResult::GoOn ? StepResult::NextPass : result;
        }
        m_ctx.run.stop();
        m_ctx.op.messageBox(QStringLiteral("У Вас слишком низкий уровень для работы в метро."));
        return StepResult::EndOfRun;
    }
    return StepResult::GoOn;
}

StepResult CoreSteps::stopFlag()
{
    return m_ctx.run.stopRequested() ? StepResult::EndOfRun : StepResult::GoOn;
}

} // namespace quor

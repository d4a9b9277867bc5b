#include "quests/Quests.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "reading/CharacterReader.h"
#include "reading/NumberText.h"
#include "reading/ScanValue.h"
#include "settings/Settings.h"

namespace quor {

namespace {

const QString KubovichLink = QStringLiteral("/casino/kubovich/");
const QString FreeSpin = QStringLiteral(">- бесплатно");
const QString QuestPanel = QStringLiteral(">Что даст?<");
const QString QuestComplete = QStringLiteral("job-percent-num-10>100%</B>");
// The game's tonus dialog with its offer: restore for 10 ore (the first button), then
// the dialog's second button.
const QString RestoreOffer = QStringLiteral(
    "<I></I></SPAN> - <SPAN class=ruda>10<I></I></SPAN></DIV></SPAN></BUTTON>&nbsp; &nbsp;"
    "<BUTTON class=button onclick='callbacks[1]");

} // namespace

Quests::Quests(BotContext &ctx)
    : m_ctx(ctx)
{ }

void Quests::addTo(PassLadder &ladder)
{
    ladder.add(
        7, QStringLiteral("free spin"), [this] { return FreeSpinStep(); },
        QStringLiteral("Колесо Кубовича"));
    ladder.add(
        12, QStringLiteral("quests"), [this] { return QuestStep(); }, QStringLiteral("Квесты"));
}

QString Quests::NeededTonusText(const QString &pageText)
{
    return ScanValue(pageText, QuestPanel, Separator(u'>', u"onus"), 1, u'<');
}

StepResult Quests::FreeSpinStep()
{
    if (!m_ctx.settings.PlayWithKubovich || !KubovichAllowed || !m_ctx.pageHas(KubovichLink))
        return StepResult::GoOn;
    m_ctx.post(QStringLiteral("Идем к Кубовичу."));
    m_ctx.actions.ClickOnLinkHREF(KubovichLink);
    // The visit counts as the one of the program run whether or not the spin is free.
    KubovichAllowed = false;
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    if (m_ctx.pageHas(FreeSpin)) {
        m_ctx.actions.ClickOnLinkIDWithOutDelay(QStringLiteral("push"));
        if (m_ctx.stopped())
            return StepResult::EndOfRun;
    }
    m_ctx.page.Delay(3);
    return m_ctx.stopped() ? StepResult::EndOfRun : StepResult::NextPass;
}

StepResult Quests::QuestStep()
{
    m_ctx.reader.GetTonus();
    if (!m_ctx.settings.Quests || m_ctx.state.character.Tonus < QuestNeededTonus)
        return StepResult::GoOn;
    m_ctx.post(QStringLiteral("Выполнение задания."));
    m_ctx.actions.ClickOnDiv(QStringLiteral("/job"));
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    return questLoop();
}

StepResult Quests::questLoop()
{
    const Character &character = m_ctx.state.character;
    QuestStepCount = 0;
    for (;;) {
        if (++QuestStepCount > MaxStepsPerVisit)
            return StepResult::NextPass;
        const QString needed = NeededTonusText(m_ctx.pageText());
        QuestNeededTonus = toNumber(needed).value_or(UnreadableNeed);
        m_ctx.post(
            QStringLiteral("Для выполнения необходимо: ") + needed + QStringLiteral(" тонуса."));
        // Skipped from now on until the tonus has grown to the need.
        if (character.Tonus < QuestNeededTonus)
            return StepResult::NextPass;
        m_ctx.post(QStringLiteral("Выполняем."));
        m_ctx.actions.ClickOnDiv(QStringLiteral("jobDo"));
        if (m_ctx.stopped())
            return StepResult::EndOfRun;
        m_ctx.reader.GetTonus();
        if (m_ctx.stopped())
            return StepResult::EndOfRun;
        if (const StepResult restored = restoreTonus(); restored != StepResult::GoOn)
            return restored;
        if (m_ctx.pageHas(QuestComplete))
            return StepResult::NextPass;
    }
}

StepResult Quests::restoreTonus()
{
    const Character &character = m_ctx.state.character;
    if (character.Tonus >= LowTonus || !m_ctx.settings.RecTonus || !TonusRestoreAllowed)
        return StepResult::GoOn;
    m_ctx.reader.GetCrystals();
    if (character.Ore < RestoreOre)
        return StepResult::GoOn;
    m_ctx.actions.ClickOnDivWithOutWait(QStringLiteral("jobShowTonusAlert"));
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    m_ctx.page.Delay(1);
    m_ctx.page.GetHTMLCode();
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    // No offer: no ore is spent, and the loop goes on.
    if (!m_ctx.pageHas(RestoreOffer))
        return StepResult::GoOn;
    m_ctx.post(QStringLiteral("Восстанавливаем тонус за руду."));
    m_ctx.actions.ClickOnDiv(QStringLiteral("callbacks[0]"));
    TonusRestoreAllowed = false;
    return m_ctx.stopped() ? StepResult::EndOfRun : StepResult::NextPass;
}

} // namespace quor

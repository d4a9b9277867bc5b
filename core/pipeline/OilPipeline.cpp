/*
 * Fights one bribe-taker at the oil pipeline per pass while the level and two limits allow it. The
 * step walks to the pipeline by two links, reads the passed valves from the page, attacks, and
 * then judges the result page. Two counters link the passes: the valve count is read from the
 * page, while the defeats in a row are counted here, and due compares both with the settings
 * before anything is clicked.
 */
#include "pipeline/OilPipeline.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "fights/AlleySearch.h"
#include "pipeline/PipelinePage.h"
#include "settings/Settings.h"

namespace quor {

OilPipeline::OilPipeline(BotContext &ctx)
    : m_ctx(ctx)
{ }

void OilPipeline::addTo(PassLadder &ladder)
{
    ladder.add(
        22, QStringLiteral("oil pipeline"), [this] { return OilPipelineStep(); },
        QStringLiteral("Нефтепровод"));
}

// A limit of 0 keeps the step from running, because 0 < 0 is false.
bool OilPipeline::due() const
{
    const Settings &settings = m_ctx.settings;
    return settings.OilPipeLine && ValvesPassed < settings.OilPipeLineValve
        && PipelineDefeatsInRow < settings.OilPipeLineDefeats
        && m_ctx.state.character.CharacterLevel >= LevelForPipeline;
}

bool OilPipeline::clickAndGoOn(const QString &link)
{
    m_ctx.actions.ClickOnLinkHREF(link);
    return !m_ctx.stopped();
}

StepResult OilPipeline::OilPipelineStep()
{
    if (!due())
        return StepResult::GoOn;
    m_ctx.post(QStringLiteral("Нефтепровод."));
    // The second link is clicked only if no Stop came during the first.
    if (!clickAndGoOn(PipelinePage::StreetLink) || !clickAndGoOn(PipelinePage::PipelineLink))
        return StepResult::EndOfRun;

    const QString &page = m_ctx.pageText();
    if (page.contains(PipelinePage::Resting)) {
        m_ctx.postDeveloper(QStringLiteral("$Нужно отдохнуть."));
        return StepResult::GoOn;
    }
    // Taken from the page and not counted up here, so valves passed without the bot count too. The
    // page has at most 16, which fits a quint8.
    ValvesPassed = quint8(PipelinePage::ValvesPassed(page));
    m_ctx.post(QStringLiteral("Пройдено вентилев: ") + QString::number(ValvesPassed));
    // due tested the number from the last visit. With a limit of 5, a stored 4 lets the step come
    // here, and a 5 on the page ends it before the attack.
    if (ValvesPassed >= m_ctx.settings.OilPipeLineValve) {
        m_ctx.post(QStringLiteral("Достаточно прошли вентилев."));
        return StepResult::GoOn;
    }

    m_ctx.actions.ClickOnDiv(PipelinePage::Attack);
    // A Stop during the click leaves the page unknown: nothing is counted.
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    // The captcha instead of the fight: nothing is counted, the run ends.
    if (AlleySearch::ShowsCaptcha(m_ctx.pageText()))
        return toStepResult(AlleySearch::CaptchaReaction(m_ctx));
    fight();
    return StepResult::GoOn;
}

// Must run on the page loaded by the attack, after Stop and the captcha are ruled out, because
// whatever Won does not recognise counts as a defeat.
void OilPipeline::fight()
{
    if (PipelinePage::Won(m_ctx.pageText(), m_ctx.state.character.CharacterNick)) {
        m_ctx.post(QStringLiteral("Победили взяточника."));
        // Only an unbroken series counts towards the limit: two defeats, a win and a defeat leave
        // 1.
        PipelineDefeatsInRow = 0;
        return;
    }
    ++PipelineDefeatsInRow;
    m_ctx.post(
        QStringLiteral("Проиграли взяточнику. Подряд: ") + QString::number(PipelineDefeatsInRow));
}

} // namespace quor

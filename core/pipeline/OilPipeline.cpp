/*
 * Each call of the step makes at most one fight. It asks due(), follows two links, and then either
 * leaves early (the pipeline rests, enough valves are passed) or attacks and lets fight() judge
 * the page that follows. The step and fight() write the two counters that due() reads, so what one
 * pass finds decides whether the next one goes there.
 */
#include "pipeline/OilPipeline.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "pipeline/PipelinePage.h"
#include "settings/Settings.h"

namespace quor {

OilPipeline::OilPipeline(CareParts parts)
    : m_parts(parts)
{ }

void OilPipeline::addTo(PassLadder &ladder)
{
    ladder.add(22, QStringLiteral("oil pipeline"), [this] { return OilPipelineStep(); });
}

bool OilPipeline::due() const
{
    const Settings &settings = m_parts.settings;
    return settings.OilPipeLine && ValvesPassed < settings.OilPipeLineValve
        && PipelineDefeatsInRow < settings.OilPipeLineDefeats
        && m_parts.state.character.CharacterLevel >= LevelForPipeline;
}

bool OilPipeline::clickAndGoOn(const QString &link)
{
    m_parts.actions.ClickOnLinkHREF(link);
    return !m_parts.stopped();
}

StepResult OilPipeline::OilPipelineStep()
{
    if (!due())
        return StepResult::GoOn;
    m_parts.post(QStringLiteral("Нефтепровод."));
    // The second link is not clicked when a Stop came during the first.
    if (!clickAndGoOn(PipelinePage::StreetLink) || !clickAndGoOn(PipelinePage::PipelineLink))
        return StepResult::EndOfRun;

    const QString &page = m_parts.pageText();
    if (page.contains(PipelinePage::Resting)) {
        m_parts.postDeveloper(QStringLiteral("$Нужно отдохнуть."));
        return StepResult::GoOn;
    }
    // Taken from the page and not counted up after a win, so a valve won below shows at the next
    // visit. With a limit of 5, a page with 5 ticked ends here and due() refuses from then on.
    ValvesPassed = quint8(PipelinePage::ValvesPassed(page));
    m_parts.post(QStringLiteral("Пройдено вентилев: ") + QString::number(ValvesPassed));
    if (ValvesPassed >= m_parts.settings.OilPipeLineValve) {
        m_parts.post(QStringLiteral("Достаточно прошли вентилев."));
        return StepResult::GoOn;
    }

    m_parts.actions.ClickOnDiv(PipelinePage::Attack);
    // A Stop during the click leaves the page unknown: nothing is counted.
    if (m_parts.stopped())
        return StepResult::EndOfRun;
    fight();
    return StepResult::GoOn;
}

void OilPipeline::fight()
{
    // Whatever does not name the character as winner counts as a defeat, an unknown nick included.
    if (PipelinePage::Won(m_parts.pageText(), m_parts.state.character.CharacterNick)) {
        m_parts.post(QStringLiteral("Победили взяточника."));
        PipelineDefeatsInRow = 0;
        return;
    }
    ++PipelineDefeatsInRow;
    m_parts.post(
        QStringLiteral("Проиграли взяточнику. Подряд: ") + QString::number(PipelineDefeatsInRow));
}

} // namespace quor

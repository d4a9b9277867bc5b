/*
 * Turns the page of a finished fight into numbers, books them and chooses what the character does
 * next. The page is parsed once into a FightResult, which then feeds the counters, the list rules,
 * the statistics and the report. All of that happens before the click back to the alley, because
 * the result page is gone afterwards. The last part works on the alley page and ends the pass
 * through release from the police, a patrol, the metro or a wait.
 */
#include "fights/FightOutcome.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "fights/FightHandovers.h"
#include "fights/FightWaits.h"
#include "fights/TargetLists.h"
#include "platform/NotifyByFlag.h"
#include "platform/Rng.h"
#include "reading/CharacterReader.h"
#include "reading/NumberText.h"
#include "run/BotStatus.h"
#include "settings/Settings.h"
#include "stats/Statistics.h"

#include <algorithm>
#include <climits>

namespace quor {

namespace {

const QString ResultMarker = QStringLiteral("Результат боя №");
const QString WinnerMarker = QStringLiteral("<DIV>Победитель: ");
const QString MoneyMarker = QStringLiteral("получает <SPAN class=tugriki");
// The serialized page writes the plain class value without quotes, so this form does not
// occur in practice; it is looked for when the first one is absent.
const QString QuotedMoneyMarker = QStringLiteral("получает <SPAN class=\"tugriki\"");
const QString ExperienceMarker = QStringLiteral("class=expa");
const QString OreIcon = QStringLiteral("/images/ico_krist1.png");
const QString Arrested = QStringLiteral("] Милиция</TITLE>");
const QString PatrolOffered = QStringLiteral(">10 минут</OPTION>");
constexpr int LevelForMetro = 5;

// The text after the first ">" at or after `from`, up to the next "<".
QString valueAfterTag(const QString &text, qsizetype from)
{
    // The search starts inside a tag, so the first ">" closes that tag: from
    // "class=expa>15</SPAN>" the result is "15".
    const qsizetype open = text.indexOf(u'>', from);
    if (open < 0)
        return {};
    // With no "<" after the value, the length of -1 makes mid take the rest of the text.
    const qsizetype close = text.indexOf(u'<', open + 1);
    return text.mid(open + 1, close < 0 ? -1 : close - open - 1);
}

QString readWinner(const QString &text)
{
    qsizetype at = text.indexOf(WinnerMarker);
    if (at < 0)
        return {};
    // Steps back by one so that the first search, which starts at at + 1, begins exactly at the
    // marker.
    --at;
    // Skips three closing brackets, the first being that of the marker's own DIV. In
    // "<DIV>Победитель: <B><A href=x>Nick [5]" the third one closes the A tag, and the text up to
    // the next space is "Nick".
    for (int k = 0; k < 3; ++k) {
        at = text.indexOf(u'>', at + 1);
        if (at < 0)
            return {};
    }
    const qsizetype space = text.indexOf(u' ', at + 1);
    return text.mid(at + 1, space < 0 ? -1 : space - at - 1);
}

// Backwards from the icon: over the characters up to a space that "<" follows (the gap
// before the icon's tag), then the word before that space.
QString readOre(const QString &text)
{
    const qsizetype icon = text.indexOf(OreIcon);
    if (icon < 0)
        return QStringLiteral("0");
    qsizetype gap = icon - 1;
    // In "руды: 3 <IMG src=/images/ico_krist1.png" the space before "src" is passed over and the
    // one before "<IMG" stops the loop; the word in front of it is "3". Reaching the start of the
    // text without such a gap gives an empty string.
    while (gap >= 0 && !(text[gap] == u' ' && gap + 1 < text.size() && text[gap + 1] == u'<'))
        --gap;
    if (gap < 0)
        return {};
    qsizetype start = gap;
    while (start > 0 && text[start - 1] != u' ')
        --start;
    return text.mid(start, gap - start);
}

} // namespace

FightResult FightResult::read(const QString &text, const QString &ownNick)
{
    FightResult result;
    result.Winner = readWinner(text);
    // The test for an empty winner keeps an unreadable name from counting as a win when the own
    // nick is empty too.
    result.Won = !result.Winner.isEmpty() && result.Winner == ownNick;

    // The sign goes in front of the amount before it is parsed, so a loss of 120 is kept as the
    // text "-120" and the number -120. Text that does not parse as a number becomes 0.
    result.MoneyText = result.Won ? QString() : QStringLiteral("-");
    qsizetype money = text.indexOf(MoneyMarker);
    if (money < 0)
        money = text.indexOf(QuotedMoneyMarker);
    if (money >= 0)
        result.MoneyText += valueAfterTag(text, money);
    result.Money = toNumberWithoutSeparators(result.MoneyText).value_or(0);

    // When the marker is absent, ExperienceText keeps its default "0".
    const qsizetype experience = text.indexOf(ExperienceMarker);
    if (experience >= 0)
        result.ExperienceText = valueAfterTag(text, experience);

    result.OreText = readOre(text);
    result.Ore = toNumber(result.OreText).value_or(0);
    return result;
}

QString FightResult::Summary() const
{
    const QString head = QStringLiteral("Атака завершена\r\rПолучено монет: ") + MoneyText;
    if (!Won)
        return head + QStringLiteral("\rПолучено опыта: 0\rПолучено руды: 0");
    return head + QStringLiteral("\rПолучено опыта: ") + ExperienceText
        + QStringLiteral("\rПолучено руды: ") + OreText;
}

FightOutcome::FightOutcome(
    BotContext &ctx, TargetLists &lists, FightHandovers &handovers, FightWaits &waits)
    : m_ctx(ctx)
    , m_lists(lists)
    , m_handovers(handovers)
    , m_waits(waits)
{ }

StepResult FightOutcome::run(const QString &opponent)
{
    // Tested here as well as by the caller, since the page may have changed between the caller's
    // test and this call, and the parsing below needs a result page.
    if (!m_ctx.pageHas(ResultMarker))
        return StepResult::EndOfRun;
    const FightResult result
        = FightResult::read(m_ctx.pageText(), m_ctx.state.character.CharacterNick);
    RunCounters &counters = m_ctx.status.counters();
    ++(result.Won ? counters.fightsWon : counters.fightsLost);
    Statistics &statistics = m_ctx.statistics;
    statistics.countDay(result.Won ? DayCount::FightsWon : DayCount::FightsLost);
    // Money is negative after a loss, so the sign is turned to count a positive amount: -120 adds
    // 120 to the coins lost. The cast comes first so that the negation is done in 64 bits.
    if (!result.Won)
        statistics.countDay(DayCount::CoinsLost, -qint64(result.Money)); // read as "-N"
    m_ctx.postDeveloper(QStringLiteral("$Победитель: ") + result.Winner);
    m_ctx.postDeveloper(QStringLiteral("$Золота получено: ") + result.MoneyText);
    if (result.Won)
        m_lists.ApplyMoneyRules(opponent, result.Money);
    m_ctx.postDeveloper(QStringLiteral("$Опыта получено: ") + result.ExperienceText);
    if (m_ctx.pageHas(OreIcon))
        m_ctx.postDeveloper(QStringLiteral("$Получено руды: ") + result.OreText);
    // Loot is booked for a win alone. The running totals are added with saturation, so they stop
    // at a limit instead of wrapping, and refresh comes after both have their new values.
    if (result.Won) {
        m_lists.ApplyOreRules(opponent, result.Ore);
        statistics.countDay(DayCount::CoinsWon, result.Money);
        statistics.countDay(DayCount::OreFights, result.Ore);
        statistics.robbedGold = Statistics::addSaturated(statistics.robbedGold, result.Money);
        statistics.robbedOre = Statistics::addSaturated(statistics.robbedOre, result.Ore);
        statistics.refresh();
    }
    const QString summary = result.Summary();
    // The history gets the summary as one line, while the notice below keeps the "\r" separators.
    m_ctx.post(QString(summary).replace(u'\r', u' '));
    NotifyByFlag(m_ctx.op, m_ctx.settings.FlagIfFinishedFight, summary);
    return afterFight();
}

// The order matters: an arrest is tested first, because its page offers none of the later choices;
// training comes before the patrol test, which reads the alley page again afterwards.
StepResult FightOutcome::afterFight()
{
    const Settings &settings = m_ctx.settings;
    const FightHandovers &to = m_handovers;
    m_ctx.page.Delay(m_ctx.rng.uniform(1, 3));
    m_ctx.actions.ClickOnLink(QStringLiteral("alley"));
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    if (m_ctx.pageHas(Arrested))
        return m_waits.WaitForRelease();

    m_ctx.reader.GetGold();
    // EndOfRun alone is acted on; NextPass or GoOn from the training lets the choices below go on.
    if (to.TrainAbilities && to.TrainAbilities() == StepResult::EndOfRun)
        return StepResult::EndOfRun;
    if (m_ctx.stopped())
        return StepResult::EndOfRun;

    // The patrol by chance; when it does not start, the metro by chance.
    if (settings.GoToDozor && m_ctx.pageHas(PatrolOffered) && to.StartPatrol
        && m_ctx.rng.uniform(1, 100) <= 10 * (settings.DozorProcent + 1))
        return m_ctx.handOver(to.StartPatrol);
    // The setting counts in steps of ten percent starting at ten: 0 gives a limit of 10, 3 gives
    // 40 and 9 gives 100. The patrol's chance above is computed the same way, but with a draw of
    // its own.
    if (settings.GoToMineAfterFight && m_ctx.state.MetroAllowed && to.GoToMetro
        && m_ctx.rng.uniform(1, 100) <= 10 * (settings.GoToMineProcent + 1)
        && m_ctx.state.character.CharacterLevel >= LevelForMetro)
        return m_ctx.handOver(to.GoToMetro);
    return m_waits.WaitForNextAttack();
}

} // namespace quor

/*
 * Ties Моня into the pass and decides when to go to him and which game to play. visit() reads the
 * money, asks mayGo(), clicks its way through the square and the metro to his table and hands over
 * to ThimbleGames, whose result it returns. The flags in m_monya link the passes: visit() bars the
 * way when the meetings are used up or no table appears, and the timer opens it again.
 */
#include "thimbles/Thimbles.h"

#include "browser/ElementActions.h"
#include "cycle/PassLadder.h"
#include "platform/Timers.h"
#include "reading/CharacterReader.h"
#include "settings/Settings.h"

namespace quor {

const QString Thimbles::AllowMonyaTimer = QStringLiteral("AllowMonyaTimer");

namespace {

const QString MonyaTable = QStringLiteral("<TITLE>Наперсточник Моня Шац");

} // namespace

Thimbles::Thimbles(BotContext &ctx)
    : m_ctx(ctx)
    , m_ticket(ctx, m_monya)
    , m_games(ctx)
{
    // The period runs on whenever a flag was set: one set three hours after a tick is lifted an
    // hour later. The handler uses this object, which must therefore outlive the timer's ticks.
    ctx.timers.setHandler(AllowMonyaTimer, [this] {
        m_monya.MonyaAllowed = true;
        m_monya.MonyaAway = false;
    });
    ctx.timers.setInterval(AllowMonyaTimer, AllowMonyaInterval);
    ctx.timers.setEnabled(AllowMonyaTimer, true);
}

void Thimbles::addTo(PassLadder &ladder)
{
    ladder.add(
        3, QStringLiteral("thimble man's page"), [this] { return resume(); },
        QStringLiteral("Наперсточник Моня"));
    ladder.add(
        17, QStringLiteral("ticket to the thimble man"), [this] { return ticket(); },
        QStringLiteral("Билет к Моне"));
    ladder.add(
        18, QStringLiteral("thimbles"), [this] { return visit(); }, QStringLiteral("Наперстки"));
}

StepResult Thimbles::resume()
{
    if (!m_ctx.pageHas(MonyaTable))
        return StepResult::GoOn;
    m_ctx.post(QStringLiteral("Моня."));
    // Neither the option nor the money is asked here; PlayNineThimbles() tests them before a
    // further game.
    return m_games.PlayNineThimbles();
}

bool Thimbles::mayGo() const
{
    const Settings &s = m_ctx.settings;
    const int money = m_ctx.gold();
    const bool meeting = m_monya.MonyaAllowed || (s.GoToMonyaForTickets && m_monya.HasMonyaTicket);
    const bool game
        = (s.PlayThimbles3 && ThimbleGame::Two.affordable(money, s.MinGoldForPlayThimbles))
        || (s.PlayThimbles9 && ThimbleGame::Nine.affordable(money, s.MinGoldForPlayThimbles));
    return m_ctx.level() >= MonyaLevel && meeting && !m_monya.MonyaAway
        && money >= s.MinGoldFoGoToMonya && !m_ctx.pageHas(QStringLiteral("<TITLE>[")) && game;
}

StepResult Thimbles::visit()
{
    BotContext &p = m_ctx;
    p.reader.GetGold();
    if (!mayGo())
        return StepResult::GoOn;
    p.actions.ClickOnLink(QStringLiteral("square"));
    if (p.stopped())
        return StepResult::EndOfRun;
    p.actions.ClickOnLinkHREF(QStringLiteral("metro/"));
    if (p.stopped())
        return StepResult::EndOfRun;

    const Settings &s = p.settings;
    if (p.pageHas(QStringLiteral("Встреч с Моней на сегодня: 0"))) {
        m_monya.MonyaAllowed = false;
        // mayGo() may have passed on MonyaAllowed alone, so the ticket has to be tested again now
        // that the free meetings are gone.
        if (!(s.GoToMonyaForTickets && m_monya.HasMonyaTicket))
            return StepResult::NextPass;
        p.post(QStringLiteral("Используем билет для игры с Моней"));
    }
    p.actions.ClickOnLinkHREF(QStringLiteral("e/start/"));
    if (p.stopped())
        return StepResult::EndOfRun;
    if (!p.pageHas(MonyaTable)) {
        // No table: every pass would end here again, and the steps after it never run.
        m_monya.MonyaAway = true;
        p.post(QStringLiteral("Моня не сел за стол, следующая попытка через несколько часов."));
        return StepResult::NextPass;
    }

    const int money = p.gold();
    // Nine thimbles go first where both games fit: with a reserve of 1000, 3000 on hand plays
    // nine, but 2000 would leave 500 and falls to the two-thimble game, which leaves 1500.
    if (s.PlayThimbles9 && ThimbleGame::Nine.keepsReserve(money, s.MinGoldForPlayThimbles)) {
        p.post(QStringLiteral("Играем в девять наперстков"));
        return m_games.PlayNineThimbles();
    }
    if (s.PlayThimbles3 && ThimbleGame::Two.keepsReserve(money, s.MinGoldForPlayThimbles)) {
        p.post(QStringLiteral("Играем в два наперстка"));
        return m_games.PlayTwoThimbles();
    }
    // Reached only when the money or the settings changed since mayGo(): it required an
    // affordable() game, and affordable() includes keepsReserve().
    return StepResult::GoOn;
}

} // namespace quor

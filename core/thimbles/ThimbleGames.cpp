/*
 * Plays the two thimble games by clicking and then testing text markers on the page. Both loops
 * follow one path: the play link, the guessing, countOre(), then another round if the option is on
 * and the money just read allows it, otherwise leave(). guessNine() guesses until the page's
 * counter shows 0, while the two-thimble game has one guess, judged by whether the page text
 * changed. Stop is tested after each click and goes up as EndOfRun.
 */
#include "thimbles/ThimbleGames.h"

#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "context/BoundedWait.h"
#include "context/Waits.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Rng.h"
#include "reading/CharacterReader.h"
#include "reading/NumberText.h"
#include "reading/ScanValue.h"
#include "settings/Settings.h"
#include "stats/Statistics.h"

#include <algorithm>
#include <climits>

namespace quor {

namespace {

const QString GameRunning = QStringLiteral("Осталось попыток: <SPAN id=naperstki-left>");
// A finished game's page therefore matches GameRunning too. Must stay below GameRunning, since a
// file's constants are initialized from top to bottom.
const QString NoGuessesLeft = GameRunning + QLatin1Char('0');
const QString OreMarker = QStringLiteral("<BR>Угадано:");

QString guess(int n)
{
    return QStringLiteral("guess/' + ") + QString::number(n);
}

} // namespace

const ThimbleGame ThimbleGame::Two { 500 };
const ThimbleGame ThimbleGame::Nine { 1500 };

bool ThimbleGame::keepsReserve(int money, int reserve) const
{
    return qint64(money) - amount >= qint64(reserve);
}

bool ThimbleGame::affordable(int money, int reserve) const
{
    // The second test matters only for a negative reserve: 300 on hand with a reserve of -1000
    // passes the first for the two-thimble game, as -200 ≥ -1000, but does not cover 500.
    return keepsReserve(money, reserve) && money >= amount;
}

ThimbleGames::ThimbleGames(BotContext &ctx)
    : m_ctx(ctx)
{ }

int ThimbleGames::OreGuessed(QStringView pageText)
{
    if (!pageText.contains(OreMarker))
        return 0;
    return toNumber(ScanValue(pageText, OreMarker, u'>', 2, u'<')).value_or(0);
}

bool ThimbleGames::guessNine()
{
    BotContext &p = m_ctx;
    BoundedWait wait(p, Waits::Thimbles);
    // The result is true both when the counter is at 0 and when the page shows no game; the caller
    // tells the two apart by NoGuessesLeft. Running out of time gives false like Stop, so the
    // caller ends the run.
    while (!p.pageHas(NoGuessesLeft)) {
        if (wait.overdue()) {
            wait.giveUp();
            return false;
        }
        // Guessing on a page without a game in progress (Моня refused the game: the
        // money did not cover it) could never end; the game is over then.
        if (!p.pageHas(GameRunning))
            return true;
        p.pump.processEvents();
        if (p.stopped())
            return false;
        p.pump.sleepUntil(p.clock.nowMs() + 5);
        // The draw keeps no memory of the thimbles already tried, so one may come up twice; the
        // page's counter, not the number of clicks, ends the loop.
        p.actions.ClickOnDiv(guess(p.rng.uniform(0, 8)));
        if (p.stopped())
            return false;
        p.page.GetHTMLCode();
    }
    return true;
}

void ThimbleGames::countOre()
{
    const int ore = OreGuessed(m_ctx.page.PageText());
    m_ctx.post(QStringLiteral("Угадано руды: ") + QString::number(ore));
    Statistics &stats = m_ctx.statistics;
    stats.countDay(DayCount::OreThimbles, ore);
    stats.thimblesOre = Statistics::addSaturated(stats.thimblesOre, ore);
    stats.refresh();
    // Must come before the callers' affordable() tests, which go by the money as last read.
    m_ctx.reader.GetGold();
}

StepResult ThimbleGames::leave()
{
    m_ctx.actions.ClickOnLinkHREF(QStringLiteral("e/leave"));
    return m_ctx.stopped() ? StepResult::EndOfRun : StepResult::NextPass;
}

StepResult ThimbleGames::PlayNineThimbles()
{
    BotContext &p = m_ctx;
    for (;;) {
        p.actions.ClickOnLinkHREF(QStringLiteral("e/play/9"));
        if (p.stopped())
            return StepResult::EndOfRun;
        if (!p.pageHas(GameRunning))
            return leave(); // no game began: nothing was guessed
        if (!guessNine())
            return StepResult::EndOfRun;
        if (!p.pageHas(NoGuessesLeft))
            return leave(); // the game page went away before its end
        countOre();
        if (!(p.settings.PlayThimbles9
                && ThimbleGame::Nine.affordable(p.gold(), p.settings.MinGoldForPlayThimbles)))
            return leave();
    }
}

StepResult ThimbleGames::PlayTwoThimbles()
{
    BotContext &p = m_ctx;
    for (;;) {
        p.actions.ClickOnLinkHREF(QStringLiteral("e/play/2"));
        if (p.stopped())
            return StepResult::EndOfRun;
        // Taken after the play click, so the comparison below measures the guess and not the start
        // of the game.
        const QString before = p.page.PageText();
        p.actions.ClickOnDiv(guess(p.rng.uniform(0, 1)));
        if (p.stopped())
            return StepResult::EndOfRun;
        // A guess that found no thimble to click changed nothing: no game was played
        // (Моня refused it), so nothing is counted and the game is over.
        if (p.page.PageText() == before)
            return leave();
        countOre();
        if (!(p.settings.PlayThimbles3
                && ThimbleGame::Two.affordable(p.gold(), p.settings.MinGoldForPlayThimbles)))
            return leave();
    }
}

} // namespace quor

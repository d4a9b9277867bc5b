/*
 * Wires the bot to fake pages, virtual time and a counting saver, creates it on first use and
 * drives it by advancing the clock.
 */
#include "BotHarness.h"

namespace quor::test {

BotHarness::BotHarness()
{
    // Pages are registered before show() asks the site for them; the request list is then emptied
    // for the test.
    site.page(GamePages::Base, GamePages::homePage());
    site.page(GamePages::Player, GamePages::characterPage());
    site.page(GamePages::MakerPage, GamePages::makerPage());
    maker.show(GamePages::MakerPage);
    game.show(GamePages::Base);
    site.requests.clear();
    QObject::connect(&controls, &ControlValues::valueChanged, [this] { saver.pending = true; });
}

Bot &BotHarness::bot()
{
    if (!m_bot) {
        m_bot = std::make_unique<Bot>(Bot::Browsers { game, second, maker },
            Bot::Platform { time, time, time, op, rng }, settings, servers, saver,
            Bot::Shared { controls, dates, statistics });
    }
    return *m_bot;
}

void BotHarness::runFor(qint64 ms)
{
    bot(); // its timer handlers are set
    const qint64 end = time.nowMs() + ms;
    // Repeats in case sleepUntil returns early; zero or negative ms only creates the bot.
    while (time.nowMs() < end)
        time.sleepUntil(end);
}

void BotHarness::stopAt(qint64 ms)
{
    Cycle &cycle = bot().cycle();
    time.at(ms, [&cycle] { cycle.Stop(); });
}

} // namespace quor::test

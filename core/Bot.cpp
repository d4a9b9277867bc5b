/*
 * Builds the bot's object graph and joins its parts. The initialiser list hands each subsystem the
 * shared page, actions, run control and state it works on. The constructor body then registers
 * most of them on the cycle's ladder, adds the resets for those with per-run state, and sets the
 * handovers through which one activity starts another. These links are lambdas over this Bot, so
 * they are valid only while it stays at the same address.
 */
#include "Bot.h"

namespace quor {

// Members are initialised in the order Bot.h declares them, whatever the order here. A new member
// must be declared after those it is built from: the reader needs the page's text and m_state, and
// Metro, Patrol and Job need m_fights for waits().
Bot::Bot(Browsers browsers, Platform platform, const Settings &settings,
    const ServerAddresses &servers, SettingsSaver &saver, Shared shared)
    : m_settings(settings)
    , m_servers(servers)
    , m_status(platform.clock)
    , m_run(platform.op, platform.pump)
    , m_page(browsers.game, browsers.second,
          { platform.pump, platform.clock, platform.rng, platform.timers, platform.op }, m_run,
          settings)
    , m_actions(m_page)
    , m_reader(
          m_page.PageText(), m_state.character, platform.op, [this] { return developerMode(); })
    , m_cycle({ m_page, m_actions, m_run, platform.op, platform.timers, browsers.maker }, settings,
          m_servers)
    , m_care({ m_actions, m_page, m_reader, m_run, platform.op, settings, m_state })
    , m_coreSteps({ m_actions, m_page, m_reader, m_run, platform.op, saver, m_state })
    , m_fights({ m_actions, m_page, m_reader, m_run, platform.op, platform.rng, settings, m_state,
          shared.statistics, shared.controls, shared.dates, saver })
    , m_healing(m_care)
    , m_training(m_care)
    , m_petTraining(m_care, platform.timers)
    , m_metro({ m_actions, m_page, m_reader, m_run, platform.op, platform.rng, settings, m_state,
          shared.statistics, m_fights.waits() })
    , m_thimbles({ m_actions, m_page, m_reader, m_run, platform.op, platform.rng, platform.pump,
          platform.clock, platform.timers, settings, m_state, shared.statistics })
    , m_patrol({ m_actions, m_page, m_run, platform.op, platform.rng, settings, m_state,
          shared.statistics, shared.controls, m_fights.waits(), m_fights.handovers().GoToMetro })
    , m_job({ m_actions, m_page, m_reader, m_run, platform.op, platform.rng, settings, m_state,
          m_fights.waits(), m_fights.handovers().GoToMetro })
    , m_bankAndFactory(m_care, platform.rng, platform.timers)
    , m_carRaid({ m_actions, m_page, m_run, platform.op, settings, platform.timers })
    , m_huntClub(
          { m_fights.parts(), m_fights.search(), m_fights.outcome(), shared.controls, m_servers })
    , m_pipeline(m_care)
    , m_quests(m_care)
{
    m_coreSteps.addTo(m_cycle.ladder());
    m_fights.addTo(m_cycle.ladder());
    m_healing.addTo(m_cycle.ladder());
    m_training.addTo(m_cycle.ladder());
    m_cycle.addRunReset([this] { m_training.resetForRun(); });
    m_fights.handovers().TrainAbilities = [this] { return m_training.afterFight(); };
    m_petTraining.addTo(m_cycle.ladder());
    m_cycle.addRunReset([this] { m_petTraining.resetForRun(); });
    m_metro.addTo(m_cycle.ladder());
    // Patrol and Job were constructed from this slot while it was still unassigned, so they see
    // the function set here only by holding the slot by reference.
    m_fights.handovers().GoToMetro = [this] { return m_metro.GoToMetro(); };
    m_fights.handovers().WaitOreSearchEnd = [this] { return m_metro.WaitOreSearchEnd(); };
    m_coreSteps.setGoToMetro([this] { return m_metro.GoToMetro(); });
    m_thimbles.addTo(m_cycle.ladder());
    m_job.addTo(m_cycle.ladder());
    m_pipeline.addTo(m_cycle.ladder());
    // This must be a reference: on a copy, the assignments below would never reach m_fights.
    // Patrol and the hunt club are not put on the ladder here; the fights reach them through these
    // handovers.
    FightHandovers &to = m_fights.handovers();
    to.StartPatrol = [this] { return m_patrol.StartPatrol(); };
    to.ResumePatrol = [this] { return m_patrol.ResumePatrol(); };
    to.StartShift = [this] { return m_job.StartShift(); };
    to.WaitShiftEnd = [this] { return m_job.WaitShiftEnd(); };
    m_coreSteps.setStartShift([this] { return m_job.StartShift(); });
    m_bankAndFactory.addTo(m_cycle.ladder());
    m_cycle.addRunReset([this] { m_bankAndFactory.resetForRun(); });
    m_carRaid.addTo(m_cycle.ladder());
    m_cycle.addRunReset([this] { m_carRaid.resetForRun(); });
    // m_state was handed out with an empty raid check. It is filled here, before the constructor
    // returns and so before any command can run.
    m_carRaid.fill(m_state.carRaid);
    m_cycle.addRunReset([this] { m_huntClub.resetForRun(); });
    to.HuntingClub = [this] { return m_huntClub.HuntClubStep(); };
    m_quests.addTo(m_cycle.ladder());
}

} // namespace quor

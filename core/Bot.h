#pragma once

#include "BotState.h"
#include "ServerAddresses.h"
#include "bank/BankAndFactory.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "carraid/CarRaid.h"
#include "cycle/CoreSteps.h"
#include "cycle/Cycle.h"
#include "cycle/RunControl.h"
#include "fights/Fights.h"
#include "healing/Healing.h"
#include "huntclub/HuntClub.h"
#include "job/Job.h"
#include "metro/Metro.h"
#include "patrol/Patrol.h"
#include "pettraining/PetTraining.h"
#include "pipeline/OilPipeline.h"
#include "quests/Quests.h"
#include "reading/CharacterReader.h"
#include "run/BotStatus.h"
#include "settings/Settings.h"
#include "thimbles/Thimbles.h"
#include "training/Training.h"

namespace quor {

class Browser;
class Clock;
class ControlValues;
class DateTimeText;
class Statistics;
class EventPump;
class Operator;
class Rng;
class SettingsSaver;
class Timers;

// The bot: one object that owns the shared state (page texts in the page driver, the
// Character, the run mode and the Stop flag, developer mode) and the subsystems built on
// it. The window and the headless runner make one with their own browsers and platform
// and then only call the commands (cycle().Start(), cycle().Stop(), ...); the timers
// call the restart handlers by themselves.
//
// Everything it is given must outlive it. The settings record is read at the moment of
// use, so the window may change it between (and during) runs.
class Bot {
public:
    struct Browsers {
        Browser &game; // the game browser of the "Обзор" tab
        Browser &second; // the hidden second game browser
        Browser &maker; // the maker's-site tab (the version notice)
    };
    struct Platform {
        EventPump &pump;
        const Clock &clock;
        Timers &timers;
        Operator &op;
        Rng &rng;
    };
    // What the bot shares with the window (or the headless runner): the notebook's
    // control values, where the target lists live (an edit by the bot marks the settings
    // as changed), the date-time format of the dated lists, and the statistics box's
    // counters.
    struct Shared {
        ControlValues &controls;
        const DateTimeText &dates;
        Statistics &statistics;
    };

    // The server addresses, like the settings, are read at the moment of use (a save in
    // the notebook may change them).
    Bot(Browsers browsers, Platform platform, const Settings &settings,
        const ServerAddresses &servers, SettingsSaver &saver, Shared shared);

    Cycle &cycle() { return m_cycle; }
    PageDriver &page() { return m_page; }
    ElementActions &actions() { return m_actions; }
    RunControl &run() { return m_run; }
    BotState &state() { return m_state; }
    CharacterReader &reader() { return m_reader; }
    CoreSteps &coreSteps() { return m_coreSteps; }
    Fights &fights() { return m_fights; }
    Healing &healing() { return m_healing; }
    Training &training() { return m_training; }
    PetTraining &petTraining() { return m_petTraining; }
    Metro &metro() { return m_metro; }
    Thimbles &thimbles() { return m_thimbles; }
    Patrol &patrol() { return m_patrol; }
    Job &job() { return m_job; }
    BankAndFactory &bankAndFactory() { return m_bankAndFactory; }
    CarRaid &carRaid() { return m_carRaid; }
    HuntClub &huntClub() { return m_huntClub; }
    OilPipeline &pipeline() { return m_pipeline; }
    Quests &quests() { return m_quests; }
    const ServerAddresses &servers() const { return m_servers; }
    // What the bot is doing now (the window's status line, the headless status lines).
    BotStatus &status() { return m_status; }

    // Developer mode (the settings record's flag, set by the settings store).
    bool developerMode() const { return m_settings.DeveloperMode; }

private:
    const Settings &m_settings;
    const ServerAddresses &m_servers;
    BotStatus m_status;
    BotState m_state;
    RunControl m_run;
    PageDriver m_page;
    ElementActions m_actions;
    CharacterReader m_reader;
    // What the steps that act on the game page share.
    CareParts m_care;
    Cycle m_cycle;
    CoreSteps m_coreSteps;
    Fights m_fights;
    Healing m_healing;
    Training m_training;
    PetTraining m_petTraining;
    Metro m_metro;
    Thimbles m_thimbles;
    Patrol m_patrol;
    Job m_job;
    BankAndFactory m_bankAndFactory;
    CarRaid m_carRaid;
    HuntClub m_huntClub;
    OilPipeline m_pipeline;
    Quests m_quests;
};

} // namespace quor

#pragma once

#include "Bot.h"
#include "FakeBrowser.h"
#include "FakeSite.h"
#include "GamePages.h"
#include "RecordingOperator.h"
#include "ScriptedRng.h"
#include "VirtualTime.h"
#include "cycle/SettingsSaver.h"
#include "settings/ControlValues.h"
#include "settings/DateTimeText.h"
#include "stats/Statistics.h"

#include <memory>

namespace quor::test {

// A settings notebook as the cycle sees it: a test marks changes; saves are counted.
class FakeSaver : public SettingsSaver {
public:
    bool hasUnsavedChanges() const override { return pending; }
    void save() override
    {
        pending = false;
        ++saves;
    }
    bool pending = false;
    int saves = 0;
};

// The whole bot on the fake game and virtual time: the site serves a logged-in game
// (home page at the base address, the character page behind "pers") and the maker's
// page; a test changes the site, the options or the draws, then runs commands.
//
// The bot is made on first use (bot(), runFor, stopAt), so a test can set the options
// and the site up first; timers armed before it exists have no handler yet.
class BotHarness {
public:
    BotHarness();

    Bot &bot();
    Cycle &cycle() { return bot().cycle(); }

    // Runs the window's event loop for the given virtual time: timers fire, restarts run.
    void runFor(qint64 ms);
    // Presses "Стоп" at the given virtual time (inside whatever wait runs then).
    void stopAt(qint64 ms);

    VirtualTime time;
    ScriptedRng rng;
    RecordingOperator op;
    FakeSite site;
    FakeBrowser game { site, time };
    FakeBrowser second { site, time };
    FakeBrowser maker { site, time };
    Settings settings; // every option at its default
    FakeSaver saver;
    ServerAddresses servers { GamePages::Base, GamePages::Maker, GamePages::Partner };
    // The notebook's control values (the target lists live there; a change marks the
    // saver's pending changes), the lists' date format and the statistics box.
    ControlValues controls;
    DateTimeText dates { QLocale(QLocale::Russian, QLocale::Russia) };
    Statistics statistics;

private:
    std::unique_ptr<Bot> m_bot;
};

} // namespace quor::test

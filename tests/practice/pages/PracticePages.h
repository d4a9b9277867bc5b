#pragma once

// The fixture of the page tests: the bot's page driver and element actions on the game
// browser of the one engine start, the practice game reset before every test.

#include "GameOnEngine.h"
#include "RecordingOperator.h"
#include "ScriptedRng.h"
#include "BotState.h"
#include "browser/ElementActions.h"
#include "context/BotContext.h"
#include "browser/PageDriver.h"
#include "run/RunControl.h"
#include "platform/QtEventPump.h"
#include "platform/QtTimers.h"
#include "platform/SteadyClock.h"
#include "reading/CharacterReader.h"
#include "run/BotStatus.h"
#include "stats/Statistics.h"
#include "settings/Settings.h"

#include <functional>

#include <gtest/gtest.h>

namespace quor::practice::test {

inline const QString LoginFormMarker = QStringLiteral("<LABEL for=login-remember>");
inline const QString Timer1 = QStringLiteral("Timer1");
inline const QString Timer1ForReLogin = QStringLiteral("Timer1ForReLogin");

class PracticePages : public testing::Test {
protected:
    static Settings botSettings()
    {
        Settings settings;
        settings.DelayForLoadedUrl = 0; // page pauses of 1 ms (see rng)
        settings.DelayForLoadedUrlTo = 0;
        settings.Email = QStringLiteral("player@quor.test");
        settings.Password = QStringLiteral("practice");
        return settings;
    }

    void SetUp() override
    {
        game.server.withState([](GameState &state) {
            state.reset();
            return 0;
        });
    }
    void TearDown() override
    {
        timers.setEnabled(Timer1, false);
        timers.setEnabled(Timer1ForReLogin, false);
    }

    void setState(const std::string &key, const std::string &value)
    {
        const std::string error
            = game.server.withState([&](GameState &state) { return state.apply(key, value); });
        ASSERT_EQ(error, "") << key << "=" << value;
    }

    // The Start command's log-in: copy the page, and on the login form fill in the
    // e-mail and the password and send the form. Any session is closed first.
    void logIn()
    {
        game.game->navigate(game.url("/logout"));
        driver.GetHTMLCodeWithOutCheckLogin();
        ASSERT_TRUE(driver.PageText().contains(LoginFormMarker)) << text();
        actions.WriteInField(QStringLiteral("email"), settings.Email);
        actions.WriteInField(QStringLiteral("password"), settings.Password);
        actions.ClickElemenForm(QStringLiteral("submit"), 0);
        driver.GetHTMLCode();
        ASSERT_FALSE(run.stopRequested()) << text();
        ASSERT_TRUE(driver.PageText().contains(QStringLiteral(">pers</A>"))) << text();
    }

    // After a reaction that stopped the run, as the next run would begin.
    void startAgain()
    {
        run.clearStop();
        timers.setEnabled(Timer1, false);
        timers.setEnabled(Timer1ForReLogin, false);
        op.history.clear();
        op.messageBoxes.clear();
    }

    std::string text() const { return driver.PageText().toStdString(); }
    bool has(const char *marker) const
    {
        return driver.PageText().contains(QString::fromUtf8(marker));
    }
    // Copies the page every 0.2 s until its text holds the marker, for at most `seconds`.
    bool waitFor(const char *marker, double seconds)
    {
        for (double waited = 0; !has(marker) && waited < seconds; waited += 0.2) {
            driver.Delay(0.2);
            driver.GetHTMLCode();
        }
        return has(marker);
    }
    // The character's values that `reading` reads from the page text.
    Character readOwn(const std::function<void(CharacterReader &)> &reading)
    {
        Character character;
        CharacterReader reader(driver.PageText(), character, op, [] { return false; });
        reading(reader);
        return character;
    }
    // The practice game's player as it is now.
    Account player()
    {
        return game.server.withState([](GameState &state) { return state.player(); });
    }

    GameOnEngine &game = GameOnEngine::get();
    SteadyClock clock;
    QtEventPump pump { clock };
    quor::test::ScriptedRng rng; // every pause its shortest
    QtTimers timers;
    RecordingOperator op;
    RunControl run { op, pump };
    Settings settings = botSettings();
    PageDriver driver { *game.game, *game.second, { pump, clock, rng, timers, op }, run, settings };
    ElementActions actions { driver };
    Statistics statistics;
    BotStatus status { clock };
    // What an activity is handed, on this fixture's page driver and the test's reader and
    // state.
    BotContext context(CharacterReader &reader, BotState &state)
    {
        return { actions, driver, reader, run, op, rng, timers, pump, clock, settings, state,
            statistics, status };
    }
};

} // namespace quor::practice::test

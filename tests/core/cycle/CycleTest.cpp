// The cycle on the fake game and virtual time: start, version test, log-in, passes,
// Stop, the restart timers and the run modes.
#include "BotHarness.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

namespace quor::test {
namespace {

using namespace GamePages;

const QString Timer1 = QStringLiteral("Timer1");
const QString Timer1ForReLogin = QStringLiteral("Timer1ForReLogin");

class CycleTest : public ::testing::Test {
protected:
    CycleTest()
    {
        h.settings.Email = QStringLiteral("me@example.org");
        h.settings.Password = QStringLiteral("secret");
        // The login form sends a character with the right credentials home.
        h.site.handle(Login, [this](const FakeSite::Request &request) {
            loginTimes.push_back(h.time.nowMs());
            const bool right
                = request.fields.value(QStringLiteral("email")) == QStringLiteral("me@example.org")
                && request.fields.value(QStringLiteral("password")) == QStringLiteral("secret");
            return FakeSite::Page { right ? homePage() : loginPage() };
        });
        // The cycle alone: here a pass that reaches the alleys ends as one that no step
        // ended, and the fake game has no metro shop (the fights and the metro have their
        // own tests).
        h.bot().cycle().ladder().add(23, QStringLiteral("alleys"), [] { return StepResult::GoOn; });
        h.bot().cycle().ladder().add(
            8, QStringLiteral("metro equipment"), [] { return StepResult::GoOn; });
    }

    void showLoginForm()
    {
        h.site.page(Base, loginPage());
        h.game.show(Base);
    }
    void setLevel(int level)
    {
        CharacterValues values;
        values.level = level;
        h.site.page(Player, characterPage(values));
    }
    // A step in a slot that counts the passes reaching it.
    int &probe(int slot)
    {
        int &count = probes[slot];
        h.bot().cycle().ladder().add(slot, QStringLiteral("probe"), [&count] {
            ++count;
            return StepResult::GoOn;
        });
        return count;
    }

    BotHarness h;
    std::vector<qint64> loginTimes;
    std::map<int, int> probes;
};

TEST_F(CycleTest, StartChecksTheVersionLogsInRunsPassesUntilStop)
{
    h.settings.DeveloperMode = true;
    showLoginForm();
    h.stopAt(60000);
    h.cycle().Start();

    EXPECT_EQ(h.time.nowMs(), 60000);
    ASSERT_GE(h.op.history.size(), 2);
    EXPECT_EQ(h.op.history[0], QStringLiteral("DeveloperMode: on; Quor ver 4.8"));
    EXPECT_EQ(h.op.history[1], QStringLiteral("Старт бота"));
    EXPECT_EQ(loginTimes.size(), 1u);
    EXPECT_EQ(h.game.log().mid(0, 3),
        QStringList({ QStringLiteral("value email=me@example.org"),
            QStringLiteral("value password=secret"), QStringLiteral("click INPUT") }));

    // A pass: "pers" (200 ms load + pause 1001 ms) and the pause of a pass that no
    // step ended (1001 ms).
    const int passes = h.op.historyCount(QStringLiteral("$Уровень: 7"));
    EXPECT_GE(passes, 20);
    EXPECT_EQ(h.site.visits(Player), passes);
    EXPECT_EQ(h.bot().state().character.CharacterLevel, 7);
    EXPECT_EQ(h.bot().state().character.Gold, 12345);

    EXPECT_EQ(h.op.runningStates, std::vector<bool>({ true, false }));
    EXPECT_EQ(h.op.tabs, std::vector<int>({ 1 }));
    EXPECT_FALSE(h.cycle().isRunning());
    EXPECT_TRUE(h.op.messageBoxes.isEmpty());
    for (const QString &line : h.op.history)
        EXPECT_FALSE(line.contains(QStringLiteral("secret"))) << line.toStdString();
}

TEST_F(CycleTest, EveryPassReadsTheCharacterAndPostsItInDeveloperModeOnly)
{
    int visits = 0;
    h.site.handle(Player, [&visits](const FakeSite::Request &) {
        CharacterValues values;
        values.gold = 1000 + ++visits;
        return FakeSite::Page { characterPage(values) };
    });
    h.settings.DeveloperMode = true;
    h.stopAt(10000);
    h.cycle().Start();
    EXPECT_EQ(h.bot().state().character.Gold, 1000 + visits);
    EXPECT_EQ(h.bot().state().character.CurrentHP, 850);
    EXPECT_EQ(h.bot().state().character.CharacterNick, QStringLiteral("Vasya"));
    EXPECT_EQ(h.bot().state().character.StatHealth, 10);
    EXPECT_EQ(h.bot().state().character.StatSum, 10 + 11 + 12 + 13 + 14 + 15);
    // Every pass reads the money of its own page (later steps may read it again).
    for (int visit = 1; visit <= visits; ++visit)
        EXPECT_TRUE(h.op.history.contains(QStringLiteral("$Золота: %1").arg(1000 + visit)));
    for (const QString &line :
        { QStringLiteral("$Руды: 250"), QStringLiteral("$Здоровье: 850/1000 [85%]") })
        EXPECT_GE(h.op.historyCount(line), visits) << line.toStdString();
    for (const QString &line :
        { QStringLiteral("$Ник: Vasya"), QStringLiteral("Сумма характеристик персонажа: 75") })
        EXPECT_EQ(h.op.historyCount(line), visits) << line.toStdString();
    EXPECT_EQ(h.op.historyCount(QStringLiteral("$Уровень: 7")), visits);
}

TEST_F(CycleTest, OutsideDeveloperModeThePassesPostNothing)
{
    h.stopAt(10000);
    h.cycle().Start();
    EXPECT_EQ(h.op.history, QStringList { QStringLiteral("Старт бота") });
    EXPECT_EQ(h.bot().state().character.CharacterLevel, 7);
}

TEST_F(CycleTest, OldVersionOnTheMakersPageStopsWithTheUpdateAddress)
{
    h.site.page(MakerPage, makerPage(true));
    h.maker.show(MakerPage);
    h.cycle().Start();
    EXPECT_EQ(h.op.messageBoxes,
        QStringList { QStringLiteral("Для продолжения работы скачайте новую версию бота по "
                                     "адресу:\n\nhttp://maker.test/quor.php") });
    EXPECT_EQ(h.op.tabs, std::vector<int>({ 1, 0 }));
    EXPECT_FALSE(h.op.running);
    EXPECT_TRUE(h.bot().run().stopRequested());
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Старт бота")), 0);
    EXPECT_EQ(h.site.visits(Player), 0);
}

TEST_F(CycleTest, LoginFormWithoutBothCredentialsStopsAndFillsNothing)
{
    const std::pair<const char *, const char *> credentials[]
        = { { "", "" }, { "me@example.org", "" }, { "", "secret" } };
    for (const auto &[email, password] : credentials) {
        SCOPED_TRACE(email);
        h.op.messageBoxes.clear();
        h.game.clearLog();
        h.settings.Email = QString::fromUtf8(email);
        h.settings.Password = QString::fromUtf8(password);
        showLoginForm();
        h.cycle().Start();
        EXPECT_EQ(h.op.messageBoxes,
            QStringList { QStringLiteral("Войдите в игру либо заполните форму автологина "
                                         "(Настройки > Общие > Автологин).") });
        EXPECT_TRUE(h.game.log().isEmpty());
        EXPECT_FALSE(h.op.running);
        EXPECT_FALSE(h.time.isEnabled(Timer1ForReLogin));
    }
}

const QString ThreeRefusals = QStringLiteral(
    "Игра трижды подряд отказала во входе с сохранёнными e-mail и паролем. Проверьте их в "
    "настройках (Общие > Автологин) и запустите бота.");
const QString PasswordNotOpened = QStringLiteral(
    "Сохранённый пароль не удалось расшифровать (ключ потерян или заменён). Введите пароль "
    "заново в настройках (Общие > Автологин).");

TEST_F(CycleTest, WrongCredentialsAreRetriedEveryTenToSixtySecondsUntilTheThirdRefusal)
{
    for (const quint32 seed : { 1u, 7u, 13u, 42u, 99u }) {
        SCOPED_TRACE(seed);
        loginTimes.clear();
        h.op.history.clear();
        h.op.messageBoxes.clear();
        h.settings.Password = QStringLiteral("wrong") + QString::number(seed);
        h.rng.seed(seed);
        showLoginForm();
        const int &passes = probe(3);
        h.cycle().Start(); // the first try fails and arms the re-login timer
        EXPECT_TRUE(h.time.isEnabled(Timer1ForReLogin));
        EXPECT_FALSE(h.op.running);
        EXPECT_EQ(passes, 0) << "a pass ran on the login form";

        h.runFor(30LL * 60 * 1000);
        ASSERT_EQ(loginTimes.size(), 3u);
        for (size_t i = 1; i < loginTimes.size(); ++i) {
            const qint64 gap = loginTimes[i] - loginTimes[i - 1];
            // The re-login delay, then the Start command up to the submit (a page load).
            EXPECT_GE(gap, 10000 + 200);
            EXPECT_LE(gap, 59999 + 200);
        }
        EXPECT_EQ(h.op.historyCount(QStringLiteral("Релогин")), 2);
        EXPECT_EQ(h.op.historyCount(QStringLiteral("Перезапуск бота")), 2);
        EXPECT_EQ(h.op.messageBoxes, QStringList { ThreeRefusals });
        EXPECT_FALSE(h.time.isEnabled(Timer1ForReLogin));
        EXPECT_FALSE(h.time.isEnabled(Timer1));
        EXPECT_FALSE(h.op.running);
        EXPECT_EQ(passes, 0);
    }
}

// The game refuses the first log-ins it is sent, then lets the bot in: up to two
// refusals the re-login restart tries again, the third ends the run with the message and
// no restart, however long the window then stays open.
TEST_F(CycleTest, ThreeRefusedLogInsInARowStopWithTheMessageAndNoRestart)
{
    struct Case {
        int refused; // log-ins refused before the game lets the bot in
        int logIns;
        bool stopped;
    };
    const Case cases[]
        = { { 0, 1, false }, { 1, 2, false }, { 2, 3, false }, { 3, 3, true }, { 5, 3, true } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refused);
        BotHarness g;
        g.settings.Email = QStringLiteral("me@example.org");
        g.settings.Password = QStringLiteral("secret");
        int sent = 0;
        g.site.handle(Login, [&](const FakeSite::Request &) {
            return FakeSite::Page { ++sent > c.refused ? homePage() : loginPage() };
        });
        int passes = 0;
        g.bot().cycle().ladder().add(3, QStringLiteral("probe"), [&] {
            ++passes;
            g.bot().cycle().Stop();
            return StepResult::EndOfRun;
        });
        g.site.page(Base, loginPage());
        g.game.show(Base);
        g.cycle().Start();
        g.runFor(60LL * 60 * 1000);

        EXPECT_EQ(sent, c.logIns);
        EXPECT_EQ(g.op.historyCount(QStringLiteral("Релогин")), std::min(c.refused, 2));
        EXPECT_EQ(g.op.historyCount(QStringLiteral("Перезапуск бота")), std::min(c.refused, 2));
        // The metrics count each re-login armed, and no error-page restart.
        EXPECT_EQ(g.bot().status().counters().reLoginsArmed, quint64(std::min(c.refused, 2)));
        EXPECT_EQ(g.bot().status().counters().restartsArmed, 0u);
        EXPECT_EQ(g.op.messageBoxes, c.stopped ? QStringList { ThreeRefusals } : QStringList());
        EXPECT_EQ(passes, c.stopped ? 0 : 1);
        EXPECT_FALSE(g.time.isEnabled(Timer1ForReLogin));
        EXPECT_FALSE(g.time.isEnabled(Timer1));
        EXPECT_FALSE(g.cycle().isRunning());
    }
}

// A log-in let in ends the streak: the refusals after it count from one, also when the
// game later asks for a log-in because the session expired (that login form came during a
// pass, to no log-in the bot sent). New credentials begin the count again as well.
TEST_F(CycleTest, ALogInLetInOrNewCredentialsBeginTheCountOfRefusalsAgain)
{
    // The game's answers to the log-ins in turn: let in (true) or refused.
    std::deque<bool> answers { false, false, true, false, false, true, false, false, false };
    bool expireNext = false;
    h.site.handle(Login, [&](const FakeSite::Request &) {
        loginTimes.push_back(h.time.nowMs());
        const bool in = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.pop_front();
        return FakeSite::Page { in ? homePage() : loginPage() };
    });
    // The first pass after every log-in makes the session expire for the next one.
    h.site.handle(Player, [&](const FakeSite::Request &) {
        const bool expired = expireNext;
        expireNext = false;
        return FakeSite::Page { expired ? loginPage() : characterPage() };
    });
    int passes = 0;
    h.bot().cycle().ladder().add(3, QStringLiteral("probe"), [&] {
        if (!h.bot().run().stopRequested()) { // the pass of the expired session goes on
            ++passes;
            expireNext = true;
        }
        return StepResult::GoOn;
    });
    showLoginForm();
    h.cycle().Start();
    h.runFor(60LL * 60 * 1000);
    EXPECT_EQ(loginTimes.size(), 9u);
    EXPECT_EQ(passes, 2);
    // Six refusals re-logged in, the two expired sessions too; the last refusal stopped.
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Релогин")), 2 + 1 + 2 + 1 + 2);
    EXPECT_EQ(h.op.messageBoxes, QStringList { ThreeRefusals });
    EXPECT_FALSE(h.time.isEnabled(Timer1ForReLogin));

    // Two refusals, then the password is changed in the settings: three more tries.
    h.op.messageBoxes.clear();
    loginTimes.clear();
    h.settings.Password = QStringLiteral("second");
    h.site.handle(Login, [&](const FakeSite::Request &) {
        loginTimes.push_back(h.time.nowMs());
        if (loginTimes.size() == 2)
            h.settings.Password = QStringLiteral("typed again");
        return FakeSite::Page { loginPage() };
    });
    h.cycle().Start();
    h.runFor(60LL * 60 * 1000);
    EXPECT_EQ(loginTimes.size(), 2u + 3u);
    EXPECT_EQ(h.op.messageBoxes, QStringList { ThreeRefusals });

    // Started again with the same credentials: the refusals are still in a row, so the
    // next one stops at once.
    h.op.messageBoxes.clear();
    loginTimes.clear();
    h.cycle().Start();
    h.runFor(60LL * 60 * 1000);
    EXPECT_EQ(loginTimes.size(), 1u);
    EXPECT_EQ(h.op.messageBoxes, QStringList { ThreeRefusals });
}

// A stored password whose key is gone: the form is never sent with it, the run stops at
// the log-in with the message in the history and a message box, and nothing restarts;
// a session that expires during a run started without it says the same.
TEST_F(CycleTest, APasswordThatDidNotOpenIsNeverSentAndStopsTheRun)
{
    h.settings.Password.clear();
    h.settings.PasswordNotOpened = true;
    int visits = 0; // of the character page; the handler below outlives its block
    for (const bool expired : { false, true }) {
        SCOPED_TRACE(expired);
        h.op.history.clear();
        h.op.messageBoxes.clear();
        h.game.clearLog();
        if (expired) {
            // The run starts logged in; the session then runs out.
            visits = 0;
            h.site.handle(Player, [&visits](const FakeSite::Request &) {
                return FakeSite::Page { ++visits == 2 ? loginPage() : characterPage() };
            });
            h.site.page(Base, homePage());
            h.game.show(Base);
        } else {
            showLoginForm();
        }
        h.cycle().Start();
        h.runFor(60LL * 60 * 1000);
        EXPECT_TRUE(loginTimes.empty());
        for (const QString &action : h.game.log())
            EXPECT_FALSE(action.startsWith(QStringLiteral("value"))) << action.toStdString();
        EXPECT_EQ(h.op.messageBoxes, QStringList { PasswordNotOpened });
        EXPECT_EQ(h.op.historyCount(PasswordNotOpened), 1);
        EXPECT_EQ(h.op.historyCount(QStringLiteral("Релогин")), 0);
        EXPECT_EQ(h.op.historyCount(QStringLiteral("Перезапуск бота")), 0);
        EXPECT_FALSE(h.time.isEnabled(Timer1ForReLogin));
        EXPECT_FALSE(h.time.isEnabled(Timer1));
        EXPECT_FALSE(h.op.running);
    }
}

TEST_F(CycleTest, AnExpiredSessionIsLoggedIntoAgainAndThePassesGoOn)
{
    h.settings.DeveloperMode = true;
    int visits = 0;
    h.site.handle(Player, [&visits](const FakeSite::Request &) {
        // The third visit finds the session expired.
        return FakeSite::Page { ++visits == 3 ? loginPage() : characterPage() };
    });
    h.stopAt(10LL * 60 * 1000);
    h.cycle().Start();
    EXPECT_EQ(visits, 3);
    EXPECT_TRUE(h.time.isEnabled(Timer1ForReLogin));

    h.runFor(10LL * 60 * 1000);
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Релогин")), 1);
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Перезапуск бота")), 1);
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Старт бота")), 2);
    EXPECT_EQ(loginTimes.size(), 1u);
    EXPECT_GT(visits, 10);
    EXPECT_FALSE(h.op.running);
}

// The error page keeps the metro-only mode for the armed restart; "Старт" pressed before
// it fires runs the full cycle, as the person asked, and disarms the restart.
TEST_F(CycleTest, StartButtonAfterAnErrorStopRunsTheFullCycle)
{
    setLevel(5);
    int metroVisits = 0;
    h.site.handle(
        QStringLiteral("http://game.test/metro/"), [&metroVisits](const FakeSite::Request &) {
            ++metroVisits;
            return FakeSite::Page { errorPage() };
        });
    h.bot().coreSteps().setGoToMetro([this] {
        h.bot().page().GoToUrl(QStringLiteral("http://game.test/metro/"));
        return h.bot().run().stopRequested() ? StepResult::EndOfRun : StepResult::NextPass;
    });
    h.cycle().StartMetroOnly();
    ASSERT_EQ(h.bot().run().runMode(), RunMode::MetroOnly);
    ASSERT_TRUE(h.time.isEnabled(Timer1));
    h.game.navigate(Base); // the person goes back to the game's page by hand
    h.runFor(1000);

    RunMode modeOfTheNewRun = RunMode::MetroOnly;
    h.bot().cycle().ladder().add(21, QStringLiteral("probe"), [this, &modeOfTheNewRun] {
        modeOfTheNewRun = h.bot().run().runMode();
        h.bot().cycle().Stop();
        return StepResult::EndOfRun;
    });
    h.cycle().StartFullCycle();
    EXPECT_EQ(modeOfTheNewRun, RunMode::Full);
    EXPECT_EQ(metroVisits, 1);
    EXPECT_FALSE(h.time.isEnabled(Timer1));
}

TEST_F(CycleTest, ErrorPageInMetroOnlyRunRestartsInMetroOnlyAfterTheDrawnDelay)
{
    setLevel(5);
    std::vector<RunMode> metroRuns;
    int metroVisits = 0;
    h.site.handle(
        QStringLiteral("http://game.test/metro/"), [&metroVisits](const FakeSite::Request &) {
            return FakeSite::Page { ++metroVisits == 1 ? errorPage() : homePage() };
        });
    h.bot().coreSteps().setGoToMetro([this, &metroRuns] {
        metroRuns.push_back(h.bot().run().runMode());
        h.bot().page().GoToUrl(QStringLiteral("http://game.test/metro/"));
        return h.bot().run().stopRequested() ? StepResult::EndOfRun : StepResult::NextPass;
    });

    h.cycle().StartMetroOnly();
    EXPECT_EQ(metroRuns.size(), 1u);
    EXPECT_TRUE(h.time.isEnabled(Timer1));
    EXPECT_EQ(h.bot().status().counters().restartsArmed, 1u);
    EXPECT_EQ(h.bot().status().counters().reLoginsArmed, 0u);
    EXPECT_EQ(h.bot().run().runMode(), RunMode::MetroOnly);
    EXPECT_FALSE(h.op.running);
    // Unseeded draws give the lower bound: 10 s.
    EXPECT_EQ(h.time.interval(Timer1), 10000);

    const qint64 armedAt = h.time.nowMs();
    h.stopAt(armedAt + 60000);
    h.runFor(120000);
    EXPECT_EQ(h.time.firedCount(Timer1), 1);
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Перезапуск бота")), 1);
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Старт бота")), 2);
    ASSERT_GE(metroRuns.size(), 3u);
    for (RunMode mode : metroRuns)
        EXPECT_EQ(mode, RunMode::MetroOnly);
    EXPECT_FALSE(h.time.isEnabled(Timer1));
    EXPECT_EQ(h.bot().run().runMode(), RunMode::Full); // the Stop command at the end
    EXPECT_TRUE(h.op.messageBoxes.isEmpty());
    // The restart navigated to the game's base address first.
    EXPECT_TRUE(h.game.log().contains(QStringLiteral("navigate http://game.test")));
}

TEST_F(CycleTest, RunModeWithTooLowLevelStopsAfterTheFirstNineteenSteps)
{
    struct Case {
        const char *name;
        bool metro;
        int level;
        const char *message;
    };
    const Case cases[] = {
        { "metro only at level 4", true, 4, "У Вас слишком низкий уровень для работы в метро." },
        { "job only at level 1", false, 1,
            "У Вас слишком низкий уровень для работы в шаурбургерсе." },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.op.messageBoxes.clear();
        setLevel(c.level);
        int &before = probe(19);
        int &after = probe(22);
        before = after = 0;
        if (c.metro)
            h.cycle().StartMetroOnly();
        else
            h.cycle().StartJobOnly();
        EXPECT_EQ(h.op.messageBoxes, QStringList { QString::fromUtf8(c.message) });
        EXPECT_EQ(before, 1);
        EXPECT_EQ(after, 0);
        EXPECT_FALSE(h.op.running);
        EXPECT_EQ(h.bot().run().runMode(), RunMode::Full);
    }
}

TEST_F(CycleTest, RunModeHandsOverToItsActivityAtTheNeededLevel)
{
    setLevel(2);
    int shifts = 0;
    int &alleys = probe(22);
    h.bot().coreSteps().setStartShift([&shifts] {
        ++shifts;
        return StepResult::NextPass;
    });
    h.stopAt(20000);
    h.cycle().StartJobOnly();
    EXPECT_GE(shifts, 5);
    EXPECT_EQ(alleys, 0);
    EXPECT_TRUE(h.op.messageBoxes.isEmpty());
}

// Until the job and the metro exist, a run in their mode must still wait between passes,
// also on a page without the "pers" link, where the refresh clicks nothing.
TEST_F(CycleTest, RunModeWithoutItsActivityStillPausesBetweenPasses)
{
    const QString noPersLink
        = characterPage().replace(QStringLiteral(">pers<"), QStringLiteral(">profile<"));
    h.site.page(Base, noPersLink);
    h.site.page(Player, noPersLink);
    h.bot().coreSteps().setStartShift({}); // the job's seam left empty
    int passes = 0;
    h.bot().cycle().ladder().add(19, QStringLiteral("probe"), [this, &passes] {
        if (++passes > 1000)
            h.bot().cycle().Stop(); // a spinning loop ends here instead of hanging the test
        return StepResult::GoOn;
    });
    h.stopAt(60000);
    h.cycle().StartJobOnly();
    EXPECT_GT(passes, 10);
    EXPECT_LE(passes, 60); // at least a second of page pause per pass
}

// Timer1 repeats while enabled; a second expiry while its handler waits for the base
// page must not start a second run.
TEST_F(CycleTest, SecondTimer1ExpiryDuringTheBasePageWaitStartsNoSecondRun)
{
    h.site.page(Base, homePage(), 25000);
    h.bot();
    h.time.setInterval(Timer1, 10000);
    h.time.setEnabled(Timer1, true);
    h.stopAt(60000);
    h.runFor(120000);
    EXPECT_EQ(h.time.firedCount(Timer1), 1);
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Перезапуск бота")), 1);
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Старт бота")), 1);
    EXPECT_EQ(h.op.runningStates, std::vector<bool>({ true, false }));
}

TEST_F(CycleTest, StartDuringTheRestartsBasePageWaitReplacesTheRestart)
{
    h.site.page(Base, homePage(), 25000);
    h.bot();
    h.time.setInterval(Timer1, 10000);
    h.time.setEnabled(Timer1, true);
    h.time.at(15000, [this] { h.cycle().Start(); });
    h.stopAt(60000);
    h.runFor(120000);
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Старт бота")), 1);
    EXPECT_FALSE(h.op.running);
}

// A restart timer that expires while the run that armed it has not ended yet (here the
// chat message box of the same copy stays open for a minute) leaves that run alone; the
// restart comes at a later expiry, once the run has ended.
TEST_F(CycleTest, RestartTimersFiringDuringARunLeaveItAlone)
{
    h.site.page(Player,
        errorPage() + QStringLiteral("<FRAMESET class=chat-frameset></FRAMESET>") + loginPage());
    int restartsInsideTheBox = -1;
    h.op.onMessageBox = [this, &restartsInsideTheBox](const QString &) {
        h.op.onMessageBox = nullptr;
        h.time.fire(Timer1ForReLogin);
        h.runFor(60000); // Timer1 (10 s) expires several times meanwhile
        restartsInsideTheBox = h.op.historyCount(QStringLiteral("Перезапуск бота"));
        EXPECT_TRUE(h.bot().run().stopRequested());
        EXPECT_TRUE(h.cycle().isRunning());
    };
    h.cycle().Start();
    EXPECT_EQ(restartsInsideTheBox, 0);
    EXPECT_GE(h.time.firedCount(Timer1), 5);
    EXPECT_TRUE(h.time.isEnabled(Timer1));

    h.site.page(Player, characterPage());
    h.stopAt(h.time.nowMs() + 60000);
    h.runFor(120000);
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Перезапуск бота")), 1);
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Старт бота")), 2);
}

TEST_F(CycleTest, StopKeepsAnArmedRestartTimer)
{
    h.site.page(Player, errorPage(QStringLiteral("504 Gateway Time-out")));
    h.cycle().Start();
    EXPECT_TRUE(h.time.isEnabled(Timer1));
    h.cycle().Stop();
    EXPECT_TRUE(h.time.isEnabled(Timer1));

    h.site.page(Player, characterPage());
    h.stopAt(h.time.nowMs() + 200000);
    h.runFor(300000);
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Перезапуск бота")), 1);
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Старт бота")), 2);
}

TEST_F(CycleTest, StartWhileARunLastsDoesNothing)
{
    h.time.at(3000, [this] {
        h.cycle().Start();
        h.cycle().StartMetroOnly();
    });
    h.stopAt(10000);
    h.cycle().Start();
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Старт бота")), 1);
    EXPECT_EQ(h.time.nowMs(), 10000);
}

// A scheduled "stop, then start" while a metro-only run waits: the new run begins at
// once in the full mode, and stopping it ends the interrupted one too.
TEST_F(CycleTest, StartRightAfterStopInsideARunBeginsTheNewRunAtOnce)
{
    setLevel(5);
    std::vector<qint64> metroTimes;
    h.bot().coreSteps().setGoToMetro([this, &metroTimes] {
        metroTimes.push_back(h.time.nowMs());
        h.bot().page().Delay(5);
        return h.bot().run().stopRequested() ? StepResult::EndOfRun : StepResult::NextPass;
    });
    h.time.at(10000, [this] {
        h.cycle().Stop();
        h.cycle().Start();
    });
    h.stopAt(40000);
    h.cycle().StartMetroOnly();

    EXPECT_EQ(h.time.nowMs(), 40000);
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Старт бота")), 2);
    ASSERT_FALSE(metroTimes.empty());
    EXPECT_LT(metroTimes.back(), 10000); // the new run is a full one
    EXPECT_GE(h.site.visits(Player), 10); // and it ran its passes
    EXPECT_FALSE(h.cycle().isRunning());
    EXPECT_FALSE(h.op.running);
}

// A glitch of the browser in the refresh's ClickOnLink("pers") (the link left the page
// before the click) is no reason to stay down: the run stops in its mode, and Timer1
// restarts it after the drawn delay, from the game's base page.
TEST_F(CycleTest, BrowserGlitchInClickOnLinkRestartsTheRun)
{
    const QString brokenPers
        = QStringLiteral("<HTML><BODY><A data-fail href=\"/player/\">pers</A></BODY></HTML>");
    h.site.page(Base, brokenPers);
    h.game.show(Base);
    h.rng.push(5); // the reconnect delay: 10 + 5 s
    h.cycle().StartJobOnly();
    EXPECT_TRUE(h.op.messageBoxes.isEmpty());
    EXPECT_EQ(h.op.history.mid(h.op.history.size() - 2),
        QStringList({ QStringLiteral("Не удалось открыть страницу"),
            QStringLiteral("Рестарт бота через 10-120 секунд.") }));
    EXPECT_TRUE(h.time.isEnabled(Timer1));
    EXPECT_EQ(h.time.interval(Timer1), 15000);
    EXPECT_EQ(h.bot().run().runMode(), RunMode::JobOnly);
    EXPECT_FALSE(h.op.running);

    h.site.page(Base, homePage());
    RunMode modeOfTheNewRun = RunMode::Full;
    h.bot().cycle().ladder().add(3, QStringLiteral("probe"), [this, &modeOfTheNewRun] {
        modeOfTheNewRun = h.bot().run().runMode();
        h.bot().cycle().Stop();
        return StepResult::EndOfRun;
    });
    h.runFor(16000);
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Перезапуск бота")), 1);
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Старт бота")), 2);
    EXPECT_EQ(modeOfTheNewRun, RunMode::JobOnly);
    EXPECT_EQ(h.site.visits(Player), 1);
}

// A page without the character link (here after the first pass) leaves a pass with no
// page of its own: the run takes the error-page road instead of reading the old page
// again and again without a wait.
TEST_F(CycleTest, APassThatCopiedNoPageRestartsTheRunInsteadOfSpinning)
{
    h.game.show(Base);
    int &passes = probe(3);
    bool left = false;
    h.bot().cycle().ladder().add(22, QStringLiteral("probe"), [this, &left, &passes] {
        if (!left) {
            left = true;
            h.site.page(Player, QStringLiteral("<HTML><BODY>Закоулки</BODY></HTML>"));
            h.game.show(Player);
            h.bot().page().GetHTMLCode();
        }
        if (passes > 100)
            h.bot().cycle().Stop(); // a spinning loop ends here instead of hanging the test
        return StepResult::NextPass;
    });
    h.cycle().Start();
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Не удалось открыть страницу")), 1);
    EXPECT_TRUE(h.time.isEnabled(Timer1));
    EXPECT_FALSE(h.op.running);
}

// An action the browser refuses is an error of the program: the run ends with its text
// in a message box, and the buttons stay as in a run.
TEST_F(CycleTest, RefusedClickOnLinkEndsTheRunWithItsText)
{
    h.site.page(Base,
        QStringLiteral("<HTML><BODY><A data-refuse href=\"/player/\">pers</A></BODY></HTML>"));
    h.game.show(Base);
    h.cycle().Start();
    EXPECT_EQ(
        h.op.messageBoxes, QStringList { QStringLiteral("Ошибка браузера: ClickOnLink(pers)") });
    EXPECT_EQ(h.op.history.last(), QStringLiteral("Ошибка браузера: ClickOnLink(pers)"));
    EXPECT_TRUE(h.op.running); // the buttons stay as in a run
    EXPECT_FALSE(h.cycle().isRunning());
    EXPECT_FALSE(h.time.isEnabled(Timer1));
    h.cycle().Stop();
    EXPECT_FALSE(h.op.running);
}

// "Стоп" then a start while a metro-only run waits; the new run ends with an error of
// the program. The stopped run must not take that as leave to go on.
TEST_F(CycleTest, StoppedRunStaysEndedWhenTheRunThatReplacedItEndsWithAnError)
{
    setLevel(5);
    std::vector<qint64> metroTimes;
    h.bot().coreSteps().setGoToMetro([this, &metroTimes] {
        metroTimes.push_back(h.time.nowMs());
        h.bot().page().Delay(5);
        return h.bot().run().stopRequested() ? StepResult::EndOfRun : StepResult::NextPass;
    });
    bool replaced = false;
    h.bot().cycle().ladder().add(3, QStringLiteral("broken"), [&replaced]() -> StepResult {
        if (replaced)
            throw std::runtime_error("broken step");
        return StepResult::GoOn;
    });
    h.time.at(10000, [this, &replaced] {
        h.cycle().Stop();
        replaced = true;
        h.cycle().Start();
    });
    h.time.setHorizon(600000);
    h.cycle().StartMetroOnly();

    EXPECT_EQ(h.op.messageBoxes, QStringList { QStringLiteral("broken step") });
    ASSERT_FALSE(metroTimes.empty());
    EXPECT_LT(metroTimes.back(), 10000) << "the stopped metro run went on";
    EXPECT_LT(h.time.nowMs(), 12000);
    EXPECT_FALSE(h.cycle().isRunning());
}

// A maker's site that does not answer holds no run: after the give-up the version test
// is skipped with a history line and the run goes on.
TEST_F(CycleTest, MakersSiteThatDoesNotAnswerSkipsTheVersionTest)
{
    h.site.neverLoads(QStringLiteral("http://maker.test/held/"));
    h.maker.navigate(QStringLiteral("http://maker.test/held/"));
    h.stopAt(130000);
    h.cycle().Start();
    EXPECT_EQ(h.op.history.first(),
        QStringLiteral("Сайт разработчика не отвечает, проверка версии пропущена."));
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Старт бота")), 1);
    EXPECT_GE(h.site.visits(Player), 1);
    EXPECT_TRUE(h.op.messageBoxes.isEmpty());
}

// The game's page held open when a run starts (the program's first page, or a page the
// person opened): the copy before the log-in gives up and the run restarts.
TEST_F(CycleTest, GamePageHeldOpenAtTheStartEndsInARestart)
{
    h.site.neverLoads(QStringLiteral("http://game.test/held/"));
    h.game.navigate(QStringLiteral("http://game.test/held/"));
    h.rng.push(0); // the reconnect delay: 10 s
    h.cycle().Start();
    EXPECT_EQ(h.time.nowMs(), 120010);
    EXPECT_TRUE(h.time.isEnabled(Timer1));
    EXPECT_EQ(h.site.visits(Player), 0);

    h.stopAt(h.time.nowMs() + 20000);
    h.runFor(30000);
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Перезапуск бота")), 1);
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Старт бота")), 2);
    EXPECT_GE(h.site.visits(Player), 1);
}

TEST_F(CycleTest, EditedSettingsAreSavedAtTheStartOfAPass)
{
    h.saver.pending = true;
    h.time.at(5000, [this] { h.saver.pending = true; });
    h.stopAt(10000);
    h.cycle().Start();
    EXPECT_EQ(h.saver.saves, 2);
}

// A save that fails at the top of a pass (a bad number, a read-only file) does not stop
// an unattended run: no message box, the error in the history, one notification (popup
// and sound) for as long as the cause stays; passes go on and retry the save.
TEST_F(CycleTest, ASaveThatFailsInARunIsPostedAndNotifiedOnceAndTheRunGoesOn)
{
    const QString readOnly
        = QStringLiteral("Cannot create file \"/q/Quor.ini\". Permission denied");
    const QString badNumber = QStringLiteral("''x'' is not a valid integer value");
    h.saver.pending = true;
    h.saver.error = readOnly;
    h.time.at(20000, [this, badNumber] { h.saver.error = badNumber; });
    h.time.at(40000, [this] { h.saver.error.clear(); });
    h.time.at(50000, [this, readOnly] {
        h.saver.pending = true;
        h.saver.error = readOnly;
    });
    h.stopAt(60000);
    h.cycle().Start();

    EXPECT_TRUE(h.op.messageBoxes.isEmpty());
    const int passes = h.site.visits(Player);
    EXPECT_GE(passes, 20) << "the run went on";
    EXPECT_GE(h.saver.saves, 10) << "every pass tries again while it fails";
    // One history line per new error; one notification per streak of failures.
    EXPECT_EQ(h.op.historyCount(readOnly), 2);
    EXPECT_EQ(h.op.historyCount(badNumber), 1);
    EXPECT_EQ(h.op.popups,
        QStringList({ QStringLiteral("\r\rНастройки не сохранены"),
            QStringLiteral("\r\rНастройки не сохранены") }));
    EXPECT_EQ(h.op.sounds, 2);
}

// The window closed (or "Стоп" pressed) while the run logs in, with an edit pending: the
// run ends before its first pass saves anything (closing never saves).
TEST_F(CycleTest, AStopDuringTheLogInSavesNothing)
{
    showLoginForm();
    h.saver.pending = true;
    h.stopAt(100); // inside the log-in's page load
    h.cycle().Start();
    EXPECT_EQ(h.saver.saves, 0);
    EXPECT_EQ(h.site.visits(Player), 0);
}

TEST_F(CycleTest, EveryStartResetsThePerRunPermissions)
{
    int resets = 0;
    h.bot().cycle().addRunReset([&resets] { ++resets; });
    const QString timers[] = { Timer1, Timer1ForReLogin, QStringLiteral("PetrikiTimer"),
        QStringLiteral("AllowTrainPetTimer") };
    for (const QString &timer : timers)
        h.time.setEnabled(timer, true);
    h.stopAt(5000);
    h.cycle().Start();
    for (const QString &timer : timers)
        h.time.setEnabled(timer, true);
    h.stopAt(h.time.nowMs() + 5000);
    h.cycle().StartJobOnly();
    EXPECT_EQ(resets, 2);
    for (const QString &timer : timers)
        EXPECT_FALSE(h.time.isEnabled(timer)) << timer.toStdString();
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Перезапуск бота")), 0);
}

TEST_F(CycleTest, StepsRunInTheirSlotsOrderAndAStepCanEndThePass)
{
    QStringList order;
    auto &ladder = h.bot().cycle().ladder();
    ladder.add(15, QStringLiteral("job"), [&order] {
        order << QStringLiteral("15");
        return StepResult::GoOn;
    });
    ladder.add(3, QStringLiteral("thimbles"), [&order] {
        order << QStringLiteral("3");
        return order.size() < 4 ? StepResult::NextPass : StepResult::GoOn;
    });
    ladder.add(23, QStringLiteral("alleys"), [this, &order] {
        order << QStringLiteral("23");
        h.bot().cycle().Stop();
        return StepResult::NextPass;
    });
    h.cycle().Start();
    EXPECT_EQ(order, QStringList({ "3", "3", "3", "3", "15", "23" }));
}

} // namespace
} // namespace quor::test

// Street fights end to end: the headless runner against the practice game, fast (game
// time runs 30 times faster, delays of 0 to 1 s): fights in a row, a black-list target
// found by name, a captcha, the police's bribe; and every image button the bot pressed
// sent a position inside its button's ranges.

#include "GameE2e.h"

#include "settings/ControlValues.h"
#include "settings/DateTimeText.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quor::e2e {

namespace {

// The game runs fast; health comes back at once; fights are won or lost as each
// opponent's line says. The rest (8 s) outlasts the pause after a fight (up to 3 s), so
// the bot meets it in the alleys, as it always does in the game.
const QString FastStreet = QStringLiteral("speed=30\nrest=240\nhpregen=100000\nwanted=-4\n"
                                          "wanteddrop=600\nmoney=5000\n");

class FightsE2e : public GameE2e {
protected:
    void startServer(const QString &scenario) { GameE2e::startServer(FastStreet + scenario); }

    // Short delays, attacks at any wanted level up to 4, strength at most 100.
    void startRunner(std::function<void(ControlValues &)> more = {})
    {
        TestSettings settings;
        settings.more = [more](ControlValues &c) {
            const auto text = [&c](const char *control, const char *value) {
                c.setText(QString::fromLatin1(control), QString::fromLatin1(value));
            };
            text("DelayForNextAttackEdit", "0");
            text("DelayForNextAttackToEdit", "1");
            text("DelayForNextFindEnemyEdit", "0");
            text("DelayForNextFindEnemyToEdit", "1");
            text("LevelMilitiaEdit", "4");
            text("OgrEnemyStrToEdit", "100");
            // The fights alone: no metro after a fight, nor its gear bought; no patrol after
            // a fight or in the rest (PatrolJobE2eTest).
            c.setChecked(QStringLiteral("GoToMineAfterFightEdit"), false);
            c.setChecked(QStringLiteral("GoToMineIfLowHPOrLevelMilitiaEdit"), false);
            c.setChecked(QStringLiteral("GoToDozorEdit"), false);
            if (more)
                more(c);
        };
        ASSERT_TRUE(m_runner.prepare(m_server.base(), settings));
        m_runner.start();
    }

    // Every image button in the bodies the game received: a position inside its ranges,
    // never the zero position the browser sends for a button pressed by a script.
    void expectImageButtonsInTheirRanges(const QStringList &mustHave)
    {
        struct Range {
            int xFrom, xTo, yFrom, yTo;
        };
        const std::map<QString, Range> ranges { { QStringLiteral("doit"), { 10, 69, 5, 16 } },
            { QStringLiteral("name_search"), { 10, 69, 5, 16 } },
            { QStringLiteral("do_give_money"), { 10, 79, 5, 19 } },
            { QStringLiteral("auto_search"), { 10, 129, 5, 19 } },
            { QStringLiteral("do"), { 10, 79, 5, 19 } },
            { QStringLiteral("do_buy"), { 10, 54, 5, 21 } },
            { QStringLiteral("do_search"), { 10, 79, 5, 19 } },
            { QStringLiteral("do_attack"), { 10, 79, 5, 19 } },
            { QStringLiteral("do_watch"), { 10, 79, 5, 19 } } };
        const QRegularExpression position(
            QStringLiteral("(?:^|&)([a-z_]+)\\.x=(\\d+)&([a-z_]+)\\.y=(\\d+)"));
        QStringList seen;
        const QString log = m_server.requestLog();
        for (const QString &line : log.split(QLatin1Char('\n'))) {
            const qsizetype body = line.indexOf(QStringLiteral(" body="));
            if (body < 0)
                continue;
            auto matches = position.globalMatch(line.mid(body + 6));
            while (matches.hasNext()) {
                const QRegularExpressionMatch m = matches.next();
                const QString name = m.captured(1);
                SCOPED_TRACE(line.toStdString());
                ASSERT_EQ(name, m.captured(3));
                ASSERT_TRUE(ranges.count(name)) << "an image button the bot does not know";
                const Range r = ranges.at(name);
                const int x = m.captured(2).toInt();
                const int y = m.captured(4).toInt();
                EXPECT_GE(x, r.xFrom);
                EXPECT_LE(x, r.xTo);
                EXPECT_GE(y, r.yFrom);
                EXPECT_LE(y, r.yTo);
                seen << name;
            }
        }
        for (const QString &name : mustHave)
            EXPECT_TRUE(seen.contains(name)) << name.toStdString() << " never pressed in\n"
                                             << log.toStdString();
    }
};

// Search, reject an opponent too strong for the limits, attack the next, read the result,
// wait out the rest, fight again: a win with money and ore, a defeat, a win again.
TEST_F(FightsE2e, AFullRunFightsSeveralTimesInARow)
{
    startServer(QStringLiteral("opponent=Громила; stats=10,400,10,10,10,10,10; result=win\n"
                               "opponent=Жертва; result=win; loot=1234; ore=1\n"
                               "opponent=Тихоня; result=lose; loss=150\n"));
    startRunner();

    ASSERT_TRUE(seeHistory(QStringLiteral("$Ник: Громила; Клан: 0; Уровень: 5"), StartMs));
    ASSERT_TRUE(seeHistory(QStringLiteral("$Искать дальше")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Нападение на: Жертва")));
    ASSERT_TRUE(seeHistory(QStringLiteral(
        "Атака завершена  Получено монет: 1,234 Получено опыта: 17 Получено руды: 1")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Ждем следующей возможности атаковать.")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Нападение на: Тихоня")));
    ASSERT_TRUE(seeHistory(QStringLiteral(
        "Атака завершена  Получено монет: -150 Получено опыта: 0 Получено руды: 0")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Нападение на: Жертва")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Атака завершена  Получено монет: 1,234")));
    EXPECT_EQ(state(QStringLiteral("money")), QStringLiteral("7318")); // 5000 + 1234 − 150 + 1234
    EXPECT_EQ(state(QStringLiteral("ore")), QStringLiteral("323"));
    stop();
    expectImageButtonsInTheirRanges({ QStringLiteral("do_search"), QStringLiteral("do_attack") });
}

// A black-list entry old enough to be a target is searched by name and attacked; its time
// stamp is renewed.
TEST_F(FightsE2e, ABlackListTargetIsFoundByNameAndAttacked)
{
    startServer(QStringLiteral("opponent=Должник; level=9; result=win; loot=900\n"));
    const QString stamp
        = DateTimeText(QLocale::c()).format(QDateTime::currentDateTime().addSecs(-200 * 60));
    startRunner([stamp](ControlValues &c) {
        c.setChecked(QStringLiteral("AttackBlackListEdit"), true);
        c.setIndex(QStringLiteral("BlackListProcentEdit"), 9);
        c.setLines(QStringLiteral("BlackListNicks"), { QStringLiteral("Должник=") + stamp });
    });
    ASSERT_TRUE(seeHistory(QStringLiteral("Нападение на: Должник"), StartMs));
    ASSERT_TRUE(seeHistory(QStringLiteral("Атака завершена  Получено монет: 900")));
    stop();
    EXPECT_TRUE(
        m_server.requestLog().contains(QStringLiteral("POST /alley/search/name/ 200 body=")));
    expectImageButtonsInTheirRanges({ QStringLiteral("name_search"), QStringLiteral("do_attack") });
}

// The patrol's captcha after an attack: the notice, the popup, and the run stops.
TEST_F(FightsE2e, ACaptchaStopsTheRunWithItsNotice)
{
    startServer(QStringLiteral("captcha=1\n"));
    startRunner();
    ASSERT_TRUE(seeHistory(QStringLiteral("Нападение на: "), StartMs));
    ASSERT_TRUE(seeLine(QStringLiteral("Оповещение: ")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Вылезла капча.")));
    const std::optional<int> exited = m_runner.waitForExit(20000);
    ASSERT_TRUE(exited.has_value());
    EXPECT_EQ(*exited, 1) << "no restart comes after a captcha";
    EXPECT_EQ(m_runner.arrivalMs(QStringLiteral("Атака завершена")), -1);
}

// A wanted level above the limit: over the square to the police, the bribe (level × 50
// coins) lowers it, and the fight goes ahead.
TEST_F(FightsE2e, ThePoliceTakeABribe)
{
    startServer(QStringLiteral("wanted=3\nlevel=5\nopponent=Жертва; result=win; loot=10\n"));
    startRunner([](ControlValues &c) {
        c.setText(QStringLiteral("LevelMilitiaEdit"), QStringLiteral("0"));
        c.setChecked(QStringLiteral("MilitiaBribeEdit"), true);
    });
    ASSERT_TRUE(seeHistory(QStringLiteral("Даем взятку"), StartMs));
    ASSERT_TRUE(seeHistory(QStringLiteral("Нападение на: Жертва")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Атака завершена  Получено монет: 10")));
    EXPECT_EQ(state(QStringLiteral("money")), QStringLiteral("4760")); // 5000 − 250 + 10
    stop();
    const QString log = m_server.requestLog();
    EXPECT_TRUE(log.contains(QStringLiteral("GET /square/ 200"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("GET /police/ 200")));
    expectImageButtonsInTheirRanges({ QStringLiteral("do") });
}

// An hour of game time (a minute at sixty times the speed) against the street's own crowd:
// the bot fights again and again by itself; no message box, no error page, no exit.
TEST_F(FightsE2e, AFullRunFightsForAnHourOfGameTimeWithoutAPerson)
{
    startServer(QStringLiteral("speed=60\nrest=480\n"));
    startRunner();
    ASSERT_TRUE(seeHistory(QStringLiteral("Нападение на: "), StartMs));
    const std::optional<int> exited = m_runner.waitForExit(60000);
    ASSERT_FALSE(exited.has_value()) << m_runner.output().toStdString();
    const QString output = m_runner.output();
    EXPECT_GE(output.count(QStringLiteral("  #  Атака завершена  ")), 4) << output.toStdString();
    for (const char *never : { "Сообщение: ", "Не удалось открыть страницу",
             "Не удалось определить параметры противника", "Вылезла капча" })
        EXPECT_FALSE(output.contains(QString::fromUtf8(never))) << never << " in\n"
                                                                << output.toStdString();
    stop();
}

} // namespace

} // namespace quor::e2e

// The alley search and the black-list target on the fake game: whole fights through the
// cycle, and the search's exits (no money, busy, captcha, an unreadable profile).
#include "FightTestSupport.h"

namespace quor::test {
namespace {

using namespace FightPages;

// Scripted pages for whole fights. The first search offers the white-listed Friend, whose
// search-again link leads to Petya. A fight sets rest to Running, a timer sets it to Over 30 s
// later, and the next alley load puts it back to None. Tests register their own handler for an
// address to replace the one set here.
class AlleySearchTest : public FightTest {
protected:
    enum class Rest { None, Running, Over };

    AlleySearchTest()
    {
        alley.body = searchForms();
        // Reads alley and rest at each request, so a change a test makes after construction shows
        // at the next load. The countdown goes into a copy, which leaves the title and body of
        // alley as the test set them.
        h.site.handle(Alley, [this](const FakeSite::Request &) {
            Page p = alley;
            if (rest == Rest::Running) {
                p.title = QStringLiteral("[00:00:30] Закоулки");
                p.body = FightPages::rest(QStringLiteral("00:00:30"));
            } else if (rest == Rest::Over) {
                p.title = QStringLiteral("[00:00:00] Закоулки");
                p.body = FightPages::rest(QStringLiteral("00:00:00"));
                rest = Rest::None; // the next visit finds the alleys quiet
            }
            return FakeSite::Page { page(p) };
        });
        // Ties a piece of an onclick text to the address the click leads to, so that clicks on the
        // fake pages reach the handlers registered for these addresses.
        h.site.onclick(QStringLiteral("Поиск..."), Search);
        h.site.onclick(QStringLiteral("#searchLevelForm"), Search);
        h.site.onclick(QStringLiteral("searchNameForm"), NameSearch);
        h.site.onclick(QStringLiteral("Attack"), Fight);
        offer(Search, friendly);
        offer(SearchAgain, petya);
        // A won fight; the rest of 30 s follows it.
        h.site.handle(Fight, [this](const FakeSite::Request &) {
            ++fights;
            rest = Rest::Running;
            // The reload is needed when the bot waits on the open alley page, which would
            // otherwise keep showing 00:00:30. If the bot is elsewhere, nothing is reloaded and
            // its next visit to the alleys gets the zero countdown.
            h.time.after(30000, [this] {
                rest = Rest::Over;
                if (h.game.location() == Alley)
                    h.game.show(Alley);
            });
            return FakeSite::Page { result(QStringLiteral("Vasya"), QStringLiteral("1.234"),
                QStringLiteral("15"), QStringLiteral("2")) };
        });
        h.controls.setLines(TargetLists::WhiteListNicks, { QStringLiteral("Friend") });
        // This street has no metro to go down to.
        h.settings.GoToMineAfterFight = false;
        h.settings.GoToMineIfLowHPOrLevelMilitia = false;
    }
    // The search at `url` offers the opponent (and the link to search again).
    void offer(const QString &url, const Opponent &o, const QString &more = {})
    {
        h.site.page(url, page(with(searchForms() + opponent(o) + searchAgainLink() + more)));
    }
    // Stops the run at the n-th request of url.
    void stopAtVisit(const QString &url, int n)
    {
        // The count lives in the handler, hence the mutable lambda, so each call of stopAtVisit
        // starts again from zero. The stop is requested before the page is returned, and that page
        // offers no opponent, so nobody on it can be attacked.
        h.site.handle(url, [this, url, n, count = 0](const FakeSite::Request &) mutable {
            if (++count == n)
                h.bot().cycle().Stop();
            return FakeSite::Page { page(with(searchForms())) };
        });
    }
    bool attacked(const QString &nick) const
    {
        return posted(QStringLiteral("Нападение на: ") + nick);
    }

    // Friend is on the white list from the constructor and gets rejected; Petya is on neither list
    // unless a test adds him, so he is the one to attack.
    Opponent friendly { QStringLiteral("Friend"), {}, 7, { 10, 10, 10, 10, 10, 10, 10 } };
    Opponent petya { QStringLiteral("Petya"), QStringLiteral("Совы"), 8,
        { 11, 12, 13, 14, 15, 16, 17 } };
    Rest rest = Rest::None;
    int fights = 0;
};

// The path is: Friend rejected, search again, Petya attacked, 30 s of rest, then a new pass from
// the character page. The second request of Search ends the run, which is why SearchAgain and
// Fight are reached once and Search twice.
TEST_F(AlleySearchTest, AWholeFightRejectsOneAttacksTheNextWaitsOutTheRestAndGoesOn)
{
    int searches = 0;
    h.site.handle(Search, [this, &searches](const FakeSite::Request &) {
        if (++searches == 2)
            h.bot().cycle().Stop(); // the second pass has begun its search
        return FakeSite::Page { page(
            with(searchForms() + opponent(friendly) + searchAgainLink())) };
    });
    // Friend is on both lists here, which lets the test see that rejecting him also takes his
    // black-list entry away.
    h.controls.setLines(TargetLists::BlackListNicks, { QStringLiteral("Friend=1") });
    h.cycle().Start();

    EXPECT_EQ(searches, 2);
    EXPECT_EQ(fights, 1);
    EXPECT_FALSE(attacked(QStringLiteral("Friend")));
    EXPECT_TRUE(attacked(QStringLiteral("Petya")));
    // The white-listed opponent was unsuitable: out of the black list (rule S).
    EXPECT_FALSE(
        h.controls.lines(TargetLists::BlackListNicks).contains(QStringLiteral("Friend=1")));
    // The result page says "1.234": the dot groups thousands, so the sum is 1234 and not a
    // fraction.
    EXPECT_EQ(h.statistics.robbedGold, 1234);
    EXPECT_EQ(h.statistics.robbedOre, 2);
    EXPECT_EQ(h.op.popups.size(), 1);
    const QStringList expected {
        QStringLiteral("Старт бота"),
        QStringLiteral("Нападение на: Petya"),
        QStringLiteral(
            "Атака завершена  Получено монет: 1.234 Получено опыта: 15 Получено руды: 2"),
        QStringLiteral("Ждем следующей возможности атаковать."),
        QStringLiteral("Активирована задержка между нападениями."),
    };
    // The whole history is compared, so an extra, missing or reordered line fails too. Friend's
    // rejection leaves no line in it.
    EXPECT_EQ(h.op.history, expected);
    // The rest ends 30000 ms after the fight, so the second pass cannot have begun its search
    // earlier on the fake clock.
    EXPECT_GE(h.time.nowMs(), 30000);
    EXPECT_TRUE(h.game.log().contains(QStringLiteral("select type=0")));
    // The search again went to the link's address without its "#".
    EXPECT_EQ(h.site.visits(SearchAgain), 1);
    EXPECT_TRUE(h.game.log().contains(QStringLiteral("navigate ") + SearchAgain));
    // The pass after the fight began again at the character page.
    EXPECT_EQ(h.site.visits(GamePages::Player), 2);
}

// The bounds must be in the form before it is sent, so stopping at the first request of Search is
// late enough to find both values in the log.
TEST_F(AlleySearchTest, SearchByLevelRangeWritesTheBounds)
{
    h.settings.SelectTypeSearch = 3;
    h.settings.OgrEnemyLvlFrom = 5;
    h.settings.OgrEnemyLvlTo = 7;
    stopAtVisit(Search, 1);
    h.cycle().Start();
    const QStringList log = h.game.log();
    EXPECT_TRUE(log.contains(QStringLiteral("value minlevel=5")));
    EXPECT_TRUE(log.contains(QStringLiteral("value maxlevel=7")));
    EXPECT_EQ(h.site.visits(Search), 1);
}

TEST_F(AlleySearchTest, AnUnreadableProfileStopsAndArmsTheRestart)
{
    // The page has the search forms but neither an opponent nor a search-again link, so there is
    // nothing to read and nowhere to go on to.
    h.site.page(Search, page(with(searchForms())));
    h.cycle().Start();
    EXPECT_TRUE(h.bot().run().stopRequested());
    EXPECT_TRUE(posted(QStringLiteral("Не удалось определить параметры противника")));
    EXPECT_TRUE(posted(QStringLiteral("Рестарт бота через 10-120 секунд.")));
    EXPECT_TRUE(h.time.isEnabled(QStringLiteral("Timer1")));
    // 10000 ms is the low end of the 10-120 seconds that the message announces.
    EXPECT_EQ(h.time.interval(QStringLiteral("Timer1")), 10000);
}

// The flag decides about the popup and the sound alone: 0 gives neither, 3 gives one of each. The
// stop and the history line come in both cases.
TEST_F(AlleySearchTest, ACaptchaStopsWhateverTheNotice)
{
    for (int flag : { 0, 3 }) {
        SCOPED_TRACE(flag);
        h.op.history.clear();
        h.op.popups.clear();
        h.op.sounds = 0;
        h.settings.FlagIfCaptcha = quint8(flag);
        offer(Search, petya);
        // The patrol text comes in place of a fight result. It replaces the constructor's Fight
        // handler, so no rest period starts.
        h.site.page(Fight,
            page(with(QStringLiteral("<P>Проезжающий мимо патруль заинтересовался Вами</P>"))));
        h.cycle().Start();
        EXPECT_TRUE(h.bot().run().stopRequested());
        EXPECT_TRUE(posted(QStringLiteral("Вылезла капча.")));
        EXPECT_EQ(h.op.popups,
            flag ? QStringList { QStringLiteral("\r\rВылезла капча") } : QStringList());
        EXPECT_EQ(h.op.sounds, flag ? 1 : 0);
    }
}

// SearchOpponent is called directly, without a cycle, so the test sets the character's level
// itself and clears the stop the previous case may have left. From level 2 the job takes over if
// its hand-over is set; at level 1 the run stops even though it is set.
TEST_F(AlleySearchTest, NoMoneyGoesToTheJobOrStops)
{
    struct Case {
        const char *name;
        int level;
        bool jobBuilt;
        const char *message; // "" when the job takes over
    };
    const Case cases[] = {
        { "level 1", 1, true,
            "У Вас закончились деньги. В шаурбургерс устроиться не возможно, поскольку Вы еще 1 "
            "уровня." },
        { "level 2: the job", 2, true, "" },
        { "level 2, no job yet", 2, false, "У Вас закончились деньги." },
    };
    h.site.page(Search, page(with(QStringLiteral("<P>Без денег много не навоюешь</P>"))));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.op.history.clear();
        h.op.messageBoxes.clear();
        handovers.clear();
        h.bot().run().clearStop();
        // An empty hand-over stands for an activity that is not built, and the search then stops
        // with a message.
        h.bot().fights().handovers().StartShift = c.jobBuilt ? record("StartShift") : nullptr;
        h.bot().state().character.CharacterLevel = c.level;
        showAlley();
        h.bot().fights().search().SearchOpponent();
        EXPECT_TRUE(posted(QStringLiteral("Закончились деньги.")));
        const QString message = QString::fromUtf8(c.message);
        EXPECT_EQ(h.op.messageBoxes, message.isEmpty() ? QStringList() : QStringList { message });
        EXPECT_EQ(h.bot().run().stopRequested(), !message.isEmpty());
        EXPECT_EQ(handovers,
            message.isEmpty() ? QStringList { QStringLiteral("StartShift") } : QStringList());
    }
}

TEST_F(AlleySearchTest, MoneyZeroAfterAnUnsuitableOpponentAtLevelOneStops)
{
    h.bot().state().character.CharacterLevel = 1;
    alley.gold = 0;
    // The search page needs zero gold as well as the alley page, because the bot reads its money
    // after rejecting Friend. The page still has the search-again link, so the zero visits to
    // SearchAgain show that the money check comes first.
    h.site.page(Search, page([this] {
        Page p = with(searchForms() + opponent(friendly) + searchAgainLink());
        p.gold = 0;
        return p;
    }()));
    showAlley();
    EXPECT_EQ(h.bot().fights().search().SearchOpponent(), FightFlow::EndOfRun);
    EXPECT_TRUE(posted(QStringLiteral("Закончились деньги.")));
    EXPECT_EQ(h.op.messageBoxes.size(), 1);
    EXPECT_EQ(h.site.visits(SearchAgain), 0);
}

// The same busy page ends in two ways: with the hand-over set, the metro wait takes over and no
// message appears; with it empty, a message box asks the user to finish everything first.
TEST_F(AlleySearchTest, BusyWithWorkHandsOverToTheMetroWaitOrStops)
{
    const QString busy = QStringLiteral("<P>Вы заняты работой и не можете сейчас драться.</P>"
                                        "<A id=timeout href=\"/metro/\">Закончить</A>");
    h.site.page(Search, page(with(busy)));
    h.site.page(QStringLiteral("http://game.test/metro/"),
        page(with({}, QStringLiteral("[00:10:00] Метро"))));
    for (bool built : { true, false }) {
        SCOPED_TRACE(built);
        handovers.clear();
        h.op.messageBoxes.clear();
        h.bot().run().clearStop();
        h.bot().fights().handovers().WaitOreSearchEnd
            = built ? record("WaitOreSearchEnd") : nullptr;
        showAlley();
        h.bot().fights().search().SearchOpponent();
        EXPECT_EQ(
            handovers, built ? QStringList { QStringLiteral("WaitOreSearchEnd") } : QStringList());
        EXPECT_EQ(h.op.messageBoxes,
            built ? QStringList()
                  : QStringList { QStringLiteral("Завершите все дела и запустите бота.") });
    }
}

TEST_F(AlleySearchTest, ABlackListTargetIsSearchedByNameAndAttacked)
{
    h.settings.AttackBlackList = true;
    // At 100 percent every draw from 1 to 100 is a hit, so the test does not depend on the random
    // numbers.
    h.settings.BlackListProcent = 100;
    // An entry has the form nick=time. A stamp 70 minutes old makes the target due; a fresh one
    // keeps it out of the choice.
    h.controls.setLines(TargetLists::BlackListNicks,
        { QStringLiteral("Petya=") + h.dates.format(now().addSecs(-70 * 60)) });
    h.site.page(
        NameSearch, page(with(opponent(petya) + QStringLiteral("<DIV class=c>Напасть!</DIV>"))));
    // The character page opens each pass, so the stop falls on the first pass after the fight and
    // no second attack follows.
    h.site.handle(GamePages::Player, [this](const FakeSite::Request &) {
        if (fights == 1)
            h.bot().cycle().Stop();
        return FakeSite::Page { GamePages::characterPage() };
    });
    h.cycle().Start();
    EXPECT_TRUE(h.game.log().contains(QStringLiteral("value nick=Petya")));
    EXPECT_EQ(h.site.visits(Search), 0);
    EXPECT_EQ(fights, 1);
    EXPECT_TRUE(attacked(QStringLiteral("Petya")));
    // Its stamp renewed at the choice (the fight itself brought 1234: no rule removes it).
    EXPECT_EQ(h.controls.lines(TargetLists::BlackListNicks).size(), 1);
}

TEST_F(AlleySearchTest, ABlackListTargetThatIsNotFoundSendsTheBotBackToTheGate)
{
    h.settings.AttackBlackList = true;
    h.settings.BlackListProcent = 100;
    const QString old = QStringLiteral("Ghost=") + h.dates.format(now().addSecs(-70 * 60));
    h.controls.setLines(TargetLists::BlackListNicks, { old });
    h.site.page(NameSearch,
        page(with(searchForms()
            + QStringLiteral("<P>Вы искали, но смогли найти только рваное чучело.</P>"))));
    stopAtVisit(Search, 1);
    h.cycle().Start();
    EXPECT_EQ(h.site.visits(NameSearch), 1);
    // Back at the gate, then the normal search: the renewed stamp keeps Ghost out.
    EXPECT_EQ(h.site.visits(Search), 1);
    const QStringList lines = h.controls.lines(TargetLists::BlackListNicks);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_NE(lines[0], old);
    // "Ghost=" is 6 characters long, so mid(6) leaves the stamp alone. It was 4200 s old before
    // the run and must now be less than 60 s old.
    const std::optional<QDateTime> stamp = h.dates.parse(lines[0].mid(6));
    ASSERT_TRUE(stamp.has_value());
    EXPECT_LT(stamp->secsTo(now()), 60);
}

// With 10 percent, a draw of 10 still tries the name search and 11 does not. Both cases end in one
// normal search: after the failed name search in the first, straight away in the second.
TEST_F(AlleySearchTest, BlackListChanceIsTriedWhenTheDrawIsAtMostThePercentage)
{
    h.settings.AttackBlackList = true;
    h.settings.BlackListProcent = 10; // the item "10%"
    h.site.page(NameSearch,
        page(with(searchForms()
            + QStringLiteral("<P>Вы искали, но смогли найти только рваное чучело.</P>"))));
    for (int r : { 10, 11 }) {
        SCOPED_TRACE(r);
        h.site.requests.clear();
        h.bot().run().clearStop();
        h.controls.setLines(TargetLists::BlackListNicks,
            { QStringLiteral("Ghost=") + h.dates.format(now().addSecs(-70 * 60)) });
        stopAtVisit(Search, 1);
        showAlley();
        // The numbers are used up in this order, so a new draw anywhere before the chance would
        // take r and shift the result.
        for (int draw : { 1, 0, r }) // the page pause after "alley", then the chance
            h.rng.push(draw);
        // Entering at the gate keeps the character-page part of a pass, and its possible draws,
        // out of the script.
        h.bot().fights().EnterAlleys();
        EXPECT_EQ(h.site.visits(NameSearch), r <= 10 ? 1 : 0);
        EXPECT_EQ(h.site.visits(Search), 1);
    }
}

} // namespace
} // namespace quor::test

// The hunting club on the fake game: a visit through the cycle (the list in the main
// browser, each victim looked up and attacked in the hidden one), the victims skipped,
// remembered for the visit or for good, the pages looked through, and the club's end.
#include "../fights/FightTestSupport.h"

#include "huntclub/HuntClub.h"

namespace quor::test {
namespace {

using namespace FightPages;

const QString Arbat = QStringLiteral("http://game.test/arbat/");
const QString Club = QStringLiteral("http://game.test/huntclub/");
const QString Wanted = QStringLiteral("http://game.test/huntclub/wanted/");
const QString Wanted2 = QStringLiteral("http://game.test/huntclub/wanted/page/2/");
const QString Wanted3 = QStringLiteral("http://game.test/huntclub/wanted/page/3/");
const QString Attack = QStringLiteral("http://game.test/alley/attack/");
// The number has to match the link in fightShown(), which leads from the hidden browser's answer
// to this page.
const QString ClubFight = QStringLiteral("http://game.test/fight/4711/");

// The defaults make a plain victim: level 7, within the club's bounds of the fixture, in no clan
// and open to attack. A test spells out just what makes a row different.
struct Row {
    Row(QString n, int l = 7, QString c = {}, bool a = true)
        : nick(std::move(n))
        , level(l)
        , clan(std::move(c))
        , attack(a)
    { }
    QString nick;
    int level;
    QString clan; // empty: in no clan
    bool attack;
};

QString row(const Row &r)
{
    const QString clan = r.clan.isEmpty()
        ? QString()
        : QStringLiteral("<A href=\"/clan/12/\"><IMG class=clan title=\"%1\" src=\"/img/clan.png\">"
                         "</A>")
              .arg(r.clan);
    // Clan and nick go in through one arg() call, which fills both in a single pass, so a percent
    // sign in the clan's markup is not taken for a placeholder. The nick's placeholder stands
    // twice, in the address and in the text.
    return QStringLiteral("<TR><TD class=name><SPAN class=user>%1<A href=\"/player/%2/\">%2</A> "
                          "<SPAN class=level>[%3]</SPAN></SPAN></TD><TD>%4</TD></TR>")
        .arg(clan, r.nick)
        .arg(r.level)
        .arg(r.attack ? QStringLiteral("<A href=\"/alley/\">Атаковать</A>") : QStringLiteral("—"));
}

// Both browsers are served by the same fake site. A test fills players for what a name search
// finds, secondResult for the hidden browser's answer to an attack, and winner for the fight page
// in the main one. The cycle would go on by itself, so the handlers end a run: at the alley
// search, at the alleys after a fight, or at the second load of the list.
class HuntClubTest : public FightTest {
protected:
    HuntClubTest()
    {
        h.settings.UseOK = true;
        h.settings.OKStr = 5;
        // Two pairs of level bounds: 1 to 20 for the club and a wider 1 to 99. Victims of level 30
        // or 50 fit the wide pair but not the narrow one, so their being skipped shows that the
        // narrow pair applies to the list.
        h.settings.OgrEnemyLvlOKFrom = 1;
        h.settings.OgrEnemyLvlOKTo = 20;
        h.settings.OgrEnemyLvlFrom = 1;
        h.settings.OgrEnemyLvlTo = 99;
        h.settings.GoToMineAfterFight = false;
        h.settings.GoToMineIfLowHPOrLevelMilitia = false;
        // The way to the club is made of links: the alleys link to Arbat, and Arbat links to the
        // club.
        alley.body = QStringLiteral("<A href=\"/arbat/\">Арбат</A>") + searchForms();
        h.site.page(Arbat,
            page(with(QStringLiteral("<A href=\"/huntclub/\">Охотничий клуб</A>"),
                QStringLiteral("Арбат"))));
        club(QStringLiteral("3"));
        // The black list and the alley search after the club end the pass: recorded.
        h.site.onclick(QStringLiteral("Поиск..."), Search);
        h.site.handle(Search, [this](const FakeSite::Request &) {
            // Counts the search and stops the cycle, so a run that gets past the club ends here.
            ++searches;
            h.bot().cycle().Stop();
            return FakeSite::Page { page(with(searchForms())) };
        });
        // The hidden browser's search by name: the nick last written decides.
        h.site.onclick(QStringLiteral("searchNameForm"), NameSearch);
        h.site.handle(NameSearch, [this](const FakeSite::Request &) {
            // The nick is taken from what was last written into the form, so the answer fits the
            // victim being looked up.
            const QString nick = lastNickWritten();
            looked << nick;
            const auto found = players.find(nick);
            if (found == players.end())
                return FakeSite::Page { page(with(searchForms()
                    + QStringLiteral("<P>Вы искали, но смогли найти только рваное чучело.</P>"))) };
            Page offer = with(opponent(*found)
                    + QStringLiteral("<DIV class=button "
                                     "onclick=\"alleyAttack(this)\">Напасть!</DIV>"),
                QStringLiteral("Выбор противника"));
            return FakeSite::Page { page(offer) };
        });
        h.site.onclick(QStringLiteral("alleyAttack("), Attack);
        h.site.handle(Attack, [this](const FakeSite::Request &) {
            // Read when the attack arrives, so a test may set secondResult at any time before the
            // run.
            ++attacks;
            return FakeSite::Page { secondResult };
        });
        // The fight's page, then back in the alleys: the run ends there.
        h.bot().fights().handovers().TrainAbilities = nullptr;
        // Takes the place of the handler set by FightTest. The page served is the same, but once
        // the club's fight has been shown, the next load of the alleys stops the cycle.
        h.site.handle(Alley, [this](const FakeSite::Request &) {
            if (fought)
                h.bot().cycle().Stop();
            return FakeSite::Page { page(alley) };
        });
        h.site.handle(ClubFight, [this](const FakeSite::Request &) {
            fought = true;
            return FakeSite::Page { result(
                winner, QStringLiteral("1.234"), QStringLiteral("15"), {}) };
        });
    }

    QString lastNickWritten() const
    {
        const QStringList log = h.second.log();
        // Searched from the end, because the log still holds the writes for earlier victims. The
        // 11 below is the length of the prefix "value nick=".
        for (qsizetype i = log.size() - 1; i >= 0; --i) {
            if (log[i].startsWith(QStringLiteral("value nick=")))
                return log[i].mid(11);
        }
        return {};
    }
    // The two parameters each take away one thing a visit needs: orders of 0, or a club page
    // without the link to the list.
    void club(const QString &orders, bool list = true)
    {
        h.site.page(Club,
            page(with(QStringLiteral("<P>Можно выполнить заказов: %1</P>").arg(orders)
                    + (list ? QStringLiteral("<A href=\"/huntclub/wanted/\"><DIV class=c>Весь "
                                             "список жертв</DIV></A>")
                            : QString()),
                QStringLiteral("Охотничий клуб"))));
    }
    // A list page of these rows, with links to the pages given.
    void listPage(const QString &url, const QList<Row> &rows, const QList<int> &pager = {})
    {
        QString body = QStringLiteral("<TABLE><TR><TH>Жертва</TH><TH></TH></TR>");
        for (const Row &r : rows)
            body += row(r);
        body += QStringLiteral("</TABLE><DIV class=pager>");
        for (int n : pager)
            body += QStringLiteral("<A href=\"/huntclub/wanted/page/%1/\">%1</A>").arg(n);
        // Built once and copied into the handler, so the page stays as it is until listPage() is
        // called again for the address.
        const QString html = page(with(body + QStringLiteral("</DIV>"), QStringLiteral("Жертвы")));
        // The list of a second visit ends the run (the pass after a fight).
        h.site.handle(url, [this, html, url](const FakeSite::Request &) {
            // The address is compared first, so further list pages do not count. The counter runs
            // on through several starts in one test, which is why such tests set it back to 0.
            if (url == Wanted && ++listVisits == 2)
                h.bot().cycle().Stop();
            return FakeSite::Page { html };
        });
    }
    void player(
        const QString &nick, int level, std::array<int, 7> stats = { 10, 10, 10, 10, 10, 10, 10 })
    {
        players.insert(nick, Opponent { nick, {}, level, stats });
    }
    // The hidden browser's page after the attack.
    void fightShown(const QString &winnerNick)
    {
        // One nick goes into both pages, the short result in the hidden browser and the full one
        // behind its link, so the two agree on who won.
        winner = winnerNick;
        secondResult = page(with(QStringLiteral("<H3>Результат боя №4711 <A href=\"fight/4711/\">"
                                                "Подробнее</A></H3><P>Победитель: <B><B>%1</B> "
                                                "[7]</B></P>")
                                     .arg(winnerNick),
            QStringLiteral("Бой")));
    }
    // These are the nicks remembered for good, kept as lines in the controls; temp() below reads
    // the memory of the visit.
    QStringList notAttack() const { return h.controls.lines(QStringLiteral("OKListNotAttack")); }
    QStringList temp() { return h.bot().huntClub().memory().OKListNotAttackTemp(); }

    QHash<QString, Opponent> players;
    QString secondResult;
    QString winner;
    QStringList looked;
    int searches = 0;
    int attacks = 0;
    int listVisits = 0;
    // Nothing sets it back, so after one fight each later load of the alleys stops the cycle.
    bool fought = false;
};

// Five rows are passed over without a lookup: Friend and Old by their lists, High (30) and Low (0)
// by the bounds 1 to 20, Hidden for want of an attack link. Ghost is looked up but not found and
// is remembered for the visit; Strong breaks a limit and is remembered for good. Petya is
// attacked, and the fight ends the visit before Later is reached.
TEST_F(HuntClubTest, AVisitSkipsWhomTheListsAndBoundsExcludeRemembersTheRestAndAttacks)
{
    h.controls.setLines(TargetLists::WhiteListNicks, { QStringLiteral("Friend") });
    h.controls.setLines(QStringLiteral("OKListNotAttack"), { QStringLiteral("Old") });
    h.settings.OgrEnemyStrTo = 50;
    listPage(Wanted,
        { { QStringLiteral("Friend") }, { QStringLiteral("Old") }, { QStringLiteral("High"), 30 },
            { QStringLiteral("Low"), 0 }, { QStringLiteral("Hidden"), 7, {}, false },
            { QStringLiteral("Ghost") }, { QStringLiteral("Strong") },
            { QStringLiteral("Petya"), 8, QStringLiteral("Совы") }, { QStringLiteral("Later") } });
    // The skipped victims do exist for the search, so their absence from looked comes from the
    // rules and not from a failed lookup.
    for (const char *nick : { "Friend", "Old", "High", "Low", "Hidden", "Later" })
        player(QString::fromUtf8(nick), 7);
    // The second stat is 90, over the limit of 50 set above.
    player(QStringLiteral("Strong"), 7, { 10, 90, 10, 10, 10, 10, 10 });
    player(QStringLiteral("Petya"), 8);
    fightShown(QStringLiteral("Vasya"));
    // The hidden browser starts on a foreign page, so it has to find its own way to the game; its
    // log is checked for that below.
    h.second.navigate(QStringLiteral("http://other.test/"));
    h.site.page(QStringLiteral("http://other.test/"), QStringLiteral("<HTML></HTML>"));
    h.cycle().Start();

    EXPECT_EQ(looked,
        (QStringList {
            QStringLiteral("Ghost"), QStringLiteral("Strong"), QStringLiteral("Petya") }));
    EXPECT_EQ(attacks, 1);
    EXPECT_TRUE(posted(QStringLiteral("Нападаем на: Petya")));
    EXPECT_EQ(temp(), QStringList { QStringLiteral("Ghost") });
    EXPECT_EQ(notAttack(), (QStringList { QStringLiteral("Old"), QStringLiteral("Strong") }));
    // The hidden browser was sent to the game, then to the alleys for the search form.
    const QStringList second = h.second.log();
    EXPECT_TRUE(second.contains(QStringLiteral("navigate ") + GamePages::Base));
    EXPECT_TRUE(second.contains(QStringLiteral("navigate ") + Alley));
    // The fight's page opened in the main browser went through the fight outcome.
    EXPECT_EQ(h.site.visits(ClubFight), 1);
    // 1.234 on the fight page gives 1234, once: the short result seen in the hidden browser does
    // not add the coins a second time.
    EXPECT_EQ(h.statistics.robbedGold, 1234);
    EXPECT_EQ(searches, 0) << "a fight ends the pass before the black list";
}

TEST_F(HuntClubTest, ALostFightIsRememberedAndStillGoesThroughTheOutcome)
{
    listPage(Wanted, { { QStringLiteral("Petya") } });
    player(QStringLiteral("Petya"), 7);
    // Petya as the winner means the character lost, so the victim goes on the lasting list and the
    // coins are reported with a minus.
    fightShown(QStringLiteral("Petya"));
    h.cycle().Start();
    EXPECT_EQ(notAttack(), QStringList { QStringLiteral("Petya") });
    EXPECT_EQ(h.site.visits(ClubFight), 1);
    EXPECT_TRUE(posted(QStringLiteral(
        "Атака завершена  Получено монет: -1.234 Получено опыта: 0 Получено руды: 0")));
}

TEST_F(HuntClubTest, AnAttackWithoutAResultPageIsRememberedForTheVisitOnly)
{
    listPage(Wanted, { { QStringLiteral("Petya") }, { QStringLiteral("Kolya") } });
    player(QStringLiteral("Petya"), 7);
    player(QStringLiteral("Kolya"), 7);
    // The attack is answered with a plain search page, neither won nor lost. The victim is then
    // left alone for this visit, and the list goes on to the next one, hence two attacks.
    secondResult = page(with(searchForms()));
    h.cycle().Start();
    EXPECT_EQ(attacks, 2);
    EXPECT_EQ(temp(), (QStringList { QStringLiteral("Petya"), QStringLiteral("Kolya") }));
    EXPECT_TRUE(notAttack().isEmpty());
    EXPECT_EQ(searches, 1) << "the visit ended in the alleys, then the search";
}

TEST_F(HuntClubTest, PagesAreLookedThroughUpToTheCountOrTheLastLink)
{
    struct Case {
        int okStr;
        bool thirdPage;
        QStringList pages;
    };
    // 0 and 1 both give one page, 2 gives two. With 5 allowed, the links set the end: page 3 has
    // none onward, and in the last row page 2 has none either. The link to 20 on the first page is
    // not followed, as the pages are taken one after another.
    const QList<Case> cases {
        { 0, true, { Wanted } },
        { 1, true, { Wanted } },
        { 2, true, { Wanted, Wanted2 } },
        { 5, true, { Wanted, Wanted2, Wanted3 } },
        { 5, false, { Wanted, Wanted2 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.okStr);
        h.site.requests.clear();
        // Without this, the next row's first load of the list would count as the second and stop
        // its run.
        listVisits = 0;
        h.settings.OKStr = quint8(c.okStr);
        // Level 50 is above the club's bounds, so nobody is attacked and the visit goes on through
        // the pages.
        listPage(Wanted, { { QStringLiteral("A"), 50 } }, { 2, 20 });
        listPage(Wanted2, { { QStringLiteral("B"), 50 } },
            c.thirdPage ? QList<int> { 3 } : QList<int> {});
        listPage(Wanted3, { { QStringLiteral("C"), 50 } });
        h.cycle().Start();
        QStringList visited;
        for (const QString &request : std::as_const(h.site.requests)) {
            if (request.contains(QStringLiteral("/huntclub/wanted/")))
                visited << request.mid(4);
        }
        EXPECT_EQ(visited, c.pages);
    }
}

TEST_F(HuntClubTest, AClubWithoutOrdersOrListIsLeftUntilTheNextStart)
{
    // The first round has the list but 0 orders, the second 3 orders but no list. Both leave the
    // club marked as having no orders left, with the list never opened. The second round reaches
    // the club again because Start() clears that mark.
    for (const bool list : { true, false }) {
        SCOPED_TRACE(list);
        club(list ? QStringLiteral("0") : QStringLiteral("3"), list ? true : false);
        h.site.requests.clear();
        h.cycle().Start();
        EXPECT_FALSE(h.bot().huntClub().HuntClubOrdersLeft());
        EXPECT_EQ(h.site.visits(Wanted), 0);
        // The counter is not set back between the rounds, hence 1 and then 2.
        EXPECT_EQ(searches, list ? 1 : 2) << "back to the alleys, then the black list and search";
        // The next pass goes past the club.
        h.bot().huntClub().HuntClubStep();
        // Still 1 after the extra step, so the one visit is that of the run before it.
        EXPECT_EQ(h.site.visits(Club), 1);
    }
    // The next Start tries the club again.
    club(QStringLiteral("3"));
    // A list without victims is not a missing list: the club keeps its orders and is not given up.
    listPage(Wanted, {});
    h.cycle().Start();
    EXPECT_TRUE(h.bot().huntClub().HuntClubOrdersLeft());
    EXPECT_EQ(h.site.visits(Wanted), 1);
}

TEST_F(HuntClubTest, SwitchedOffTheClubIsNotVisited)
{
    h.settings.UseOK = false;
    h.cycle().Start();
    // Not even the way to the club is taken; the run goes straight to the alley search.
    EXPECT_EQ(h.site.visits(Arbat), 0);
    EXPECT_EQ(searches, 1);
}

TEST_F(HuntClubTest, ACaptchaOrAnUnreadableProfileEndsTheRun)
{
    listPage(Wanted, { { QStringLiteral("Petya") } });
    player(QStringLiteral("Petya"), 7);
    fightShown(QStringLiteral("Vasya"));
    // The captcha on the main page after the attack.
    listPage(Wanted, { { QStringLiteral("Petya") } }, {});
    // Replaces the handler set by listPage(), so the list page itself carries the captcha text.
    h.site.handle(Wanted, [](const FakeSite::Request &) {
        return FakeSite::Page { page(with(row({ QStringLiteral("Petya") })
            + QStringLiteral("<P>Проезжающий мимо патруль заинтересовался Вами</P>"))) };
    });
    h.cycle().Start();
    EXPECT_TRUE(posted(QStringLiteral("Вылезла капча.")));
    EXPECT_EQ(h.site.visits(ClubFight), 0);

    // A profile without characteristics: the failure's stop and restart.
    h.op.history.clear();
    attacks = 0;
    listPage(Wanted, { { QStringLiteral("Petya") } });
    // The title is that of the opponent page but the body is empty, so there is an opponent whose
    // values cannot be read.
    h.site.handle(NameSearch, [](const FakeSite::Request &) {
        return FakeSite::Page { QStringLiteral(
            "<HTML><HEAD><TITLE>Выбор противника</TITLE></HEAD><BODY></BODY></HTML>") };
    });
    h.cycle().Start();
    EXPECT_TRUE(posted(QStringLiteral("Не удалось определить параметры противника")));
    // An enabled timer means the run will start again. After a captcha, as the next test checks,
    // the timers stay off.
    EXPECT_TRUE(h.time.isEnabled(QStringLiteral("Timer1")));
    EXPECT_EQ(attacks, 0);
}

// The attack is clicked in the hidden browser, so the game answers there: the captcha on
// that page (or on the main one) ends the run with the alleys' reaction, and the next
// victim of the list is not attacked.
TEST_F(HuntClubTest, TheCaptchaAnsweringTheAttackInEitherBrowserEndsTheRun)
{
    const QString captcha = page(with(
        QStringLiteral("<P>Проезжающий мимо патруль заинтересовался Вами. Докажите, что вы не "
                       "робот.</P>"),
        QStringLiteral("Закоулки")));
    struct Case {
        const char *name;
        bool inSecond; // the attack's answer; else the main page's copy
        int flag;
    };
    // The first two rows put the captcha into the attack's answer, the last one on the list page
    // in the main browser. Flag 0 gives no popup, while 1 and 3 give one each.
    const Case cases[] = {
        { "second browser, no notice", true, 0 },
        { "second browser, popup and sound", true, 3 },
        { "main browser", false, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.op.history.clear();
        h.op.popups.clear();
        h.op.notices.clear();
        attacks = 0;
        listVisits = 0;
        h.settings.FlagIfCaptcha = quint8(c.flag);
        listPage(Wanted, { { QStringLiteral("Petya") }, { QStringLiteral("Kolya") } });
        player(QStringLiteral("Petya"), 7);
        player(QStringLiteral("Kolya"), 7);
        fightShown(QStringLiteral("Vasya"));
        if (c.inSecond) {
            secondResult = captcha;
        } else {
            // The text is on the list from its first load, yet one attack is expected below: the
            // main page's captcha is acted on after the attack, not before it.
            h.site.handle(Wanted, [](const FakeSite::Request &) {
                return FakeSite::Page { page(with(row({ QStringLiteral("Petya") })
                    + row({ QStringLiteral("Kolya") })
                    + QStringLiteral("<P>Проезжающий мимо патруль заинтересовался Вами</P>"))) };
            });
        }
        // Requests are not cleared between the rows, so the count from before the run is the one
        // to compare with.
        const int fights = h.site.visits(ClubFight);
        h.cycle().Start();

        EXPECT_EQ(attacks, 1) << "no attack after the captcha";
        EXPECT_TRUE(posted(QStringLiteral("Нападаем на: Petya")));
        EXPECT_FALSE(posted(QStringLiteral("Нападаем на: Kolya")));
        EXPECT_TRUE(posted(QStringLiteral("Вылезла капча.")));
        EXPECT_EQ(h.op.popups,
            c.flag ? QStringList { QStringLiteral("\r\rВылезла капча") } : QStringList());
        EXPECT_EQ(h.op.notices,
            c.flag ? QStringList { QStringLiteral("captcha: \r\rВылезла капча") } : QStringList());
        EXPECT_TRUE(h.bot().run().stopRequested());
        EXPECT_FALSE(h.cycle().isRunning());
        // Neither timer may be left running, or the run could start again by itself with the
        // captcha still unanswered.
        EXPECT_FALSE(h.time.isEnabled(QStringLiteral("Timer1")));
        EXPECT_FALSE(h.time.isEnabled(QStringLiteral("Timer1ForReLogin")));
        EXPECT_EQ(h.site.visits(ClubFight), fights);
        EXPECT_EQ(searches, 0) << "no alley search after the captcha";
        EXPECT_TRUE(temp().isEmpty()) << "the victim is not remembered as missed";
    }
}

} // namespace
} // namespace quor::test

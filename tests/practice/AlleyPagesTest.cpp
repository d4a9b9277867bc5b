// The alleys' pages as the bot reads them: every marker of the search, the opponent, the
// answers instead of an opponent, the attack and the fight's result, in the serialized
// page text.

#include "PracticeTestSupport.h"
#include "RoughSerializer.h"
#include "StreetReading.h"

namespace quor::practice::test {
namespace {

// Drives the practice site as a logged-in browser and checks its pages in serialized form. set()
// changes the site's state through the control address, and the pages fetched afterwards must show
// it. The base set-up has to run before the login, which needs the browser.
class AlleyPagesTest : public PracticeTest {
protected:
    void SetUp() override
    {
        PracticeTest::SetUp();
        m_browser->logIn();
    }
    void set(const std::string &query)
    {
        // A failed ASSERT leaves only set() itself; the calling test records the failure and runs
        // on.
        ASSERT_EQ(m_browser->control("state?" + encodedQuery(query)).status, 200) << query;
    }
    std::string text(const Page &page) { return serializeRoughly(page.body); }
    std::string alley() { return text(m_browser->get("/alley/")); }
    Page searchEqual()
    {
        // The .x and .y fields are what a browser sends for the click position on an image button.
        return m_browser->post("/alley/search/",
            { { "type", "equal" }, { "do_search.x", "0" }, { "do_search.y", "0" } });
    }
    std::string lastLogLine()
    {
        const std::string log = m_browser->control("log").body;
        // The log ends in a newline, so the search starts one character before it. For "a\nb\n" it
        // starts at 2, finds the newline at 1 and returns "b\n", with its own newline kept. A log
        // of a single line has no earlier newline and is returned whole.
        const size_t end = log.rfind('\n', log.size() - 2);
        return log.substr(end == std::string::npos ? 0 : end + 1);
    }
};

TEST_F(AlleyPagesTest, TheAlleysOfferEverySearchAndThePatrol)
{
    std::string page = alley();
    for (const char *marker : { "<TITLE>Закоулки</TITLE>", "<SELECT name=type>",
             "onclick=\"sendForm('#searchForm', this, 'Поиск...')\"", "<INPUT type=text name=nick",
             "onclick=\"sendForm('#searchNameForm', this)\"", ">10 минут</OPTION>" })
        EXPECT_NE(page.find(marker), std::string::npos) << marker << " in\n" << page;
    EXPECT_EQ(page.find("#searchLevelForm"), std::string::npos) << "only for majors";
    // The wanted level as the bot reads it: the bar's width after "H: ", up to the zero.
    EXPECT_EQ(scanValue(page, "<I class=end>+5</I>", ' ', 1, '0', true), "7"); // wanted 2

    set("major=1&patrol=0");
    // The page has to be fetched again, since the text read earlier does not follow the state.
    page = alley();
    for (const char *marker :
        { "onclick=\"sendForm('#searchLevelForm', this)\"", "name=minlevel", "name=maxlevel" })
        EXPECT_NE(page.find(marker), std::string::npos) << marker;
    EXPECT_EQ(page.find(">10 минут</OPTION>"), std::string::npos);
}

TEST_F(AlleyPagesTest, TheRestCountsDownInTheTitleAndOnThePage)
{
    set("cooldown.rest=330&speed=0.5");
    // The 330 seconds of rest are 5 minutes and 30 seconds, shown as 00:05:30 in the title and
    // near the rest marker.
    const std::string page = alley();
    EXPECT_NE(page.find("<TITLE>[00:05:30] Закоулки</TITLE>"), std::string::npos) << page;
    EXPECT_NE(page.find(">Отдохните после драки: <SPAN class=timer"), std::string::npos);
    EXPECT_TRUE(timerNearRestMarker(page, "00:05:30")) << "the page script writes 00:00:00 there";
    EXPECT_NE(page.find("<SCRIPT src=\"/js/street.js\" data-speed=\"0.5\">"), std::string::npos);
    EXPECT_NE(page.find(">10 минут</OPTION>"), std::string::npos) << "the patrol stays offered";
    EXPECT_EQ(page.find("<SELECT name=type>"), std::string::npos) << "no search while resting";
    // Posting the search directly must not give an opponent either, so the rest holds even when
    // the form is bypassed.
    EXPECT_EQ(text(searchEqual()).find("fighter2"), std::string::npos);

    // The script is not run here; only the presence of these parts in its text is checked.
    const std::string script = m_browser->get("/js/street.js").body;
    for (const char *part : { "fightForward", "sendForm", "document.title", "input[type=image]" })
        EXPECT_NE(script.find(part), std::string::npos) << part;
    set("advance=331");
    // After 331 seconds, one more than the rest, the title has lost its countdown.
    EXPECT_NE(alley().find("<TITLE>Закоулки</TITLE>"), std::string::npos);
}

TEST_F(AlleyPagesTest, AnOpponentReadsAsTheBotReadsHim)
{
    set("opponent=Громила; level=9; clan=Ночные волки; stats=21,22,23,24,25,26,27"
        "&opponent=Тихий; level=5; stats=1,2,3,4,5,6,7");
    // The cases stand in the order in which the opponents were queued above. A clan of "0" is how
    // an opponent without a clan reads.
    const struct {
        const char *type;
        const char *nick, *clan, *level;
        std::array<std::string, 7> stats;
    } cases[] = {
        { "strong", "Громила", "Ночные волки", "9", { "21", "22", "23", "24", "25", "26", "27" } },
        { "equal", "Тихий", "0", "5", { "1", "2", "3", "4", "5", "6", "7" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        const std::string page = text(m_browser->post("/alley/search/", { { "type", c.type } }));
        // The page also holds the player's own stats, so the reader has to find the opponent's set
        // behind them. Comparing all seven values shows a shift by one label as well.
        const OpponentRead read = readOpponent(page);
        EXPECT_EQ(read.nick, c.nick);
        EXPECT_EQ(read.clan, c.clan);
        EXPECT_EQ(read.level, c.level);
        EXPECT_EQ(read.stats, c.stats);
        // The own values come first: the first label is the player's.
        EXPECT_NE(page.find("label><B>Сила</B><SPAN class=num>15</SPAN>"), std::string::npos);
        for (const char *marker : { "onclick=\"alleyAttack(this)\"", "c>Напасть!<",
                 "href=\"/alley/search/again/\"", "name=do_attack" })
            EXPECT_NE(page.find(marker), std::string::npos) << marker << " in\n" << page;
    }
}

TEST_F(AlleyPagesTest, SearchKindsAndSearchAgainOfferFittingLevels)
{
    set("level=10&major=1");
    // std::stoi throws when the level is not a number, so a page without a readable opponent fails
    // the test at that point.
    const auto levelOf
        = [&](const Page &page) { return std::stoi(readOpponent(text(page)).level); };
    EXPECT_EQ(levelOf(searchEqual()), 10);
    // Searching again carries no fields of its own, so the site must remember the last search.
    // Each kind is therefore followed by a repeat that has to obey the same limit.
    EXPECT_EQ(levelOf(m_browser->get("/alley/search/again/")), 10);
    EXPECT_LT(levelOf(m_browser->post("/alley/search/", { { "type", "weak" } })), 10);
    EXPECT_LT(levelOf(m_browser->get("/alley/search/again/")), 10);
    EXPECT_GT(levelOf(m_browser->post("/alley/search/", { { "type", "strong" } })), 10);
    // The range 30 to 31 lies far from the own level of 10, so a fitting opponent can only come
    // from the posted fields. The state above makes the character a major, as this search is
    // offered to majors only.
    const int ranged = levelOf(
        m_browser->post("/alley/search/level/", { { "minlevel", "30" }, { "maxlevel", "31" } }));
    EXPECT_GE(ranged, 30);
    EXPECT_LE(ranged, 31);
    const int again = levelOf(m_browser->get("/alley/search/again/"));
    EXPECT_GE(again, 30);
    EXPECT_LE(again, 31);
}

TEST_F(AlleyPagesTest, AnswersInsteadOfAnOpponent)
{
    set("opponent=Жертва; level=3");
    EXPECT_NE(
        text(m_browser->post("/alley/search/name/", { { "nick", "Жертва" } })).find("c>Напасть!<"),
        std::string::npos);
    // The same name is searched a second time, so finding an opponent by name must not use him up.
    EXPECT_EQ(
        readOpponent(text(m_browser->post("/alley/search/name/", { { "nick", "Жертва" } }))).nick,
        "Жертва");
    // An unknown nick, the player's own nick and an empty one all get the same answer, with no
    // attack button.
    for (const char *nick : { "Никто", "Практик", "" }) {
        const std::string page = text(m_browser->post("/alley/search/name/", { { "nick", nick } }));
        EXPECT_NE(page.find("Вы искали, но смогли найти только рваное чучело."), std::string::npos)
            << nick;
        EXPECT_EQ(page.find("c>Напасть!<"), std::string::npos);
    }

    set("work=metro:600");
    // While the character works, a search answers with a link to the workplace instead of an
    // opponent: the metro here, the other job further down. The title of the workplace's page then
    // has a bracketed part in front of its name.
    std::string page = text(searchEqual());
    EXPECT_NE(page.find("Вы заняты работой и не можете сейчас "), std::string::npos) << page;
    EXPECT_NE(page.find("<A id=timeout href=\"/metro/\">"), std::string::npos);
    EXPECT_NE(text(m_browser->get("/metro/")).find("] Метро</TITLE>"), std::string::npos);
    set("work=job:600");
    EXPECT_NE(text(searchEqual()).find("href=\"/shaurburgers/\""), std::string::npos);
    EXPECT_NE(
        text(m_browser->get("/shaurburgers/")).find("] ШаурБургерс</TITLE>"), std::string::npos);
    set("work=none&money=0");
    // The work is ended in the same step that takes the money away, so that the answer about money
    // is not hidden by the one about work.
    page = text(searchEqual());
    EXPECT_NE(page.find("Без денег много не навоюешь"), std::string::npos);
    EXPECT_EQ(page.find("fighter2"), std::string::npos);
}

TEST_F(AlleyPagesTest, FightResultsReadAsTheBotReadsThem)
{
    set("money=1000&opponent=Богач; result=win; loot=1234; ore=2"
        "&opponent=Силач; result=lose; loss=150"
        "&opponent=Бедняк; result=win; loot=7");
    // The cases depend on each other, because the money carries over: 1000 + 1234 = 2234, then
    // 2234 - 150 = 2084, then 2084 + 7 = 2091. The winner is the player's nick after a win and the
    // opponent's after a loss. The page groups thousands with a comma, and missing ore reads as
    // "0".
    const struct {
        const char *name;
        OutcomeRead expected;
        long long moneyAfter;
    } cases[] = {
        { "won with money, experience and ore", { true, "Практик", "1,234", "17", "2" }, 2234 },
        { "lost", { true, "Силач", "150", "17", "0" }, 2084 },
        { "won without ore", { true, "Практик", "7", "17", "0" }, 2091 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        set("cooldown.rest=0");
        // The rest from the previous fight was cleared just above, because no opponent is offered
        // while it runs. The search must come before the attack, which needs an opponent on offer.
        searchEqual();
        const Page attack = m_browser->post(
            "/alley/attack/", { { "do_attack.x", "33" }, { "do_attack.y", "12" } });
        ASSERT_EQ(attack.status, 303);
        // rfind with position 0 can match only at the start, so this checks that the redirect
        // leads to an address under /fight/.
        ASSERT_EQ(attack.location.rfind("/fight/", 0), 0u);
        const std::string page = text(m_browser->get(attack.location));
        const OutcomeRead read = readOutcome(page);
        EXPECT_TRUE(read.hasResult);
        EXPECT_EQ(read.winner, c.expected.winner);
        EXPECT_EQ(read.money, c.expected.money);
        EXPECT_EQ(read.experience, c.expected.experience);
        EXPECT_EQ(read.ore, c.expected.ore);
        // The newline ends the number, so 2234 cannot match the beginning of a longer amount.
        EXPECT_NE(
            m_browser->control("state").body.find("money=" + std::to_string(c.moneyAfter) + "\n"),
            std::string::npos);
        EXPECT_NE(alley().find("] Закоулки</TITLE>"), std::string::npos) << "the rest runs";
    }
}

TEST_F(AlleyPagesTest, TheCaptchaComesInsteadOfAFight)
{
    set("captcha=1");
    searchEqual();
    // The captcha page is the direct answer with status 200, where a fight would redirect with
    // 303.
    const Page captcha = m_browser->post("/alley/attack/", { { "do_attack.x", "10" } });
    EXPECT_EQ(captcha.status, 200);
    EXPECT_NE(
        text(captcha).find("Проезжающий мимо патруль заинтересовался Вами"), std::string::npos);
    EXPECT_EQ(text(captcha).find("Результат боя №"), std::string::npos);
    // A new search puts an opponent on offer for the next attack, which now goes through. The
    // attack after that has no search before it. Both answer 303, so the last check compares the
    // location to tell them apart.
    searchEqual();
    EXPECT_EQ(m_browser->post("/alley/attack/", {}).status, 303) << "one captcha only";
    EXPECT_EQ(m_browser->post("/alley/attack/", {}).location, "/alley/") << "nobody offered";
}

TEST_F(AlleyPagesTest, FormBodiesAreLoggedWithTheButtonsPositions)
{
    m_browser->post(
        "/alley/search/", { { "type", "weak" }, { "do_search.x", "31" }, { "do_search.y", "9" } });
    // The logged fields stand in the order of their names, not in the order posted above, so the
    // type comes last.
    EXPECT_EQ(
        lastLogLine(), "POST /alley/search/ 200 body=do_search.x=31&do_search.y=9&type=weak\n");
    m_browser->logIn();
    const std::string log = m_browser->control("log").body;
    // The email is logged in its encoded form, with %40 for the at sign, while the password's
    // value is replaced by stars.
    EXPECT_NE(
        log.find("POST /login 303 body=email=player%40quor.test&password=***\n"), std::string::npos)
        << log;
    // This looks through the whole log, so no logged address or other field may contain the word
    // either.
    EXPECT_EQ(log.find("practice"), std::string::npos) << "the password is never logged";
}

} // namespace
} // namespace quor::practice::test

// The element actions as a table over one fixture page: which element each one picks
// (contains or equals, which attribute, index counting), what follows the click, and
// which errors are swallowed.
#include "BotHarness.h"
#include "browser/PageError.h"

#include <gtest/gtest.h>

namespace quor::test {
namespace {

const QString FixtureUrl = QStringLiteral("http://game.test/fixture/");

QString fixture()
{
    QString page = QStringLiteral(R"html(<HTML><HEAD><TITLE>Fixture</TITLE></HEAD><BODY>
<A href="/persona/">persona</A>
<A class=pers href="/by-class/">Персонаж</A>
<A href="/player/">pers</A>
<A class=persons href="/x/">pers2</A>
<DIV onclick="attack(1)">a1</DIV>
<DIV>plain</DIV>
<DIV onclick="attack(2)">a2</DIV>
<SPAN onclick="Attack(3)">A3</SPAN>
<DIV onclick="attack(3)">a3</DIV>
<DIV id=fight-button-1>id1</DIV>
<DIV rel=tab>rel0</DIV><DIV rel=tabs>rel1</DIV><DIV rel=other>rel2</DIV>
<DIV data-item=421>item421</DIV><DIV data-item=42>item42</DIV>
<DIV data-id=77>did77</DIV><DIV data-id=7>did7</DIV>
<DIV class="c d">Купить руду x</DIV><DIV class=c>Купить руду</DIV><DIV class=c>Купить руду 2</DIV>
<A href="/arena/#fight">arena</A>
<A href="/bank/?id=5&amp;x=1">bank</A>
<IMG alt=go-alt src="/i.png"><BUTTON title=go-title>btitle</BUTTON>
<FORM action=/search/ method=post><INPUT name=nick>
<SELECT name=time><OPTION>1<OPTION>2<OPTION>3<OPTION>4<OPTION>5</SELECT>
<INPUT type=submit value=search></FORM>
<FORM action=/login/ method=post><INPUT name=email><INPUT type=password name=password>
<INPUT type=submit value=Войти></FORM>
<DIV data-fail onclick="fragile()">fragile1</DIV><DIV onclick="fragile()">fragile2</DIV>
<A data-fail href="/broken/">broken</A><FORM data-fail action=/broken-form/></FORM>
<A data-refuse href="/refused/">refused</A><FORM data-refuse action=/refused-form/></FORM>
)html");
    for (int i = 0; i < 300; ++i)
        page += QStringLiteral("<DIV onclick=\"many()\" rel=many>m%1</DIV>").arg(i);
    return page + QStringLiteral("</BODY></HTML>");
}

class ElementActionsTest : public ::testing::Test {
protected:
    ElementActionsTest()
    {
        h.site.page(FixtureUrl, fixture());
        h.site.onclick(QStringLiteral("("), QStringLiteral("http://game.test/clicked/"));
    }
    // The fixture is the current, copied page; the logs start empty.
    void openFixture()
    {
        h.game.show(FixtureUrl);
        h.bot().page().GetHTMLCode();
        h.game.clearLog();
        h.site.requests.clear();
        h.rng.clearDraws();
    }
    ElementActions &actions() { return h.bot().actions(); }

    BotHarness h;
};

enum class Then {
    Nothing, // no copy, no wait
    CopyAndPause, // GetHTMLCode, then the page pause
    CopyAndDelay1, // GetHTMLCode, then Delay(1)
    Delay1AndCopy, // Delay(1), then GetHTMLCode
};

struct Case {
    const char *name;
    std::function<void(ElementActions &)> action;
    QStringList log; // what the browser was asked to do
    Then then;
    bool navigates = true; // the click leads to another page (which loads in 200 ms)
};

TEST_F(ElementActionsTest, EachActionPicksItsElementAndTakesWhatFollows)
{
    using A = ElementActions;
    const auto s = [](const char *text) { return QString::fromUtf8(text); };
    const Case cases[] = {
        // Links by text, or else by class name; containing the text is not enough.
        { "ClickOnLink class", [&](A &a) { a.ClickOnLink(s("pers")); }, { s("click A Персонаж") },
            Then::CopyAndPause },
        { "ClickOnLink text", [&](A &a) { a.ClickOnLink(s("pers2")); }, { s("click A pers2") },
            Then::CopyAndPause },
        { "ClickOnLink no part", [&](A &a) { a.ClickOnLink(s("perso")); }, {}, Then::Nothing },
        { "ClickOnLinkHREF", [&](A &a) { a.ClickOnLinkHREF(s("/player/")); }, { s("click A pers") },
            Then::CopyAndPause },
        { "ClickOnLinkHREF entity", [&](A &a) { a.ClickOnLinkHREF(s("?id=5&x=1")); },
            { s("click A bank") }, Then::CopyAndPause },
        { "ClickOnLinkHREFIndexWithOutWait",
            [&](A &a) { a.ClickOnLinkHREFIndexWithOutWait(s("game.test/"), 2); },
            { s("click A pers") }, Then::Delay1AndCopy },
        { "ClickOnLinkHREFWithGoToURL", [&](A &a) { a.ClickOnLinkHREFWithGoToURL(s("arena")); },
            { s("navigate http://game.test/arena/fight") }, Then::CopyAndPause },
        { "ClickOnLinkID", [&](A &a) { a.ClickOnLinkID(s("button-1")); }, { s("click DIV id1") },
            Then::CopyAndPause, false },
        { "ClickOnLinkIDWithOutDelay", [&](A &a) { a.ClickOnLinkIDWithOutDelay(s("fight")); },
            { s("click DIV id1") }, Then::Nothing, false },
        // "onclick" contains, case-sensitively.
        { "ClickOnDiv", [&](A &a) { a.ClickOnDiv(s("attack(")); }, { s("click DIV a1") },
            Then::CopyAndPause },
        { "ClickOnDivWithOutWait", [&](A &a) { a.ClickOnDivWithOutWait(s("attack(")); },
            { s("click DIV a1") }, Then::CopyAndDelay1 },
        { "ClickOnDivIndex skips failing elements",
            [&](A &a) { a.ClickOnDivIndex(s("attack("), 2); }, { s("click DIV a3") },
            Then::CopyAndPause },
        { "ClickOnDivIndex 255", [&](A &a) { a.ClickOnDivIndex(s("many()"), 255); },
            { s("click DIV m255") }, Then::CopyAndPause },
        { "ClickOnDivIndex above 255 never matches",
            [&](A &a) { a.ClickOnDivIndex(s("many()"), 256); }, {}, Then::Nothing },
        { "ClickOnLinkHREFIndexWithOutWait above 255 never matches",
            [&](A &a) { a.ClickOnLinkHREFIndexWithOutWait(s("[object]"), 300); }, {},
            Then::Nothing },
        { "ClickOnRel counts beyond 255", [&](A &a) { a.ClickOnRel(s("many"), 256); },
            { s("click DIV m256") }, Then::CopyAndPause },
        { "ClickOnRel contains", [&](A &a) { a.ClickOnRel(s("tab"), 1); }, { s("click DIV rel1") },
            Then::CopyAndPause, false },
        { "ClickOnRel negative index", [&](A &a) { a.ClickOnRel(s("tab"), -1); }, {},
            Then::Nothing },
        // Equals.
        { "ClickOnDataItem", [&](A &a) { a.ClickOnDataItem(s("42")); }, { s("click DIV item42") },
            Then::CopyAndPause, false },
        { "ClickOnDataId", [&](A &a) { a.ClickOnDataId(s("7")); }, { s("click DIV did7") },
            Then::CopyAndPause, false },
        { "ClickDivClassC", [&](A &a) { a.ClickDivClassC(s("Купить руду"), 1); },
            { s("click DIV Купить руду 2") }, Then::CopyAndPause, false },
        { "ClickElemenForm type", [&](A &a) { a.ClickElemenForm(s("submit"), 1); },
            { s("click INPUT") }, Then::Nothing },
        { "ClickElemenForm alt", [&](A &a) { a.ClickElemenForm(s("go-alt"), 0); },
            { s("click IMG") }, Then::Nothing, false },
        { "ClickElemenForm title", [&](A &a) { a.ClickElemenForm(s("go-title"), 0); },
            { s("click BUTTON btitle") }, Then::Nothing, false },
        { "ClickElemenForm equals only", [&](A &a) { a.ClickElemenForm(s("go"), 0); }, {},
            Then::Nothing },
        { "WriteInField", [&](A &a) { a.WriteInField(s("nick"), s("Вася")); },
            { s("value nick=Вася") }, Then::Nothing, false },
        { "SelectOptionIndex clamps to the last option",
            [&](A &a) { a.SelectOptionIndex(s("time"), 7); }, { s("select time=4") }, Then::Nothing,
            false },
        { "SelectOptionIndex", [&](A &a) { a.SelectOptionIndex(s("time"), 2); },
            { s("select time=2") }, Then::Nothing, false },
        { "SubmitForm", [&](A &a) { a.SubmitForm(s("/login/")); },
            { s("submit http://game.test/login/") }, Then::Nothing },
        { "SubmitForm compares the action as written",
            [&](A &a) { a.SubmitForm(s("http://game.test/login/")); }, {}, Then::Nothing },
        // Guarded: an error on one element moves the search on to the next.
        { "guarded error", [&](A &a) { a.ClickOnDiv(s("fragile()")); }, { s("click DIV fragile2") },
            Then::CopyAndPause },
        { "guarded error, indexed: the failed element is not counted",
            [&](A &a) { a.ClickOnDivIndex(s("fragile()"), 0); }, { s("click DIV fragile2") },
            Then::CopyAndPause },
        { "not on the page", [&](A &a) { a.ClickOnDiv(s("absent()")); }, {}, Then::Nothing },
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openFixture();
        const int copies = h.game.copies();
        const qint64 start = h.time.nowMs();
        c.action(actions());
        EXPECT_EQ(h.game.log(), c.log);

        // Unseeded draws give their lower bound: the page pause is Delay(1), and every
        // Delay(1) waits 1001 ms; a page reached by the click loads in 200 ms.
        const qint64 load = c.navigates ? 200 : 0;
        std::vector<std::pair<int, int>> draws;
        for (const auto &d : h.rng.draws())
            draws.emplace_back(d.lo, d.hi);
        const std::vector<std::pair<int, int>> pause { { 1, 3 }, { 0, 999 } };
        const std::vector<std::pair<int, int>> delay1 { { 0, 999 } };
        switch (c.then) {
        case Then::Nothing:
            EXPECT_EQ(h.game.copies(), copies);
            EXPECT_EQ(h.time.nowMs(), start);
            EXPECT_TRUE(draws.empty());
            break;
        case Then::CopyAndPause:
            EXPECT_EQ(h.game.copies(), copies + 1);
            EXPECT_EQ(h.time.nowMs() - start, load + 1001);
            EXPECT_EQ(draws, pause);
            break;
        case Then::CopyAndDelay1:
            EXPECT_EQ(h.game.copies(), copies + 1);
            EXPECT_EQ(h.time.nowMs() - start, load + 1001);
            EXPECT_EQ(draws, delay1);
            break;
        case Then::Delay1AndCopy:
            EXPECT_EQ(h.game.copies(), copies + 1);
            EXPECT_EQ(h.time.nowMs() - start, 1001); // the page loaded during the delay
            EXPECT_EQ(draws, delay1);
            break;
        }
    }
}

// In ClickOnLink and SubmitForm a glitch of the browser (the element left the page, no
// answer from the engine) takes the error-page road: the run stops keeping its mode and
// Timer1 is armed; an action the browser refuses (an error of the program) throws. The
// guarded members swallow both.
TEST_F(ElementActionsTest, ClickOnLinkAndSubmitFormRestartOnGlitchesAndThrowOnRefusals)
{
    struct FailureCase {
        const char *name;
        std::function<void(ElementActions &)> action;
        bool enumerateFails;
        bool restarts; // the error-page road
        bool throws;
    };
    using A = ElementActions;
    const FailureCase cases[] = {
        { "ClickOnLink, element gone", [](A &a) { a.ClickOnLink(QStringLiteral("broken")); }, false,
            true, false },
        { "SubmitForm, element gone", [](A &a) { a.SubmitForm(QStringLiteral("/broken-form/")); },
            false, true, false },
        { "ClickOnLink, no answer", [](A &a) { a.ClickOnLink(QStringLiteral("pers")); }, true, true,
            false },
        { "SubmitForm, no answer", [](A &a) { a.SubmitForm(QStringLiteral("/login/")); }, true,
            true, false },
        { "ClickOnLink, refused", [](A &a) { a.ClickOnLink(QStringLiteral("refused")); }, false,
            false, true },
        { "SubmitForm, refused", [](A &a) { a.SubmitForm(QStringLiteral("/refused-form/")); },
            false, false, true },
        { "guarded, element gone", [](A &a) { a.ClickOnLinkHREF(QStringLiteral("/broken/")); },
            false, false, false },
        { "guarded, refused", [](A &a) { a.ClickOnLinkHREF(QStringLiteral("/refused/")); }, false,
            false, false },
        { "guarded, no answer", [](A &a) { a.ClickOnDiv(QStringLiteral("attack(")); }, true, false,
            false },
        { "guarded field, no answer",
            [](A &a) { a.WriteInField(QStringLiteral("nick"), QStringLiteral("x")); }, true, false,
            false },
    };
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        openFixture();
        h.bot().run().clearStop();
        h.bot().run().setRunMode(RunMode::JobOnly);
        h.time.setEnabled(QStringLiteral("Timer1"), false);
        h.op.history.clear();
        h.game.setEnumerateFails(c.enumerateFails);
        if (c.throws)
            EXPECT_THROW(c.action(actions()), PageError);
        else
            EXPECT_NO_THROW(c.action(actions()));
        h.game.setEnumerateFails(false);
        EXPECT_TRUE(h.game.log().isEmpty());
        EXPECT_EQ(h.bot().run().stopRequested(), c.restarts);
        EXPECT_EQ(h.time.isEnabled(QStringLiteral("Timer1")), c.restarts);
        EXPECT_EQ(h.bot().run().runMode(), RunMode::JobOnly);
        if (c.restarts)
            EXPECT_EQ(h.op.history,
                QStringList({ QStringLiteral("Не удалось открыть страницу"),
                    QStringLiteral("Рестарт бота через 10-120 секунд.") }));
        else
            EXPECT_TRUE(h.op.history.isEmpty());
    }
    EXPECT_TRUE(h.op.messageBoxes.isEmpty());

    // Once Stop has ended the run, a glitch arms no restart the person did not ask for.
    openFixture();
    h.time.setEnabled(QStringLiteral("Timer1"), false);
    h.bot().run().stop();
    actions().ClickOnLink(QStringLiteral("broken"));
    EXPECT_FALSE(h.time.isEnabled(QStringLiteral("Timer1")));
}

// A page script that puts an element in front of the others between two reads of the
// page must not make an action that tests two properties click another element: both
// are read in one go, from the elements the click then reaches.
TEST_F(ElementActionsTest, AnActionTestsAndActsOnOneSnapshotOfThePage)
{
    const QString before = QStringLiteral(
        "<HTML><BODY><A href=\"/player/\">pers</A><A href=\"/x/\">x</A></BODY></HTML>");
    const QString after = QStringLiteral("<HTML><BODY><A href=\"/logout/\">logout</A>"
                                         "<A href=\"/player/\">pers</A></BODY></HTML>");
    h.site.page(QStringLiteral("http://game.test/before/"), before);
    h.site.page(QStringLiteral("http://game.test/after/"), after);
    h.game.show(QStringLiteral("http://game.test/before/"));
    h.bot().page().GetHTMLCode();
    bool inserted = false;
    h.game.setPageScript([this, &inserted] {
        h.game.show(
            QString::fromLatin1(inserted ? "http://game.test/before/" : "http://game.test/after/"));
        inserted = !inserted;
    });
    h.game.clearLog();
    actions().ClickOnLink(QStringLiteral("pers"));
    EXPECT_EQ(h.game.log(), QStringList { QStringLiteral("click A pers") });
}

TEST_F(ElementActionsTest, SecondBrowserActionsActOnTheSecondBrowser)
{
    h.second.show(FixtureUrl);
    openFixture();
    h.game.show(GamePages::Base);
    actions().WriteInField5(QStringLiteral("email"), QStringLiteral("me@example.org"));
    actions().ClickOnDiv5(QStringLiteral("attack(2)"));
    EXPECT_EQ(h.second.log(),
        QStringList(
            { QStringLiteral("value email=me@example.org"), QStringLiteral("click DIV a2") }));
    EXPECT_TRUE(h.game.log().isEmpty());
    EXPECT_TRUE(h.bot().page().PageText2().contains(QStringLiteral("404 Not Found")));
}

TEST_F(ElementActionsTest, WrittenValuesAreSentWithTheForm)
{
    openFixture();
    QHash<QString, QString> sent;
    h.site.handle(GamePages::Login, [&sent](const FakeSite::Request &request) {
        sent = request.fields;
        return FakeSite::Page { GamePages::homePage() };
    });
    actions().WriteInField(QStringLiteral("email"), QStringLiteral("me@example.org"));
    actions().WriteInField(QStringLiteral("password"), QStringLiteral("secret"));
    actions().ClickElemenForm(QStringLiteral("submit"), 1);
    EXPECT_EQ(sent.value(QStringLiteral("email")), QStringLiteral("me@example.org"));
    EXPECT_EQ(sent.value(QStringLiteral("password")), QStringLiteral("secret"));
}

} // namespace
} // namespace quor::test

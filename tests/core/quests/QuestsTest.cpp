// The quests and the wheel on a small fake game: the quest step's tonus threshold, the
// steps of a visit up to the completion or the tenth step, the need read from the panel,
// the tonus restore (its conditions, the dialog's offer, once per program run), and the
// one visit to Кубович with its free spin.
#include "BotHarness.h"

#include <gtest/gtest.h>

namespace quor::test {
namespace {

// Drives the quest and wheel steps of a bot against a scripted site whose answers are built from
// one mutable world. A click on a page leads through its onclick text to one of these addresses;
// the handler there changes the world and renders it again, so the bot sees the result of its own
// step. Tests set the world first, then open the character page, which copies the values and
// empties the logs, and only then run a step. Results are checked on both sides: what the world
// went through, and what the bot clicked, posted and remembered.
const QString QuestPage = QStringLiteral("http://game.test/job/");
const QString QuestDo = QStringLiteral("http://game.test/job/do/");
const QString TonusAlert = QStringLiteral("http://game.test/job/alert/");
const QString TonusRestore = QStringLiteral("http://game.test/job/tonus/");
const QString Kubovich = QStringLiteral("http://game.test/casino/kubovich/");
const QString Push = QStringLiteral("http://game.test/casino/kubovich/push/");

// The quest panel's game: the tonus, the need of a step, the quest's progress, the ore,
// and whether the tonus dialog offers the restore for ore.
struct QuestWorld {
    int tonus = 100;
    int maxTonus = 100;
    // Kept as text so that a test can put a word where the game shows a number.
    QString need = QStringLiteral("10");
    int stepsDone = 0;
    int stepsPerQuest = 5;
    int ore = 250;
    bool offer = true;
    // Counts restores apart from the tonus, so a test can tell a restore from a tonus that was
    // simply high.
    int restores = 0;

    QString bar() const
    {
        return QStringLiteral("<SPAN class=ruda title=\"Руды: %1\">%1</SPAN>"
                              "<SPAN class=tonus-bar><SPAN id=currenttonus>%2</SPAN>/%3</SPAN>")
            .arg(ore)
            .arg(tonus)
            .arg(maxTonus);
    }
    QString panel() const
    {
        // Whole tenths, rounded down: with 3 steps per quest the panel shows 3, 6 and then 10
        // tenths, that is 30%, 60% and 100%. Ten tenths appear only when the last step is done.
        const int tenths = stepsDone * 10 / stepsPerQuest;
        return QStringLiteral("<DIV class=job><H2>Задание</H2><H3>Что даст?</H3>"
                              "<P>Опыт и деньги</P><DIV class=cost>Нужно: <SPAN class=tonus>%1"
                              "</SPAN></DIV><B class=job-percent-num-%2>%3%</B>"
                              "<DIV class=button onclick=\"jobDo(this)\">Выполнить</DIV>"
                              "<SPAN class=plus onclick=\"jobShowTonusAlert()\">+</SPAN></DIV>")
            .arg(need)
            .arg(tenths)
            .arg(tenths * 10);
    }
    QString dialog() const
    {
        // Without the offer the dialog still opens but holds the closing button alone, so a test
        // can tell an opened dialog from a restore.
        const QString restore = offer
            ? QStringLiteral(
                "<BUTTON class=button onclick='callbacks[0](this, {\"alert\":\"tonus\"})'>"
                "<SPAN class=f><DIV class=c>Восстановить <SPAN class=tonus>%1<I></I>"
                "</SPAN> - <SPAN class=ruda>10<I></I></SPAN></DIV></SPAN></BUTTON>"
                "&nbsp; &nbsp;")
                  .arg(maxTonus)
            : QString();
        return QStringLiteral(
            "<DIV class=alert id=alert-tonus>%1<BUTTON class=button "
            "onclick='callbacks[1](this, {\"alert\":\"tonus\"})'><SPAN class=f><DIV class=c>"
            "Закрыть</DIV></SPAN></BUTTON></DIV>")
            .arg(restore);
    }
    QString page(const QString &more = {}) const
    {
        // The three parts go in with one arg call, which replaces them in a single pass: percent
        // signs inside the panel are not searched for further place markers.
        return QStringLiteral("<HTML><HEAD><TITLE>Задания</TITLE></HEAD><BODY>%1%2%3</BODY></HTML>")
            .arg(bar(), panel(), more);
    }
};

// The handlers capture the fixture and read its world at each request. A test may therefore assign
// a fresh world between cases without registering anything again, except for the pages that are
// stored as finished text.
class QuestsTest : public ::testing::Test {
protected:
    QuestsTest()
    {
        // Each pair ties a piece of onclick text to the address a click on it loads. The dialog's
        // closing button, callbacks[1], gets no address here.
        h.site.onclick(QStringLiteral("/job/"), QuestPage);
        h.site.onclick(QStringLiteral("jobDo"), QuestDo);
        h.site.onclick(QStringLiteral("jobShowTonusAlert"), TonusAlert);
        h.site.onclick(QStringLiteral("callbacks[0]"), TonusRestore);
        h.site.handle(QuestPage,
            [this](const FakeSite::Request &) { return FakeSite::Page { world.page() }; });
        h.site.handle(QuestDo, [this](const FakeSite::Request &) {
            // A need that is no number converts to 0 here, so a click would still count as a step.
            // That makes a step count of zero proof that the bot did not click.
            const int need = world.need.toInt();
            // A step the tonus cannot pay for, or one after completion, leaves the world as it was
            // and returns the same panel.
            if (world.tonus >= need && world.stepsDone < world.stepsPerQuest) {
                world.tonus -= need;
                ++world.stepsDone;
            }
            return FakeSite::Page { world.page() };
        });
        h.site.handle(TonusAlert, [this](const FakeSite::Request &) {
            return FakeSite::Page { world.page(world.dialog()) };
        });
        h.site.handle(TonusRestore, [this](const FakeSite::Request &) {
            // Neither the ore nor the offer is checked here; a restore made against the conditions
            // would go through and show up in the counters.
            world.tonus = world.maxTonus;
            world.ore -= 10;
            ++world.restores;
            return FakeSite::Page { world.page() };
        });
        h.site.page(Kubovich, kubovichPage(true));
        // The page after a spin asks for ore, so the free spin is gone once it is used.
        h.site.page(Push, kubovichPage(false));
        h.site.onclick(QStringLiteral("kubovichPush"), Push);
        h.settings.Quests = true;
        h.settings.DelayForLoadedUrl = 1;
        h.settings.DelayForLoadedUrlTo = 1;
    }

    static QString kubovichPage(bool free)
    {
        // Both variants carry the same button with the same onclick; only the label after it tells
        // a free spin from a paid one.
        return QStringLiteral("<HTML><HEAD><TITLE>Кубович</TITLE></HEAD><BODY><H1>Барабан</H1>"
                              "<DIV class=button id=push onclick=\"kubovichPush()\"><SPAN>"
                              "Крутить</SPAN><SPAN>%1</SPAN></DIV></BODY></HTML>")
            .arg(free ? QStringLiteral("- бесплатно") : QStringLiteral("- 20 руды"));
    }

    // The character page as the refresh of a pass leaves it: the tonus, the way to the
    // quests and, when asked, the link to Кубович.
    void openCharacterPage(bool kubovichLink = false)
    {
        GamePages::CharacterValues values;
        values.ore = world.ore;
        values.extra = QStringLiteral("<SPAN id=currenttonus>%1</SPAN>"
                                      "<DIV class=quests onclick=\"location.href='/job/'\">"
                                      "Задания</DIV>")
                           .arg(world.tonus);
        if (kubovichLink)
            values.extra += QStringLiteral("<A href=\"/casino/kubovich/\">Кубович</A>");
        // The page is stored as text with the values of this moment. After a change to the world
        // this method must run again, or the character page keeps showing the old tonus.
        h.site.page(GamePages::Player, GamePages::characterPage(values));
        h.bot().page().GoToUrl(GamePages::Player);
        // Cleared after the page has loaded, so that clicks and messages counted later belong to
        // the step under test. The site's list of requests is not cleared here.
        h.game.clearLog();
        h.op.history.clear();
    }
    Quests &quests() { return h.bot().quests(); }
    int clicks(const QString &what) const
    {
        int n = 0;
        // The conjunction is evaluated before the conditional, so a line adds 1 only if it is a
        // click and names the text, and 1 at most.
        for (const QString &line : h.game.log())
            n += line.startsWith(QStringLiteral("click")) && line.contains(what) ? 1 : 0;
        return n;
    }
    int posted(const char *line) const { return h.op.historyCount(QString::fromUtf8(line)); }

    BotHarness h;
    QuestWorld world;
};

// The need itself is enough: 10 enters and 9 does not. The 200 case has tonus to spare, so only
// the option can hold it back.
TEST_F(QuestsTest, EntersWhenTheTonusReachesTheNeedAndOnlyWithQuestsOn)
{
    struct Case {
        int tonus;
        bool questsOn;
        bool entered;
    };
    for (const Case c :
        { Case { 10, true, true }, Case { 9, true, false }, Case { 200, false, false } }) {
        SCOPED_TRACE(c.tonus);
        h.settings.Quests = c.questsOn;
        world = {};
        world.tonus = c.tonus;
        openCharacterPage();
        // Set anew for each case, because the quests object outlives the loop and a visit
        // overwrites the value with the need it reads.
        quests().QuestNeededTonus = 10;
        const StepResult result = quests().QuestStep();
        // With 10 tonus one step brings it to 0, below the next need, so an entered visit makes
        // exactly one step.
        EXPECT_EQ(world.stepsDone, c.entered ? 1 : 0);
        EXPECT_EQ(result, c.entered ? StepResult::NextPass : StepResult::GoOn);
        EXPECT_EQ(posted("Выполнение задания."), c.entered ? 1 : 0);
        EXPECT_EQ(h.game.log().isEmpty(), !c.entered);
    }
}

TEST_F(QuestsTest, TheFirstPassAlwaysEntersAndStepsUntilTheQuestIsComplete)
{
    world.stepsPerQuest = 3;
    openCharacterPage();
    EXPECT_EQ(quests().QuestStep(), StepResult::NextPass);
    EXPECT_EQ(world.stepsDone, 3);
    // Three needs and three steps, with no fourth need: completion is noticed before the need is
    // read again.
    EXPECT_EQ(h.op.history,
        QStringList({ QStringLiteral("Выполнение задания."),
            QStringLiteral("Для выполнения необходимо: 10 тонуса."), QStringLiteral("Выполняем."),
            QStringLiteral("Для выполнения необходимо: 10 тонуса."), QStringLiteral("Выполняем."),
            QStringLiteral("Для выполнения необходимо: 10 тонуса."),
            QStringLiteral("Выполняем.") }));
    EXPECT_EQ(quests().QuestStepCount, 3);
    // 100 less three steps of 10, taken over from the pages the steps returned.
    EXPECT_EQ(h.bot().state().character.Tonus, 70);
    EXPECT_EQ(quests().QuestNeededTonus, 10);
}

TEST_F(QuestsTest, TenStepsWithoutCompletionEndTheVisitOnTheEleventhTurn)
{
    // Fifty steps at a need of 1 keep both other endings away: after ten steps the tonus is still
    // 90 and the quest stands at 20%.
    world.stepsPerQuest = 50;
    world.need = QStringLiteral("1");
    openCharacterPage();
    EXPECT_EQ(quests().QuestStep(), StepResult::NextPass);
    EXPECT_EQ(world.stepsDone, Quests::MaxStepsPerVisit);
    EXPECT_EQ(clicks(QStringLiteral("Выполнить")), Quests::MaxStepsPerVisit);
    EXPECT_EQ(posted("Для выполнения необходимо: 1 тонуса."), Quests::MaxStepsPerVisit);
    // The turn that hits the limit is counted too, but it ends before a need is posted or a click
    // is made, hence one more than the steps.
    EXPECT_EQ(quests().QuestStepCount, Quests::MaxStepsPerVisit + 1);
}

TEST_F(QuestsTest, ATonusBelowTheNeedEndsTheVisitAndSkipsTheStepUntilItHasGrown)
{
    // 25 falls to 15 and then 5. The third need of 10 is posted and not met, so the history ends
    // with it rather than with a step.
    world.tonus = 25;
    openCharacterPage();
    EXPECT_EQ(quests().QuestStep(), StepResult::NextPass);
    EXPECT_EQ(world.stepsDone, 2);
    EXPECT_EQ(h.op.history.last(), QStringLiteral("Для выполнения необходимо: 10 тонуса."));
    EXPECT_EQ(quests().QuestNeededTonus, 10);

    // The tonus is still 5 while the remembered need is 10, so the step passes on without touching
    // the page.
    openCharacterPage();
    EXPECT_EQ(quests().QuestStep(), StepResult::GoOn);
    EXPECT_TRUE(h.game.log().isEmpty());

    // Reaching the remembered need exactly opens the quests again, and the unfinished quest goes
    // on from its third step.
    world.tonus = 10;
    openCharacterPage();
    EXPECT_EQ(quests().QuestStep(), StepResult::NextPass);
    EXPECT_EQ(world.stepsDone, 3);
}

TEST_F(QuestsTest, ANeedThatIsNoNumberKeepsTheQuestsAwayUntilTenThousand)
{
    world.need = QStringLiteral("много");
    openCharacterPage();
    EXPECT_EQ(quests().QuestStep(), StepResult::NextPass);
    EXPECT_EQ(quests().QuestNeededTonus, Quests::UnreadableNeed);
    EXPECT_EQ(h.op.history.last(), QStringLiteral("Для выполнения необходимо: много тонуса."));
    EXPECT_EQ(world.stepsDone, 0);
    openCharacterPage();
    EXPECT_EQ(quests().QuestStep(), StepResult::GoOn);
}

TEST_F(QuestsTest, TheNeedIsReadAfterThePanelFromTheFirstTagClosedAfterOnus)
{
    struct Case {
        const char *page;
        const char *need;
    };
    // In the first case the 7 stands before the heading and is skipped. In the second the first
    // match is empty and is returned as it is, without moving on to the 3. In the third "opus"
    // does not match, and the text ends at the nested tag, giving 8.
    for (const Case c : {
             Case { "<SPAN id=currenttonus>7</SPAN><H3>Что даст?</H3><SPAN class=tonus>12</SPAN>",
                 "12" },
             Case { "<H3>Что даст?</H3><P>Бонус</P><I class=tonus></I><B class=bonus>3</B>", "" },
             Case { "<H3>Что даст?</H3><P>opus>1</P><SPAN class=tonus>8<I></I></SPAN>", "8" },
         }) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(Quests::NeededTonusText(QString::fromUtf8(c.page)), QString::fromUtf8(c.need));
    }
}

TEST_F(QuestsTest, TheRestoreNeedsALowTonusTheOptionTheOreAndTheOffer)
{
    struct Case {
        const char *name;
        int tonusLeft; // after the first step
        bool option;
        int ore;
        bool offer;
        bool alertOpened;
        bool restored;
    };
    // The cases sit on both sides of each limit: a tonus of 4 restores and 5 does not, 10 ore is
    // enough and 9 is not. Each later case differs from the first in one condition.
    for (const Case c : {
             Case { "low tonus, ore 10, offered", 4, true, 10, true, true, true },
             Case { "ore 9", 4, true, 9, true, false, false },
             Case { "tonus 5", 5, true, 10, true, false, false },
             Case { "option off", 4, false, 10, true, false, false },
             Case { "no offer", 4, true, 10, false, true, false },
         }) {
        SCOPED_TRACE(c.name);
        h.settings.RecTonus = c.option;
        world = {};
        world.tonus = 10 + c.tonusLeft;
        world.ore = c.ore;
        world.offer = c.offer;
        // A restore in an earlier case turns this off for good, so it is put back for each case.
        quests().TonusRestoreAllowed = true;
        quests().QuestNeededTonus = 0;
        openCharacterPage();
        EXPECT_EQ(quests().QuestStep(), StepResult::NextPass);
        EXPECT_EQ(clicks(QStringLiteral("+")), c.alertOpened ? 1 : 0);
        EXPECT_EQ(world.restores, c.restored ? 1 : 0);
        EXPECT_EQ(posted("Восстанавливаем тонус за руду."), c.restored ? 1 : 0);
        // Opening the dialog does not use up the permission; without an offer it stays for a later
        // visit.
        EXPECT_EQ(quests().TonusRestoreAllowed, !c.restored);
        EXPECT_EQ(world.ore, c.restored ? c.ore - 10 : c.ore);
        // A restore ends the visit after one step; otherwise the visit goes on to the need.
        EXPECT_EQ(world.stepsDone, 1);
    }
}

TEST_F(QuestsTest, TheTonusIsRestoredOncePerProgramRun)
{
    h.settings.RecTonus = true;
    world.tonus = 14;
    openCharacterPage();
    EXPECT_EQ(quests().QuestStep(), StepResult::NextPass);
    EXPECT_EQ(world.restores, 1);
    // Exactly 100 shows that no step followed the restore, as one would have left 90.
    EXPECT_EQ(world.tonus, 100);

    world.tonus = 14;
    openCharacterPage();
    EXPECT_EQ(quests().QuestStep(), StepResult::NextPass);
    EXPECT_EQ(world.restores, 1);
    EXPECT_EQ(clicks(QStringLiteral("+")), 0);
    // The same 14 again leaves 4 after one step, and this time the low tonus stays, as the one
    // restore has been used.
    EXPECT_EQ(world.tonus, 4);
}

TEST_F(QuestsTest, StopDuringAStepEndsTheRun)
{
    openCharacterPage();
    h.site.handle(QuestDo, [this](const FakeSite::Request &) {
        // The answer takes 5000 while the stop comes at 3000, so the stop falls into the wait for
        // the page of the first step.
        return FakeSite::Page { world.page(), 5000 };
    });
    h.stopAt(h.time.nowMs() + 3000);
    EXPECT_EQ(quests().QuestStep(), StepResult::EndOfRun);
    // The step was announced before its page arrived, and no second one follows the stop.
    EXPECT_EQ(posted("Выполняем."), 1);
}

TEST_F(QuestsTest, KubovichIsVisitedOncePerProgramRunAndSpunWhenFree)
{
    struct Case {
        const char *name;
        bool option;
        bool link;
        bool free;
        bool visited;
        bool spun;
    };
    for (const Case c : {
             Case { "free", true, true, true, true, true },
             Case { "not free", true, true, false, true, false },
             Case { "no link", true, false, true, false, false },
             Case { "option off", false, true, true, false, false },
         }) {
        SCOPED_TRACE(c.name);
        h.settings.PlayWithKubovich = c.option;
        h.site.page(Kubovich, kubovichPage(c.free));
        // Lets each case start as a new program run would, whatever the one before it did.
        quests().KubovichAllowed = true;
        openCharacterPage(c.link);
        // Emptied after the character page is opened, so that visits from earlier cases are not
        // counted.
        h.site.requests.clear();
        const qint64 start = h.time.nowMs();
        EXPECT_EQ(quests().FreeSpinStep(), c.visited ? StepResult::NextPass : StepResult::GoOn);
        EXPECT_EQ(posted("Идем к Кубовичу."), c.visited ? 1 : 0);
        EXPECT_EQ(h.site.visits(Kubovich), c.visited ? 1 : 0);
        EXPECT_EQ(clicks(QStringLiteral("Крутить")), c.spun ? 1 : 0);
        // The visit uses up the permission, not the spin: a wheel that asks for ore is not tried
        // again either, while a missing link or option leaves the permission in place.
        EXPECT_EQ(quests().KubovichAllowed, !c.visited);
        if (c.visited) {
            EXPECT_GE(h.time.nowMs() - start, 1000 + 3000);
        }

        // A second try in the same state does nothing in all four cases: after a visit the
        // permission is gone, and in the others the link or the option is still missing.
        openCharacterPage(c.link);
        EXPECT_EQ(quests().FreeSpinStep(), StepResult::GoOn);
        EXPECT_TRUE(h.game.log().isEmpty());
    }
}

} // namespace
} // namespace quor::test

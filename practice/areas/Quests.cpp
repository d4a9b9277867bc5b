// The quests ("задания"): the quest panel with the tonus, the quest in hand with its
// progress, what it gives and the tonus its next step needs; the step itself (a posted
// form sent by the page script's jobDo); the tonus dialog that the "+" beside the tonus
// opens (built by the page script: the restore for 10 ore once a game day, and a close
// button), whose restore posts its own form.

#include "areas/Quests.h"
#include "areas/Areas.h"
#include "areas/Layout.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/Router.h"
#include "server/Template.h"

namespace quor::practice {

namespace {

constexpr std::string_view PanelTemplate = R"html(
<h1>Задания</h1>
<div class="tonus">
  <span class="caption">Тонус:</span>
  <span id="currenttonus">{{tonus}}</span>
  <span class="max">/{{max}}</span>
  <span class="plus" onclick="jobShowTonusAlert()">+</span>
</div>
{{{notice}}}
<div class="job">
  <h2>Задание №{{number}}</h2>
  <div class="progress">
    <b class="job-percent-num-{{tenths}}">{{percent}}%</b>
  </div>
  <h3>Что даст?</h3>
  <ul class="reward">
    <li>{{reward}} монет</li>
    <li>Опыт</li>
  </ul>
  <div class="cost">
    Нужно тонуса:
    <span class="tonus">{{need}}</span>
  </div>
  <div class="button" onclick="jobDo(this)">Выполнить</div>
</div>
<form id="jobForm" action="/job/do/" method="post"></form>
<form id="tonusForm" action="/job/tonus/" method="post"></form>
<script src="/js/quests.js" data-restore="{{restore}}" data-max="{{max}}"></script>
)html";

constexpr std::string_view FragmentTemplate = R"html(
<div class="tonus">
  Тонус:
  <span id="currenttonus">{{tonus}}</span>
  <span class="max">/{{max}}</span>
</div>
<div class="quests" onclick="document.location.href='/job/'">Задания</div>
<div class="casino">
  <a href="/casino/kubovich/">Кубович</a>
</div>
)html";

// The panel shows the quest in hand; a finished one stays in sight until the panel is
// opened again.
Reply panel(PageContext &context, const std::string &notice = {})
{
    GameState &state = context.state;
    QuestState &quest = state.quests;
    const double now = state.clock.now();
    quest.settle(now);
    return gamePage(context, "Задания",
        html::render(PanelTemplate,
            { { "tonus", std::to_string(quest.tonus) }, { "max", std::to_string(quest.maxTonus) },
                { "notice",
                    notice.empty() ? std::string()
                                   : "<p class=\"notice\">" + html::escape(notice) + "</p>" },
                { "number", std::to_string(quest.quests + 1 - (quest.finished() ? 1 : 0)) },
                { "tenths", std::to_string(quest.percent() / 10) },
                { "percent", std::to_string(quest.percent()) },
                { "reward", std::to_string(quest.reward) },
                { "need", std::to_string(quest.stepTonus) },
                { "restore", quest.restoreOffered(now) ? "1" : "0" } }));
}

Reply openPanel(PageContext &context)
{
    context.state.quests.nextQuest();
    return panel(context);
}

Reply doStep(PageContext &context)
{
    QuestState &quest = context.state.quests;
    quest.settle(context.state.clock.now());
    const std::optional<std::string> refused = quest.step(*context.player);
    if (refused)
        return panel(context, *refused);
    return panel(context, quest.finished() ? "Задание выполнено!" : "Шаг задания выполнен.");
}

Reply restoreTonus(PageContext &context)
{
    QuestState &quest = context.state.quests;
    const double now = context.state.clock.now();
    quest.settle(now);
    const std::optional<std::string> refused = quest.restore(*context.player, now);
    return panel(context, refused ? *refused : std::string("Тонус восстановлен."));
}

} // namespace

namespace quests {

std::string characterFragment(GameState &state)
{
    state.quests.settle(state.clock.now());
    return html::render(FragmentTemplate,
        { { "tonus", std::to_string(state.quests.tonus) },
            { "max", std::to_string(state.quests.maxTonus) } });
}

} // namespace quests

void registerQuests(Router &router)
{
    router.add(RouteKind::PlayerPage, "GET", "/job/", openPanel);
    router.add(RouteKind::PlayerPage, "POST", "/job/do/", doStep);
    router.add(RouteKind::PlayerPage, "POST", "/job/tonus/", restoreTonus);
    quests::registerScript(router);
    quests::registerKubovich(router);
}

} // namespace quor::practice

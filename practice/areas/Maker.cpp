// The maker's site (under "/maker", so the bot's maker address is
// http://127.0.0.1:PORT/maker) and a partner's page ("/partner", the bot's partner
// address, leads to "/partner/"). Not game pages: no session, and of the faults only
// "makerhang", which holds the maker's page open (a maker's site that does not answer).

#include "areas/Areas.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/Router.h"
#include "server/Template.h"

namespace quor::practice {

namespace {

constexpr std::string_view SiteTemplate = R"(
<div class="site">
  <p class="brand">
    <a href="/maker/">Quor</a> ·
    <a href="/maker/forum/">Форум</a> ·
    <a href="/maker/quor.php">Скачать</a>
  </p>
  {{{content}}}
</div>
)";

// The page shown in the bot's first tab ("/maker/?from=quor&ver=4.8"). The bot reads its
// source for "#oldversion33453" before every run; it is there only while the old-version
// switch is on.
constexpr std::string_view MakerTemplate = R"(
<h1>Quor</h1>
<p>Бот для игры. Версия 4.8.</p>
{{{notice}}}
)";

constexpr std::string_view OldVersionTemplate = R"(
<p class="notice" id="oldversion">
  Вышла новая версия бота:
  <a href="/maker/quor.php#oldversion33453">скачайте её</a>.
</p>
)";

constexpr std::string_view CurrentVersionTemplate = R"(
<p>У вас последняя версия.</p>
)";

constexpr std::string_view ForumTemplate = R"(
<h1>Форум</h1>
<p>Здесь пока тихо.</p>
)";

constexpr std::string_view UpdateTemplate = R"(
<h1>Скачать Quor</h1>
<p>Последняя версия: 4.8.</p>
)";

constexpr std::string_view PartnerTemplate = R"(
<h1>Партнёр</h1>
<p>Страница партнёра практической игры.</p>
)";

Reply sitePage(const std::string &title, std::string_view content, html::Slots slots = {})
{
    return Reply::html(html::document(
        title, html::render(SiteTemplate, { { "content", html::render(content, slots) } })));
}

Reply makerPage(PageContext &context)
{
    const std::string_view notice
        = context.state.oldVersion ? OldVersionTemplate : CurrentVersionTemplate;
    Reply reply = sitePage("Quor", MakerTemplate, { { "notice", html::render(notice) } });
    reply.hang = context.state.faults.takeMakerHang();
    return reply;
}

Reply forumPage(PageContext &)
{
    return sitePage("Форум Quor", ForumTemplate);
}

Reply updatePage(PageContext &)
{
    return sitePage("Скачать Quor", UpdateTemplate);
}

Reply partnerPage(PageContext &)
{
    return Reply::html(html::document("Партнёр", html::render(PartnerTemplate)));
}

} // namespace

void registerMaker(Router &router)
{
    router.add(
        RouteKind::Site, "GET", "/maker", [](PageContext &) { return Reply::redirect("/maker/"); });
    router.add(RouteKind::Site, "GET", "/maker/", makerPage);
    router.add(RouteKind::Site, "GET", "/maker/forum/", forumPage);
    router.add(RouteKind::Site, "GET", "/maker/quor.php", updatePage);
    // The bot keeps its addresses without a trailing "/" (Partner=http://127.0.0.1:PORT/partner).
    router.add(RouteKind::Site, "GET", "/partner",
        [](PageContext &) { return Reply::redirect("/partner/"); });
    router.add(RouteKind::Site, "GET", "/partner/", partnerPage);
}

} // namespace quor::practice

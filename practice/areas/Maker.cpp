// The maker's site (under "/maker", so the bot's maker address is
// http://127.0.0.1:PORT/maker) and a partner's page ("/partner", the bot's partner
// address, leads to "/partner/"). Not game pages: no
// session, no faults.

#include "areas/Areas.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/Router.h"

namespace quor::practice {

namespace {

Reply sitePage(const std::string &title, const std::string &content)
{
    return Reply::html(html::document(title,
        "<div class=\"site\">\n<p class=\"brand\"><a href=\"/maker/\">Quor</a> · "
        "<a href=\"/maker/forum/\">Форум</a> · <a href=\"/maker/quor.php\">Скачать</a></p>\n"
            + content + "\n</div>"));
}

// The page shown in the bot's first tab ("/maker/?from=quor&ver=4.8"). The bot reads its
// source (not the serialized form) for "#oldversion33453" before every run; it is there
// only while the old-version switch is on.
Reply makerPage(PageContext &context)
{
    std::string content = "<h1>Quor</h1>\n<p>Бот для игры. Версия 4.8.</p>\n";
    if (context.state.oldVersion)
        content += "<p class=\"notice\" id=\"oldversion\">Вышла новая версия бота: "
                   "<a href=\"/maker/quor.php#oldversion33453\">скачайте её</a>.</p>\n";
    else
        content += "<p>У вас последняя версия.</p>\n";
    return sitePage("Quor", content);
}

Reply forumPage(PageContext &)
{
    return sitePage("Форум Quor", "<h1>Форум</h1>\n<p>Здесь пока тихо.</p>");
}

Reply updatePage(PageContext &)
{
    return sitePage("Скачать Quor", "<h1>Скачать Quor</h1>\n<p>Последняя версия: 4.8.</p>");
}

Reply partnerPage(PageContext &)
{
    return Reply::html(
        html::document("Партнёр", "<h1>Партнёр</h1>\n<p>Страница партнёра практической игры.</p>"));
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

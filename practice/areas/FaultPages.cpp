// The pages that replace a game page while a fault is switched on, and the chat frames.

#include "areas/Areas.h"
#include "server/Html.h"
#include "server/Router.h"
#include "server/Template.h"

namespace quor::practice {

namespace {

// An error page as nginx writes it: the title and heading are the bot's error markers
// ("502 Bad Gateway", "503 Service Temporarily Unavailable", "500 Internal Server Error",
// "504 Gateway Time-out"); served with that status.
constexpr std::string_view GatewayErrorTemplate = R"(
<center>
  <h1>{{text}}</h1>
</center>
<hr>
<center>nginx</center>
)";

// The browser's own page for a lost connection; the bot knows it by its first item.
constexpr std::string_view NoInternetTemplate = R"(
<h1>Не удается открыть эту страницу</h1>
<ul>
  <li id="causeNotConnected">Нет подключения к Интернету.</li>
  <li id="causeSiteDown">Веб-сайт обнаружил ошибку.</li>
</ul>
)";

// The browser's error page, known by the comment "<!-- Error Body -->".
constexpr std::string_view ErrorBodyTemplate = R"(
<!-- Error Body -->
<div id="errorBody">
  <h1>Страница недоступна</h1>
</div>
)";

// The game with its chat open: a frameset instead of a body, known by its class
// "chat-frameset".
constexpr std::string_view ChatTemplate = R"(
<!doctype html>
<html lang="ru">
  <head>
    <title>Город</title>
    <meta charset="utf-8">
  </head>
  <frameset class="chat-frameset" rows="*,160">
    <frame src="/chat/game" name="game">
    <frame src="/chat/messages" name="chat">
  </frameset>
</html>
)";

constexpr std::string_view ChatGameTemplate = R"(
<p>Игра идёт в верхней рамке.</p>
)";

constexpr std::string_view ChatMessagesTemplate = R"(
<p class="chat">Чат открыт.</p>
)";

Reply gatewayError(int status, const std::string &text)
{
    return Reply::html(
        html::document(text, html::render(GatewayErrorTemplate, { { "text", text } })), status);
}

Reply page(const std::string &title, std::string_view content)
{
    return Reply::html(html::document(title, html::render(content)));
}

Reply faultPage(FaultKind kind)
{
    switch (kind) {
    case FaultKind::Error500:
        return gatewayError(500, "500 Internal Server Error");
    case FaultKind::Error502:
        return gatewayError(502, "502 Bad Gateway");
    case FaultKind::Error503:
        return gatewayError(503, "503 Service Temporarily Unavailable");
    case FaultKind::Error504:
        return gatewayError(504, "504 Gateway Time-out");
    case FaultKind::NoInternet:
        return page("Не удается открыть страницу", NoInternetTemplate);
    case FaultKind::ErrorBody:
        return page("Ошибка", ErrorBodyTemplate);
    case FaultKind::Chat:
        return Reply::html(html::render(ChatTemplate));
    case FaultKind::Hang:
    case FaultKind::BadLogin:
    case FaultKind::MakerHang:
    case FaultKind::Layout:
        break;
    }
    return Reply::text("no page for this fault\n", 500);
}

} // namespace

void registerFaultPages(Router &router)
{
    router.setFaultPage(faultPage);
    router.add(RouteKind::Site, "GET", "/chat/game",
        [](PageContext &) { return page("Город", ChatGameTemplate); });
    router.add(RouteKind::Site, "GET", "/chat/messages",
        [](PageContext &) { return page("Чат", ChatMessagesTemplate); });
}

} // namespace quor::practice

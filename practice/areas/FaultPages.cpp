// The pages that replace a game page while a fault is switched on, and the chat frames.

#include "areas/Areas.h"
#include "server/Html.h"
#include "server/Router.h"

namespace quor::practice {

namespace {

// An error page as nginx writes it: the title and heading are the bot's error markers
// ("502 Bad Gateway", "503 Service Temporarily Unavailable", "500 Internal Server Error",
// "504 Gateway Time-out"); served with that status.
Reply gatewayError(int status, const std::string &text)
{
    return Reply::html(
        html::document(text, "<center><h1>" + text + "</h1></center>\n<hr><center>nginx</center>"),
        status);
}

// The browser's own page for a lost connection. <li id="causeNotConnected"> serializes
// to the marker "<LI id=causeNotConnected>Нет подключения к Интернету.</LI>".
Reply noInternet()
{
    return Reply::html(html::document("Не удается открыть страницу",
        "<h1>Не удается открыть эту страницу</h1>\n<ul>\n"
        "<li id=\"causeNotConnected\">Нет подключения к Интернету.</li>\n"
        "<li id=\"causeSiteDown\">Веб-сайт обнаружил ошибку.</li>\n</ul>"));
}

// The browser's error page, known by the comment "<!-- Error Body -->", which the
// serializer keeps as it is.
Reply errorBody()
{
    return Reply::html(html::document(
        "Ошибка", "<!-- Error Body -->\n<div id=\"errorBody\"><h1>Страница недоступна</h1></div>"));
}

// The game with its chat open: a frameset instead of a body; "chat-frameset" is in the
// serialized class value (<FRAMESET class=chat-frameset ...>).
Reply chatFrameset()
{
    return Reply::html("<!doctype html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>Город</title>\n</head>\n"
                       "<frameset class=\"chat-frameset\" rows=\"*,160\">\n"
                       "<frame src=\"/chat/game\" name=\"game\">\n"
                       "<frame src=\"/chat/messages\" name=\"chat\">\n"
                       "</frameset>\n</html>\n");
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
        return noInternet();
    case FaultKind::ErrorBody:
        return errorBody();
    case FaultKind::Chat:
        return chatFrameset();
    case FaultKind::Hang:
    case FaultKind::BadLogin:
        break;
    }
    return Reply::text("no page for this fault\n", 500);
}

} // namespace

void registerFaultPages(Router &router)
{
    router.setFaultPage(faultPage);
    router.add(RouteKind::Site, "GET", "/chat/game", [](PageContext &) {
        return Reply::html(html::document("Город", "<p>Игра идёт в верхней рамке.</p>"));
    });
    router.add(RouteKind::Site, "GET", "/chat/messages", [](PageContext &) {
        return Reply::html(html::document("Чат", "<p class=\"chat\">Чат открыт.</p>"));
    });
}

} // namespace quor::practice

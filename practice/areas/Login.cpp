// The start page, log-in and log-out. Without a session "/" is the login form; with one it
// is the game's main page.

#include "areas/Areas.h"
#include "areas/Layout.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/Random.h"
#include "server/Router.h"

namespace quor::practice {

namespace {

// The bot knows the login form by "<LABEL for=login-remember>" — what <label
// for="login-remember"> serializes to (the value needs no quotes). It fills the input
// fields named "email" and "password" and clicks the first element whose type (or name,
// id...) is "submit". The e-mail field is a text field, not type="email", so that the
// browser's own validation never blocks a submit.
std::string loginForm(const std::string &email, const std::string &error)
{
    std::string form = "<h1>Вход в игру</h1>\n";
    if (!error.empty())
        form += "<p class=\"error\">" + html::escape(error) + "</p>\n";
    form += "<form class=\"login\" action=\"/login\" method=\"post\">\n"
            "<p><label>E-mail: <input type=\"text\" name=\"email\" value=\""
        + html::escape(email)
        + "\"></label></p>\n"
          "<p><label>Пароль: <input type=\"password\" name=\"password\"></label></p>\n"
          "<p><input type=\"checkbox\" id=\"login-remember\" name=\"remember\" value=\"1\">"
          "<label for=\"login-remember\">Запомнить меня</label></p>\n"
          "<p><input type=\"submit\" value=\"Войти\"></p>\n"
          "</form>";
    return form;
}

std::string sessionCookie(const std::string &token)
{
    return std::string(Sessions::cookieName) + "=" + token + "; Path=/; HttpOnly; SameSite=Lax";
}

Reply startPage(PageContext &context)
{
    if (!context.player)
        return gamePage(context, "Вход", loginForm({}, {}));
    return gamePage(context, "Главная",
        "<h1>Главная</h1>\n<p>Добро пожаловать, " + html::escape(context.player->nick)
            + "!</p>\n<p>Загляните в <a href=\"/player/\">персонажа</a> или в "
              "<a href=\"/alley/\">закоулки</a>.</p>");
}

Reply logIn(PageContext &context)
{
    GameState &state = context.state;
    const std::string email = context.request.param("email");
    const std::string password = context.request.param("password");
    const Account *account = state.findAccount(email);
    const bool accepted = account && sameSecret(password, account->password);
    // The bad-login fault rejects even right credentials; it is used up only by attempts.
    if (state.faults.takeBadLogin() || !accepted)
        return gamePage(context, "Вход", loginForm(email, "Неверный e-mail или пароль."));

    if (!context.sessionToken.empty())
        state.sessions.close(context.sessionToken);
    const auto index = static_cast<size_t>(account - state.accounts.data());
    return Reply::redirect("/").header("Set-Cookie", sessionCookie(state.sessions.open(index)));
}

Reply logOut(PageContext &context)
{
    context.state.sessions.close(context.sessionToken);
    return Reply::redirect("/").header("Set-Cookie",
        std::string(Sessions::cookieName) + "=; Path=/; Max-Age=0; HttpOnly; SameSite=Lax");
}

} // namespace

void registerLogin(Router &router)
{
    router.add(RouteKind::GamePage, "GET", "/", startPage);
    router.add(RouteKind::GamePage, "POST", "/login", logIn);
    router.add(
        RouteKind::GamePage, "GET", "/login", [](PageContext &) { return Reply::redirect("/"); });
    router.add(RouteKind::GamePage, "*", "/logout", logOut);
}

} // namespace quor::practice

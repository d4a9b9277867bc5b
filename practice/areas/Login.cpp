// The start page, log-in and log-out. Without a session "/" is the login form; with one it
// is the game's main page.

#include "areas/Areas.h"
#include "areas/Layout.h"
#include "server/GameState.h"
#include "server/Random.h"
#include "server/Router.h"
#include "server/Template.h"

namespace quor::practice {

namespace {

// The bot knows the login form by its "remember me" label, fills the fields named "email"
// and "password" and clicks the submit button. The e-mail field is a text field, not
// type="email", so that the browser's own validation never blocks a submit.
constexpr std::string_view LoginTemplate = R"(
<h1>Вход в игру</h1>
{{{error}}}
<form class="login" action="/login" method="post">
  <p>
    <label>
      E-mail:
      <input type="text" name="email" value="{{email}}">
    </label>
  </p>
  <p>
    <label>
      Пароль:
      <input type="password" name="password">
    </label>
  </p>
  <p>
    <input type="checkbox" id="login-remember" name="remember" value="1">
    <label for="login-remember">Запомнить меня</label>
  </p>
  <p>
    <input type="submit" value="Войти">
  </p>
</form>
)";

constexpr std::string_view ErrorTemplate = R"(
<p class="error">{{error}}</p>
)";

constexpr std::string_view MainTemplate = R"(
<h1>Главная</h1>
<p>Добро пожаловать, {{nick}}!</p>
<p>
  Загляните в <a href="/player/">персонажа</a> или в <a href="/alley/">закоулки</a>.
</p>
)";

std::string loginForm(const std::string &email, const std::string &error)
{
    return html::render(LoginTemplate,
        { { "error",
              error.empty() ? std::string() : html::render(ErrorTemplate, { { "error", error } }) },
            { "email", email } });
}

std::string sessionCookie(const std::string &token)
{
    return std::string(Sessions::cookieName) + "=" + token + "; Path=/; HttpOnly; SameSite=Lax";
}

Reply startPage(PageContext &context)
{
    if (!context.player)
        return gamePage(context, "Вход", loginForm({}, {}));
    return gamePage(
        context, "Главная", html::render(MainTemplate, { { "nick", context.player->nick } }));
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

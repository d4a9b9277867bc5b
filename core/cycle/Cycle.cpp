#include "cycle/Cycle.h"

#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "platform/Operator.h"
#include "platform/Timers.h"
#include "run/BotStatus.h"
#include "run/RunControl.h"

#include <QHash>

#include <exception>

namespace quor {

namespace {

const QString Timer1 = QStringLiteral("Timer1");
const QString Timer1ForReLogin = QStringLiteral("Timer1ForReLogin");
const QString VersionMarker = QStringLiteral("#oldversion33453");
const QString LoginFormMarker = QStringLiteral("<LABEL for=login-remember>");
const QString ProgramVersion = QStringLiteral("4.8");

} // namespace

Cycle::Cycle(BotContext &ctx, Browser &maker, const ServerAddresses &servers)
    : m_ctx(ctx)
    , m_maker(maker)
    , m_settings(ctx.settings)
    , m_servers(servers)
{
    m_ctx.timers.setHandler(Timer1, [this] { Timer1Timer(); });
    m_ctx.timers.setHandler(Timer1ForReLogin, [this] { Timer1ForReLoginTimer(); });
    m_ladder.setStatus(&m_ctx.status);
}

bool Cycle::mayStart() const
{
    return m_running == 0 || m_ctx.run.stopRequested();
}

void Cycle::Start()
{
    if (!mayStart())
        return;
    if (const QString unset = m_servers.unsetMessage(); !unset.isEmpty()) {
        m_ctx.op.messageBox(unset); // a first run: the addresses are not set yet
        return;
    }
    ++m_running;
    ++m_starts;
    try {
        run();
    } catch (const std::exception &error) {
        // Unexpected: the run ends here; the buttons stay as in a run.
        const QString text = QString::fromStdString(error.what());
        m_ctx.op.postHistory(text);
        m_ctx.op.messageBox(text);
    }
    --m_running;
    // A run that began inside a stopped run's wait replaced that run: however it ended
    // (an error leaves the Stop flag clear), the stopped run unwinds and never resumes.
    if (m_running > 0)
        m_ctx.run.raiseStopFlag();
}

void Cycle::StartFullCycle()
{
    if (!mayStart())
        return;
    m_ctx.run.setRunMode(RunMode::Full);
    Start();
}

void Cycle::StartMetroOnly()
{
    if (!mayStart())
        return;
    m_ctx.run.setRunMode(RunMode::MetroOnly);
    Start();
}

void Cycle::StartJobOnly()
{
    if (!mayStart())
        return;
    m_ctx.run.setRunMode(RunMode::JobOnly);
    Start();
}

void Cycle::Stop()
{
    m_ctx.run.stop();
}

void Cycle::run()
{
    m_ctx.op.setRunning(true);
    m_ctx.timers.setEnabled(Timer1, false);
    m_ctx.timers.setEnabled(Timer1ForReLogin, false);
    m_ctx.timers.setEnabled(QStringLiteral("PetrikiTimer"), false);
    m_ctx.timers.setEnabled(QStringLiteral("AllowTrainPetTimer"), false);
    for (const auto &reset : m_runResets)
        reset();
    m_ctx.run.clearStop();
    m_ctx.op.showTab(1);

    m_ctx.status.setActivity(QStringLiteral("Проверка версии"));
    if (!versionIsCurrent())
        return;
    if (m_settings.DeveloperMode)
        m_ctx.op.postHistory(QStringLiteral("DeveloperMode: on; Quor ver ") + ProgramVersion);
    m_ctx.op.postHistory(QStringLiteral("Старт бота"));
    m_ctx.status.setActivity(QStringLiteral("Вход в игру"));

    m_ctx.page.GetHTMLCodeWithOutCheckLogin();
    // An error page, or a page that never finished loading, has stopped the run: no
    // log-in and no pass on it (the restart comes from Timer1).
    if (m_ctx.run.stopRequested())
        return;
    if (!logIn())
        return;
    // The log-in's copy showed the login form again (or an error page): the run has
    // stopped, and a pass on that page would only read fallback values.
    if (m_ctx.run.stopRequested())
        return;
    runPasses();
}

bool Cycle::versionIsCurrent()
{
    m_ctx.page.GetHTMLCodeForWebBrowser(m_maker);
    if (!m_ctx.page.PageText().contains(VersionMarker))
        return true;
    m_ctx.op.messageBox(
        QStringLiteral("Для продолжения работы скачайте новую версию бота по адресу:\n\n")
        + m_servers.updatePage());
    m_ctx.op.showTab(0);
    Stop();
    return false;
}

bool Cycle::logIn()
{
    if (!m_ctx.page.PageText().contains(LoginFormMarker))
        return true;
    if (m_settings.PasswordNotOpened) {
        // The sealed password's key is gone: the sealed text is no password to send.
        Stop();
        m_ctx.op.postHistory(passwordNotOpenedMessage());
        m_ctx.op.messageBox(passwordNotOpenedMessage());
        return false;
    }
    if (m_settings.Email.isEmpty() || m_settings.Password.isEmpty()) {
        Stop();
        m_ctx.op.messageBox(QStringLiteral(
            "Войдите в игру либо заполните форму автологина (Настройки > Общие > Автологин)."));
        return false;
    }
    // The refusals counted so far were of other credentials: the count begins again.
    const size_t credentials = qHash(m_settings.Email) ^ (qHash(m_settings.Password) << 1);
    if (credentials != m_refusedCredentials)
        m_refusedLogIns = 0;
    const bool lastTry = m_refusedLogIns + 1 >= MaxRefusedLogIns;
    m_ctx.actions.WriteInField(QStringLiteral("email"), m_settings.Email);
    m_ctx.actions.WriteInField(QStringLiteral("password"), m_settings.Password);
    m_ctx.actions.ClickElemenForm(QStringLiteral("submit"), 0);
    const quint64 copies = m_ctx.page.copiesAndWaits();
    const quint64 forms = m_ctx.page.loginFormsSeen();
    // The last try that the game refuses arms no re-login: the run ends below.
    m_ctx.page.setReLoginRestart(!lastTry);
    m_ctx.page.GetHTMLCode();
    m_ctx.page.setReLoginRestart(true);
    if (m_ctx.page.loginFormsSeen() != forms) {
        // The answer was the login form again: refused.
        m_refusedCredentials = credentials;
        if (++m_refusedLogIns < MaxRefusedLogIns)
            return true; // the re-login restart is armed; the run has stopped
        Stop();
        m_ctx.op.messageBox(QStringLiteral(
            "Игра трижды подряд отказала во входе с сохранёнными e-mail и паролем. Проверьте их в "
            "настройках (Общие > Автологин) и запустите бота."));
        return false;
    }
    // Another page came (not one cut short by Stop, nor an error page): the game let the
    // bot in.
    if (m_ctx.page.copiesAndWaits() != copies && !m_ctx.run.stopRequested())
        m_refusedLogIns = 0;
    return true;
}

void Cycle::runPasses()
{
    for (;;) {
        const quint64 copiesAndWaits = m_ctx.page.copiesAndWaits();
        const StepResult result = m_ladder.runPass();
        m_ctx.status.passEnded();
        if (result == StepResult::EndOfRun)
            return;
        // Every pass starts on a fresh copy of the character page. A pass that a step ended
        // without a single copy or wait read and acted on the page of the pass before (its
        // links were gone: a renderer that died mid-load, a page that is not the game's),
        // and the next one would do the same at once: the error-page road instead of
        // passes that spin.
        if (result == StepResult::NextPass && m_ctx.page.copiesAndWaits() == copiesAndWaits) {
            m_ctx.page.BrowserGlitch(QStringLiteral("Проход без новой страницы"));
            return;
        }
        if (result == StepResult::GoOn)
            m_ctx.page.PagePause(); // no step ended the pass
        // With the Stop flag set every wait returns at once: a pass that missed the
        // flag must not start the next one, or the loop would spin without waiting.
        if (m_ctx.run.stopRequested())
            return;
    }
}

void Cycle::Timer1Timer()
{
    if (isRunning())
        return; // a run is going on (or unwinding); the timer fires again later
    // Off at once: the timer repeats while enabled, and a second expiry during the
    // wait for the base page below must not start a second run.
    m_ctx.timers.setEnabled(Timer1, false);
    m_ctx.run.clearStop();
    m_ctx.op.postHistory(QStringLiteral("Перезапуск бота"));
    m_ctx.status.restarted();
    m_ctx.status.setActivity(QStringLiteral("Перезапуск"));
    const unsigned starts = m_starts;
    m_ctx.page.GoToUrl(m_servers.game);
    if (m_starts != starts)
        return; // a start command ran meanwhile: that run replaced this restart
    Start();
}

void Cycle::Timer1ForReLoginTimer()
{
    if (isRunning())
        return;
    m_ctx.run.clearStop();
    m_ctx.op.postHistory(QStringLiteral("Перезапуск бота"));
    m_ctx.status.restarted();
    Start();
}

} // namespace quor

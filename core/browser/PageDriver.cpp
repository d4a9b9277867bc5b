#include "browser/PageDriver.h"

#include "browser/Browser.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Operator.h"
#include "platform/Rng.h"
#include "platform/Timers.h"
#include "run/BotStatus.h"
#include "run/RunControl.h"

#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>

namespace quor {

namespace {

// Every wait for a page gives up after 12001 polls of 10 ms, as the main browser's did.
constexpr qint64 LoadGiveUpMs = 12001LL * 10;

const QStringList &errorMarkers()
{
    static const QStringList markers = {
        QStringLiteral("502 Bad Gateway"),
        QStringLiteral("503 Service Temporarily Unavailable"),
        QStringLiteral("500 Internal Server Error"),
        QStringLiteral("504 Gateway Time-out"),
        QStringLiteral("<LI id=causeNotConnected>Нет подключения к Интернету.</LI>"),
        QStringLiteral("<!-- Error Body -->"),
    };
    return markers;
}

const QString ChatMarker = QStringLiteral("chat-frameset");
const QString RaidDayMarker = QStringLiteral("taxi.jpg");
const QString LoginFormMarker = QStringLiteral("<LABEL for=login-remember>");

int clampedMs(qint64 ms)
{
    return static_cast<int>(std::clamp<qint64>(ms, 0, INT_MAX));
}

} // namespace

PageDriver::PageDriver(
    Browser &main, Browser &second, Platform platform, RunControl &run, const Settings &settings)
    : m_main(main)
    , m_second(second)
    , m_platform(platform)
    , m_run(run)
    , m_settings(settings)
{
    EventPump *pump = &m_platform.pump;
    m_main.setChangeListener([pump] { pump->wake(); });
    m_second.setChangeListener([pump] { pump->wake(); });
}

PageDriver::~PageDriver()
{
    m_main.setChangeListener({});
    m_second.setChangeListener({});
}

bool PageDriver::GoToUrl(const QString &url)
{
    m_main.navigate(url);
    GetHTMLCode();
    PagePause();
    return true;
}

bool PageDriver::GoToUrl5(const QString &url)
{
    m_second.navigate(url);
    GetHTMLCode5();
    Delay(1);
    return true;
}

void PageDriver::GetHTMLCode()
{
    switch (waitLoaded(m_main)) {
    case Wait::Stopped:
        return;
    case Wait::GaveUp:
        // Copies what the page holds so far; the held load is ended first, so that the
        // next click or navigation really leaves it.
        postDeveloper(QStringLiteral("$Страница долго загружается."));
        m_main.stop();
        break;
    case Wait::Loaded:
        break;
    }
    const bool copied = copy(m_main, m_pageText);
    react(m_pageText, copied, Reactions::All, ErrorDraw::ToIncluded);
}

void PageDriver::GetHTMLCode5()
{
    switch (waitLoaded(m_second)) {
    case Wait::Stopped:
        return;
    case Wait::GaveUp:
        giveUp(m_second, ErrorDraw::ToIncluded, true);
        return;
    case Wait::Loaded:
        break;
    }
    const bool copied = copy(m_second, m_pageText2);
    react(m_pageText2, copied, Reactions::SecondBrowser, ErrorDraw::ToIncluded);
}

void PageDriver::GetHTMLCodeWithOutCheckLogin()
{
    switch (waitLoaded(m_main)) {
    case Wait::Stopped:
        return;
    case Wait::GaveUp:
        giveUp(m_main, ErrorDraw::ToExcluded, false);
        return;
    case Wait::Loaded:
        break;
    }
    const bool copied = copy(m_main, m_pageText);
    react(m_pageText, copied, Reactions::ErrorOnly, ErrorDraw::ToExcluded);
}

bool PageDriver::GetHTMLCodeForWebBrowser(Browser &browser)
{
    EventPump *pump = &m_platform.pump;
    browser.setChangeListener([pump] { pump->wake(); });
    switch (waitLoaded(browser)) {
    case Wait::Stopped:
        return false;
    case Wait::GaveUp:
        // The maker's site does not answer: no reason to hold the run. Nothing of its
        // page is taken, so the version test finds no notice and the run goes on.
        browser.stop();
        m_pageText.clear();
        m_platform.op.postHistory(
            QStringLiteral("Сайт разработчика не отвечает, проверка версии пропущена."));
        return false;
    case Wait::Loaded:
        break;
    }
    if (!browser.hasDocument()) {
        m_pageText.clear();
        return false;
    }
    // A save that fails leaves the page text as it was.
    const std::optional<QString> source = browser.pageSource();
    if (!source)
        return false;
    m_pageText = *source;
    return true;
}

void PageDriver::BrowserGlitch(const QString &what)
{
    // A run that Stop has ended gets no restart, as a copy made then reacts to nothing.
    if (m_run.stopRequested())
        return;
    postDeveloper(QStringLiteral("$") + what);
    reactToErrorPage(ErrorDraw::ToIncluded, true);
}

void PageDriver::Delay(double sec)
{
    ++m_copiesAndWaits;
    const qint64 deadline = m_platform.clock.nowMs() + std::llround(sec * 1000.0) + 1
        + m_platform.rng.uniform(0, 999);
    while (m_platform.clock.nowMs() < deadline) {
        if (m_run.stopRequested())
            return;
        m_platform.pump.processEvents();
        m_platform.pump.sleepUntil(deadline);
    }
}

void PageDriver::PagePause()
{
    Delay(m_platform.rng.uniform(m_settings.DelayForLoadedUrl, m_settings.DelayForLoadedUrlTo));
}

bool PageDriver::execScript(const QString &script)
{
    return m_currentWindow && m_currentWindow->execScript(script);
}

void PageDriver::pumpEvents()
{
    m_platform.pump.processEvents();
}

PageDriver::Wait PageDriver::waitLoaded(Browser &browser)
{
    const qint64 giveUp = m_platform.clock.nowMs() + LoadGiveUpMs;
    for (;;) {
        if (browser.isLoaded()) // with a document, or failed for good without one
            return Wait::Loaded;
        m_platform.pump.processEvents();
        if (m_run.stopRequested())
            return Wait::Stopped;
        if (m_platform.clock.nowMs() >= giveUp)
            return Wait::GaveUp;
        m_platform.pump.sleepUntil(giveUp);
    }
}

void PageDriver::giveUp(Browser &browser, ErrorDraw draw, bool keepRunMode)
{
    postDeveloper(QStringLiteral("$Страница долго загружается."));
    browser.stop();
    reactToErrorPage(draw, keepRunMode);
}

bool PageDriver::copy(Browser &browser, QString &pageText)
{
    ++m_copiesAndWaits;
    m_currentWindow = &browser;
    // No document (a page that failed for good, or never came): nothing to copy, so the
    // markers of the previous page are not mistaken for the current one.
    const std::optional<QString> text = browser.hasDocument() ? browser.pageText() : std::nullopt;
    pageText = text.value_or(QString());
    pageText.replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
    return text.has_value();
}

void PageDriver::react(const QString &text, bool copied, Reactions reactions, ErrorDraw draw)
{
    // A page that could not be copied at all counts as an error page: the run stops and
    // restarts later, instead of acting on a page it cannot see.
    const bool errorPage = !copied
        || std::any_of(errorMarkers().begin(), errorMarkers().end(),
            [&text](const QString &marker) { return text.contains(marker); });
    if (errorPage)
        reactToErrorPage(draw, reactions != Reactions::ErrorOnly);
    else if (m_platform.status)
        m_platform.status->pageCopied();
    if (reactions == Reactions::ErrorOnly)
        return;

    if (text.contains(ChatMarker)) {
        m_run.stop();
        m_platform.op.messageBox(QStringLiteral("Для продолжения работы закройте чат"));
    } else if (reactions == Reactions::All && !m_raidDay && text.contains(RaidDayMarker)) {
        m_raidDay = true;
        postDeveloper(QStringLiteral("$День бомбления."));
    } else if (text.contains(LoginFormMarker)) {
        reactToLoginForm();
    }
}

void PageDriver::takeErrorRoad()
{
    const RunMode mode = m_run.runMode();
    m_run.stop();
    m_run.setRunMode(mode);
    armRestart(ErrorDraw::ToIncluded);
}

void PageDriver::reactToErrorPage(ErrorDraw draw, bool keepRunMode)
{
    m_platform.op.postHistory(QStringLiteral("Не удалось открыть страницу"));
    const RunMode mode = m_run.runMode();
    m_run.stop();
    if (keepRunMode)
        m_run.setRunMode(mode);
    armRestart(draw);
}

void PageDriver::armReconnectRestart()
{
    armRestart(ErrorDraw::ToIncluded);
}

void PageDriver::armRestart(ErrorDraw draw)
{
    const int from = m_settings.DelayForReconnect;
    const int to = m_settings.DelayForReconnectTo;
    const int span = to - from - (draw == ErrorDraw::ToExcluded ? 1 : 0);
    const qint64 seconds = qint64(from) + m_platform.rng.uniform(0, span);
    m_platform.timers.setInterval(QStringLiteral("Timer1"), clampedMs(seconds * 1000));
    m_platform.timers.setEnabled(QStringLiteral("Timer1"), true);
    if (m_platform.status)
        ++m_platform.status->counters().restartsArmed;
    announceRestart(clampedMs(seconds * 1000));
    m_platform.op.postHistory(QStringLiteral("Рестарт бота через %1-%2 секунд.").arg(from).arg(to));
}

void PageDriver::reactToLoginForm()
{
    ++m_loginFormsSeen;
    m_run.stop();
    if (m_settings.PasswordNotOpened) {
        // No password to log in with: the session ran out of a run started without one.
        m_platform.op.postHistory(passwordNotOpenedMessage());
        m_platform.op.messageBox(passwordNotOpenedMessage());
    } else if (!m_settings.Email.isEmpty() && !m_settings.Password.isEmpty()) {
        if (!m_reLoginRestart)
            return;
        m_platform.op.postHistory(QStringLiteral("Релогин"));
        const int ms = 10000 + m_platform.rng.uniform(0, 49999);
        m_platform.timers.setInterval(QStringLiteral("Timer1ForReLogin"), ms);
        m_platform.timers.setEnabled(QStringLiteral("Timer1ForReLogin"), true);
        if (m_platform.status)
            ++m_platform.status->counters().reLoginsArmed;
        announceRestart(ms);
    } else {
        m_platform.op.messageBox(
            QStringLiteral("Войдите в игру либо заполните форму автологина в настройках бота."));
    }
}

void PageDriver::announceRestart(int ms)
{
    if (!m_platform.status)
        return;
    m_platform.status->setActivity(BotStatus::WaitingForRestart);
    m_platform.status->setExpectedEnd(m_platform.clock.nowMs() + ms);
}

void PageDriver::postDeveloper(const QString &line)
{
    if (m_settings.DeveloperMode)
        m_platform.op.postHistory(line);
}

} // namespace quor

#include "WebEngineBrowser.h"

#include "ErrorPage.h"
#include "PageScripts.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include <QLoggingCategory>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace quor {

namespace {

Q_LOGGING_CATEGORY(lcEngine, "quor.engine", QtInfoMsg)

constexpr int kMaxRecoveries = 3;
// How long a click may take to show that it leaves the document (two task turns of the
// page; far less in practice).
constexpr int kSettleTimeoutMs = 2000;
// How long a document that is being left may take until the engine starts the navigation.
constexpr int kExpectedNavigationMs = 3000;
// How long the engine may take to report the end of a load the bot stopped.
constexpr int kStopTimeoutMs = 2000;
const QString kMissing = QStringLiteral("__quor_missing__");
const QString kScriptOk = QStringLiteral("__quor_ok__");

QString jsonString(const QString &text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

} // namespace

void WebEngineBrowser::Wait::finish(bool success, const QVariant &result)
{
    if (done)
        return;
    done = true;
    ok = success;
    value = result;
    if (loop)
        loop->quit();
}

WebEngineBrowser::WebEngineBrowser(
    QWebEngineProfile *profile, BodyRewriter rewriter, QObject *parent)
    : QObject(parent)
    , m_alive(std::make_shared<int>(0))
{
    const QString token = QUuid::createUuid().toString(QUuid::Id128);
    const bool rewrites = static_cast<bool>(rewriter);
    m_page = new EnginePage(profile, token, std::move(rewriter), this);
    m_helper = pageScripts::helper(token, rewrites);

    QWebEngineScript helper;
    helper.setName(QStringLiteral("quor-helper"));
    helper.setSourceCode(m_helper);
    helper.setInjectionPoint(QWebEngineScript::DocumentCreation);
    helper.setWorldId(QWebEngineScript::ApplicationWorld);
    helper.setRunsOnSubFrames(false);
    m_page->scripts().insert(helper);
    m_page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);

    m_expectedNavigation.setSingleShot(true);
    m_expectedNavigation.setInterval(kExpectedNavigationMs);
    connect(&m_expectedNavigation, &QTimer::timeout, this, [this] {
        if (m_navigationSerial == m_expectedSerial && !m_loaded) {
            m_loaded = true;
            notifyChanged();
        }
    });

    m_slowNavigation.setInterval(20000);
    connect(&m_slowNavigation, &QTimer::timeout, this, &WebEngineBrowser::probeRenderer);

    connect(m_page, &EnginePage::mainFrameNavigationRequested, this,
        &WebEngineBrowser::navigationRequested);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebEngineBrowser::onLoadingChanged);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
        &WebEngineBrowser::onRenderProcessTerminated);
    connect(m_page, &EnginePage::helperMessage, this, &WebEngineBrowser::onHelperMessage);
}

WebEngineBrowser::~WebEngineBrowser()
{
    m_alive.reset();
    failAllWaits();
    disconnect(m_page, nullptr, this, nullptr);
    delete m_page;
}

// ---- Waiting for the engine ------------------------------------------------------------

std::shared_ptr<WebEngineBrowser::Wait> WebEngineBrowser::newWait()
{
    auto wait = std::make_shared<Wait>();
    std::erase_if(m_waits, [](const std::weak_ptr<Wait> &w) { return w.expired(); });
    m_waits.push_back(wait);
    return wait;
}

bool WebEngineBrowser::await(const std::shared_ptr<Wait> &wait, int timeoutMs)
{
    if (!wait->done) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(timeoutMs);
        wait->loop = &loop;
        loop.exec();
        wait->loop = nullptr;
        // A waiter that gave up: a late answer finds the wait done and does nothing.
        wait->done = true;
    }
    return wait->ok;
}

void WebEngineBrowser::failAllWaits()
{
    const auto waits = m_waits;
    for (const auto &weak : waits) {
        if (auto wait = weak.lock())
            wait->finish(false);
    }
}

std::optional<QVariant> WebEngineBrowser::run(const QString &script, quint32 worldId)
{
    if (m_rendererGone)
        return std::nullopt;
    const auto wait = newWait();
    m_page->runJavaScript(
        script, worldId, [wait](const QVariant &result) { wait->finish(true, result); });
    const std::weak_ptr<int> alive = m_alive;
    const bool answered = await(wait, m_scriptTimeoutMs);
    if (alive.expired())
        return std::nullopt;
    if (!answered) {
        probeRenderer();
        return std::nullopt;
    }
    return wait->value;
}

void WebEngineBrowser::setHangDetection(int slowNavigationMs, int answerMs)
{
    m_slowNavigation.setInterval(slowNavigationMs);
    m_probeAnswerMs = answerMs;
}

// Asks the renderer for a trivial answer, without waiting for it here; a renderer that
// gives none in time is ended (renderProcessTerminated then recovers the page).
void WebEngineBrowser::probeRenderer()
{
    if (m_rendererGone || m_probe)
        return;
    auto answered = std::make_shared<bool>(false);
    m_probe = answered;
    m_page->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
        [answered](const QVariant &) { *answered = true; });
    QTimer::singleShot(m_probeAnswerMs, this, [this, answered] {
        if (m_probe == answered)
            m_probe.reset();
        if (*answered || m_rendererGone)
            return;
        const qint64 pid = m_page->renderProcessPid();
        qCWarning(lcEngine) << "the page's renderer does not answer; it is ended";
        // The engine ends the pending navigation before it reports the death.
        m_recoveryUrl = repeatablePendingUrl();
#ifdef Q_OS_UNIX
        if (pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGKILL);
#else
        Q_UNUSED(pid)
#endif
    });
}

std::optional<QVariant> WebEngineBrowser::runHelper(const QString &expression)
{
    const std::weak_ptr<int> alive = m_alive;
    auto result = run(expression, QWebEngineScript::ApplicationWorld);
    if (result && result->typeId() == QMetaType::QString && result->toString() == kMissing
        && !alive.expired()) {
        run(m_helper, QWebEngineScript::ApplicationWorld);
        if (alive.expired())
            return std::nullopt;
        result = run(expression, QWebEngineScript::ApplicationWorld);
    }
    if (result && result->typeId() == QMetaType::QString && result->toString() == kMissing)
        return std::nullopt;
    return result;
}

// ---- Load tracking ---------------------------------------------------------------------

void WebEngineBrowser::navigate(const QString &url)
{
    m_rendererGone = false;
    m_recoveryUrl.clear();
    m_recoveries = 0;
    m_recovering = false;
    navigationStarting(QUrl(url));
    m_pendingFormSent = false;
    m_page->load(QUrl(url));
}

void WebEngineBrowser::navigationRequested(const QUrl &url, bool formSent)
{
    navigationStarting(url);
    // A redirect ends a form's request: its target is asked for without the form.
    m_pendingFormSent = formSent;
}

// The address a dead renderer's page may be asked for again: never one a form was sent to
// (asked for without the form it is another page, a 404 in a game that takes only the
// form; sent again it would repeat what the form did in the game).
QUrl WebEngineBrowser::repeatablePendingUrl() const
{
    return m_pendingFormSent ? QUrl() : m_pendingUrl;
}

void WebEngineBrowser::navigationStarting(const QUrl &url)
{
    m_loaded = false;
    ++m_navigationSerial;
    if (url.isValid() && url.scheme() != QLatin1String("data"))
        m_pendingUrl = url;
    m_expectedNavigation.stop();
    m_slowNavigation.start();
    // A click waiting to see whether it navigates has its answer.
    const auto settles = m_settles;
    for (const auto &entry : settles)
        entry.second->finish(false);
    notifyChanged();
}

void WebEngineBrowser::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        navigationStarting(info.url());
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        if (info.url().scheme() != QLatin1String("data") // not our error page
            && !m_pendingFormSent)
            m_lastGoodUrl = info.url();
        if (!m_recovering)
            m_recoveries = 0;
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        if (info.isErrorPage()) {
            // The engine's own error page: ours replaces it, and the load ends with that.
            const quint64 serial = m_navigationSerial;
            const QString html = errorPageHtml(info);
            const QUrl url = info.url();
            QTimer::singleShot(0, this, [this, serial, html, url] {
                if (m_navigationSerial == serial && !m_rendererGone)
                    m_page->setHtml(html, url);
            });
            return;
        }
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        break;
    }
    m_recovering = false;
    m_loaded = true;
    m_hasDocument = true;
    m_pendingUrl.clear();
    m_slowNavigation.stop();
    notifyChanged();
}

void WebEngineBrowser::onRenderProcessTerminated()
{
    m_rendererGone = true;
    m_hasDocument = false;
    m_expectedNavigation.stop();
    m_slowNavigation.stop();
    failAllWaits();
    if (m_recoveries < kMaxRecoveries) {
        ++m_recoveries;
        m_loaded = false;
        QTimer::singleShot(0, this, &WebEngineBrowser::recover);
    } else {
        // Given up: the load has ended, without a document, so a copy fails.
        m_loaded = true;
    }
    notifyChanged();
}

void WebEngineBrowser::recover()
{
    if (!m_rendererGone)
        return; // the bot navigated meanwhile
    m_rendererGone = false;
    m_recovering = true;
    // The page the bot was going to, or else the last one reached without a form.
    QUrl url = m_recoveryUrl.isValid() ? m_recoveryUrl : repeatablePendingUrl();
    m_recoveryUrl.clear();
    if (!url.isValid())
        url = m_lastGoodUrl.isValid() ? m_lastGoodUrl : QUrl(QStringLiteral("about:blank"));
    navigationStarting(url);
    m_pendingFormSent = false;
    m_page->load(url);
}

void WebEngineBrowser::onHelperMessage(const QString &message)
{
    // "settled:<call id>:<1 when the document is being left>"
    const QStringList parts = message.split(QLatin1Char(':'));
    if (parts.size() != 3 || parts[0] != QLatin1String("settled"))
        return;
    qCDebug(lcEngine) << "settled" << message;
    const auto it = m_settles.find(parts[1].toInt());
    if (it != m_settles.end())
        it->second->finish(true, parts[2] == QLatin1String("1"));
}

// ---- Reading the page ------------------------------------------------------------------

std::optional<QString> WebEngineBrowser::pageText()
{
    const std::weak_ptr<int> alive = m_alive;
    const auto result = runHelper(pageScripts::copy(m_copyStamp));
    if (alive.expired() || !result || result->typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList answer = result->toList();
    if (answer.size() == 1 && !m_copyStamp.isEmpty() && answer[0].toString() == m_copyStamp)
        return m_copyText; // the document has not changed since
    if (answer.size() != 4)
        return std::nullopt;
    const QString stamp = answer[0].toString();
    const QString html = answer[1].toString();
    const bool quirks = answer[2].toBool();
    const QString namespaces = answer[3].toString();
    // The last text is not the page's any more; its buffer may take the new one.
    m_copyStamp.clear();
    m_copyText.clear();
    // Facts of kinds and styles it has not met yet are asked for once, then kept; a page
    // that changed under the questions may ask again.
    for (int round = 0; round < 3; ++round) {
        PageTextRewriter::Missing missing;
        auto text = m_rewriter.rewrite(html, namespaces, quirks, &missing);
        if (text) {
            m_copyStamp = stamp;
            m_copyText = *text;
            return text;
        }
        QJsonArray kinds;
        for (const auto &kind : missing.kinds)
            kinds.append(QJsonArray { QString(QLatin1Char(kind.ns)), kind.tag });
        QJsonArray styles;
        for (const auto &style : missing.styles)
            styles.append(QJsonArray { QString(QLatin1Char(style.ns)), style.value });
        const auto facts = runHelper(pageScripts::facts(
            QString::fromUtf8(QJsonDocument(kinds).toJson(QJsonDocument::Compact)),
            QString::fromUtf8(QJsonDocument(styles).toJson(QJsonDocument::Compact))));
        if (alive.expired() || !facts || facts->typeId() != QMetaType::QVariantList)
            return std::nullopt;
        const QVariantList lists = facts->toList();
        if (lists.size() != 2)
            return std::nullopt;
        const QVariantList kindFacts = lists[0].toList();
        const QVariantList styleFacts = lists[1].toList();
        if (kindFacts.size() != qsizetype(missing.kinds.size())
            || styleFacts.size() != qsizetype(missing.styles.size()))
            return std::nullopt;
        for (size_t i = 0; i < missing.kinds.size(); ++i)
            m_rewriter.learnKind(missing.kinds[i],
                kindFacts[qsizetype(i)].toString().split(QLatin1Char(' '), Qt::SkipEmptyParts));
        for (size_t i = 0; i < missing.styles.size(); ++i)
            m_rewriter.learnStyle(missing.styles[i], styleFacts[qsizetype(i)].toString());
    }
    return std::nullopt;
}

std::optional<QString> WebEngineBrowser::pageSource()
{
    if (m_rendererGone || !m_hasDocument)
        return std::nullopt;
    const auto wait = newWait();
    m_page->toHtml([wait](const QString &html) { wait->finish(true, html); });
    const std::weak_ptr<int> alive = m_alive;
    if (!await(wait, m_scriptTimeoutMs) || alive.expired())
        return std::nullopt;
    return wait->value.toString();
}

QString WebEngineBrowser::location() const
{
    return m_page->url().toString(QUrl::FullyEncoded);
}

std::optional<std::vector<QStringList>> WebEngineBrowser::enumerate(
    Collection collection, const std::vector<Property> &properties)
{
    std::vector<int> numbers;
    for (Property property : properties)
        numbers.push_back(static_cast<int>(property));
    const auto result = runHelper(pageScripts::enumerate(static_cast<int>(collection), numbers));
    if (!result || result->typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList columns = result->toList();
    if (columns.size() != qsizetype(properties.size()))
        return std::nullopt;
    std::vector<QStringList> out;
    out.reserve(properties.size());
    for (const QVariant &column : columns)
        out.push_back(column.toStringList());
    return out;
}

// ---- Acting on the page ----------------------------------------------------------------

Browser::Outcome WebEngineBrowser::act(Collection collection, int index, Action action)
{
    return perform(collection, index,
        action == Action::Click ? QStringLiteral("click") : QStringLiteral("submit"),
        QStringLiteral("null"), true);
}

Browser::Outcome WebEngineBrowser::setValue(Collection collection, int index, const QString &value)
{
    return perform(collection, index, QStringLiteral("value"), jsonString(value), false);
}

Browser::Outcome WebEngineBrowser::selectIndex(Collection collection, int index, int optionIndex)
{
    return perform(
        collection, index, QStringLiteral("select"), QString::number(optionIndex), false);
}

Browser::Outcome WebEngineBrowser::perform(Collection collection, int index, const QString &kind,
    const QString &argumentJson, bool mayNavigate)
{
    const int id = m_nextCallId++;
    std::shared_ptr<Wait> settle;
    if (mayNavigate) {
        settle = newWait();
        m_settles[id] = settle;
    }
    const quint64 serial = m_navigationSerial;
    const std::weak_ptr<int> alive = m_alive;
    const auto result
        = runHelper(pageScripts::act(static_cast<int>(collection), index, kind, argumentJson, id));
    if (alive.expired())
        return Outcome::Glitch;
    Outcome outcome = Outcome::Glitch; // no answer: the renderer died or did not answer
    if (result && result->typeId() == QMetaType::Bool)
        outcome = result->toBool() ? Outcome::Done : Outcome::Refused;
    // else "gone": the element left the page after the enumeration (a glitch too)
    if (outcome != Outcome::Done || !mayNavigate) {
        m_settles.erase(id);
        return outcome;
    }
    awaitSettled(id, settle, serial);
    return Outcome::Done;
}

void WebEngineBrowser::awaitSettled(int id, const std::shared_ptr<Wait> &settle, quint64 serial)
{
    // Let the page start what the action caused; end early when a navigation starts.
    const std::weak_ptr<int> alive = m_alive;
    await(settle, kSettleTimeoutMs);
    if (alive.expired())
        return;
    m_settles.erase(id);
    if (settle->ok && settle->value.toBool() && m_navigationSerial == serial) {
        // The document is being left but the engine has not announced the navigation yet.
        qCDebug(lcEngine) << "the document is left before the engine says so";
        m_loaded = false;
        m_expectedSerial = serial;
        m_expectedNavigation.start();
        notifyChanged();
    }
}

bool WebEngineBrowser::execScript(const QString &script)
{
    // Seen like a click: a script may start a navigation, now or from a 0 ms timer.
    const int id = m_nextCallId++;
    const auto settle = newWait();
    m_settles[id] = settle;
    const quint64 serial = m_navigationSerial;
    const std::weak_ptr<int> alive = m_alive;
    runHelper(pageScripts::arm());
    // The completion value tells a script that ran from one that threw.
    const QString wrapped = QStringLiteral("try {\n") + script
        + QStringLiteral("\n;'__quor_ok__'} catch (e) { '__quor_failed__' }");
    std::optional<QVariant> result;
    if (!alive.expired())
        result = run(wrapped, QWebEngineScript::MainWorld);
    const bool ran = result && result->toString() == kScriptOk;
    if (alive.expired())
        return false;
    const auto settling = runHelper(pageScripts::settle(id));
    if (alive.expired())
        return ran;
    if (settling && settling->toBool())
        awaitSettled(id, settle, serial);
    else
        m_settles.erase(id);
    return ran;
}

void WebEngineBrowser::stop()
{
    if (m_loaded)
        return;
    m_expectedNavigation.stop();
    m_slowNavigation.stop();
    const quint64 serial = m_navigationSerial;
    const std::weak_ptr<int> alive = m_alive;
    {
        // The engine reports the end of the stopped load a little later; it is awaited
        // here, so that the report cannot end the next navigation instead.
        QEventLoop loop;
        QTimer::singleShot(kStopTimeoutMs, &loop, &QEventLoop::quit);
        connect(m_page, &QWebEnginePage::loadingChanged, &loop, [this, &loop] {
            if (m_loaded)
                loop.quit();
        });
        m_page->triggerAction(QWebEnginePage::Stop);
        if (!m_loaded)
            loop.exec();
    }
    if (alive.expired() || m_loaded || m_navigationSerial != serial)
        return;
    qCWarning(lcEngine) << "the engine did not report the end of a stopped load";
    m_loaded = true;
    m_pendingUrl.clear();
    notifyChanged();
}

void WebEngineBrowser::back()
{
    m_page->triggerAction(QWebEnginePage::Back);
}

void WebEngineBrowser::forward()
{
    m_page->triggerAction(QWebEnginePage::Forward);
}

} // namespace quor

#pragma once

#include "EnginePage.h"
#include "PageTextRewriter.h"
#include "browser/Browser.h"

#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

class QWebEngineLoadingInfo;
class QWebEngineProfile;

namespace quor {

// The Browser over one Qt WebEngine page: the game browser, the hidden second game
// browser and the maker's page are each one of these.
//
// Load tracking: the page counts as loaded when the top-level document of the navigation
// in progress has completed. Any top-level navigation — the bot's own, a link, a form, a
// page script, a redirect, a history step — makes it not loaded from the moment the engine
// accepts it; frames never change it. A click or a submission waits (briefly, in the event
// loop) until the page has had the chance to start the navigation it causes — a form sent
// from a task, a script that changes the location from a 0 ms timer — so the next copy is
// never the old page.
//
// Page text and element primitives run in an isolated script world, unseen by the page;
// execScript runs in the page's own world. Every call that waits for the engine runs a
// nested event loop bounded by the script timeout and ended at once when the renderer
// dies; an answer that comes after its waiter gave up touches nothing.
//
// A renderer that dies, or hangs in a page script that never ends, is replaced: the page
// of the navigation in progress, or else the last page that loaded, is fetched again (a
// GET, never a repeated form) from a deferred call, up to three times in a row; meanwhile the
// page is not loaded, and once the attempts are spent it counts as loaded without a
// document, so a copy fails and the page driver treats the page as failed.
//
// An action fails as a glitch when its element has left the page or the engine gave no
// answer (the renderer died, the call timed out), and is refused when the index or the
// element's kind does not fit. stop() ends a load that hangs (a server that holds its
// answer): the page keeps what it has received and counts as loaded.
class WebEngineBrowser : public QObject, public Browser {
    Q_OBJECT
public:
    using BodyRewriter = EnginePage::BodyRewriter;

    // The profile must outlive the browser. With a rewriter, every url-encoded POST body
    // that a form of the top-level document sends is offered to it first (the main game
    // browser's image-button positions).
    explicit WebEngineBrowser(
        QWebEngineProfile *profile, BodyRewriter rewriter = {}, QObject *parent = nullptr);
    ~WebEngineBrowser() override;

    QWebEnginePage *page() const { return m_page; }

    // How long one script call may wait for the engine (default 15 s).
    void setScriptTimeout(int milliseconds) { m_scriptTimeoutMs = milliseconds; }
    // A renderer is asked whether it still answers when a script call timed out and
    // every `slowNavigationMs` while a navigation is pending (default 20 s); one that does
    // not answer within `answerMs` (default 5 s) is hung — a page script that never ends
    // — and is ended, so that the page is loaded again.
    void setHangDetection(int slowNavigationMs, int answerMs);

    void navigate(const QString &url) override;
    bool isLoaded() const override { return m_loaded; }
    bool hasDocument() const override { return m_hasDocument && !m_rendererGone; }
    std::optional<QString> pageText() override;
    std::optional<QString> pageSource() override;
    QString location() const override;
    using Browser::enumerate;
    std::optional<std::vector<QStringList>> enumerate(
        Collection collection, const std::vector<Property> &properties) override;
    Outcome act(Collection collection, int index, Action action) override;
    Outcome setValue(Collection collection, int index, const QString &value) override;
    Outcome selectIndex(Collection collection, int index, int optionIndex) override;
    void stop() override;
    bool execScript(const QString &script) override;
    void back() override;
    void forward() override;

private:
    struct Wait {
        bool done = false;
        bool ok = false;
        QVariant value;
        QEventLoop *loop = nullptr;
        void finish(bool success, const QVariant &result = {});
    };

    std::shared_ptr<Wait> newWait();
    bool await(const std::shared_ptr<Wait> &wait, int timeoutMs);
    void failAllWaits();
    std::optional<QVariant> run(const QString &script, quint32 worldId);
    std::optional<QVariant> runHelper(const QString &expression);
    Outcome perform(Collection collection, int index, const QString &kind,
        const QString &argumentJson, bool mayNavigate);
    void awaitSettled(int id, const std::shared_ptr<Wait> &settle, quint64 serial);

    void navigationRequested(const QUrl &url, bool formSent);
    void navigationStarting(const QUrl &url = {});
    QUrl repeatablePendingUrl() const;
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void onRenderProcessTerminated();
    void onHelperMessage(const QString &message);
    void recover();
    void probeRenderer();

    EnginePage *m_page = nullptr;
    QString m_helper;
    // The page text: the rewriter and what it learned, and the last copy, which stands
    // for the document as long as the helper reports no change since.
    PageTextRewriter m_rewriter;
    QString m_copyStamp;
    QString m_copyText;
    int m_scriptTimeoutMs = 15000;

    bool m_loaded = false;
    bool m_hasDocument = false;
    bool m_rendererGone = false;
    bool m_recovering = false;
    int m_recoveries = 0;
    quint64 m_navigationSerial = 0;
    QUrl m_lastGoodUrl; // the last page reached without a form
    QUrl m_pendingUrl; // of the top-level navigation in progress
    bool m_pendingFormSent = false; // that navigation sends a form
    QUrl m_recoveryUrl; // the navigation a hung renderer held up

    QTimer m_slowNavigation;
    int m_probeAnswerMs = 5000;
    std::shared_ptr<bool> m_probe; // the answer of the liveness probe in flight

    // A click saw its document being left before the engine announced the navigation:
    // if no navigation starts within a while, the page counts as loaded again.
    QTimer m_expectedNavigation;
    quint64 m_expectedSerial = 0;

    int m_nextCallId = 1;
    std::vector<std::weak_ptr<Wait>> m_waits;
    std::map<int, std::shared_ptr<Wait>> m_settles;
    std::shared_ptr<int> m_alive;
};

} // namespace quor

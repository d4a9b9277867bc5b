#pragma once

#include "FakeDocument.h"
#include "FakeSite.h"
#include "browser/Browser.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

namespace quor::test {

class VirtualTime;

// A browser over the fake site on virtual time. A navigation (by address, a link, a
// form or an onclick) resets the load state at once and completes after the page's
// load time, when the new document replaces the old one; a page may never complete.
// Element queries answer from the parsed fixture; the page text is the fixture text.
//
// An element with the attribute "data-fail" makes every action on it fail as a glitch of
// the browser would (it left the page, the renderer died), one with "data-refuse" as an
// action of the wrong kind would; setEnumerateFails makes the queries fail, and
// setPageScript runs a page script before every query (one that changes the document
// between two queries). stop() ends a load that has not completed.
class FakeBrowser : public Browser {
public:
    FakeBrowser(FakeSite &site, VirtualTime &time);

    void navigate(const QString &url) override;
    bool isLoaded() const override { return m_loaded; }
    bool hasDocument() const override { return m_document != nullptr; }
    std::optional<QString> pageText() override;
    std::optional<QString> pageSource() override;
    QString location() const override { return m_location; }
    using Browser::enumerate;
    std::optional<std::vector<QStringList>> enumerate(
        Collection collection, const std::vector<Property> &properties) override;
    Outcome act(Collection collection, int index, Action action) override;
    Outcome setValue(Collection collection, int index, const QString &value) override;
    Outcome selectIndex(Collection collection, int index, int optionIndex) override;
    void stop() override;
    bool execScript(const QString &script) override;
    void back() override { m_log << QStringLiteral("back"); }
    void forward() override { m_log << QStringLiteral("forward"); }

    // Shows a page at once, as if it had loaded (a test's starting point).
    void show(const QString &url);
    void setEnumerateFails(bool fails) { m_enumerateFails = fails; }
    void setSourceFails(bool fails) { m_sourceFails = fails; }
    void setPageScript(std::function<void()> script) { m_pageScript = std::move(script); }

    // What the bot did: "navigate URL", "click TAG text", "submit URL",
    // "value NAME=VALUE", "select NAME=INDEX", "script TEXT", "stop".
    const QStringList &log() const { return m_log; }
    void clearLog() { m_log.clear(); }
    // The value of the named input field of the current page, as the bot left it.
    QString fieldValue(const QString &name) const;
    int selectedIndex(const QString &name) const;
    int enumerations() const { return m_enumerations; }
    // How many times the page text was copied.
    int copies() const { return m_copies; }

private:
    void load(const FakeSite::Request &request);
    // The element of an action, or why there is none.
    std::pair<FakeDocument::Element *, Outcome> element(Collection collection, int index);

    FakeSite &m_site;
    VirtualTime &m_time;
    std::unique_ptr<FakeDocument> m_document;
    QString m_html;
    QString m_location;
    bool m_loaded = false;
    bool m_enumerateFails = false;
    bool m_sourceFails = false;
    std::function<void()> m_pageScript;
    quint64 m_generation = 0;
    int m_enumerations = 0;
    int m_copies = 0;
    QStringList m_log;
};

} // namespace quor::test

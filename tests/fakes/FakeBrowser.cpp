/*
 * Acts as a browser whose pages come from the fake site and whose load times pass on virtual time.
 * Navigations, clicks and submits meet in load(), which marks the page unloaded at once and
 * schedules the swap to the new document. Until the swap, queries and actions still work on the
 * old document. A generation counter, shared by load(), show() and stop(), cancels outdated
 * completions. Actions find their target through element() and are logged only when it succeeds,
 * so a failed action leaves no trace in the log.
 */
#include "FakeBrowser.h"

#include "VirtualTime.h"

namespace quor::test {

FakeBrowser::FakeBrowser(FakeSite &site, VirtualTime &time)
    : m_site(site)
    , m_time(time)
{ }

void FakeBrowser::navigate(const QString &url)
{
    m_log << QStringLiteral("navigate ") + url;
    load({ url, {}, false });
}

// The old document, text and location stay in place until the load completes; a page that never
// loads leaves them there with isLoaded() false. The callback keeps a pointer to this browser, so
// virtual time must not run it after the browser is destroyed.
void FakeBrowser::load(const FakeSite::Request &request)
{
    const quint64 generation = ++m_generation;
    m_loaded = false;
    notifyChanged();
    const FakeSite::Page page = m_site.serve(request);
    if (page.neverLoads)
        return;
    m_time.after(page.loadMs, [this, generation, page, url = request.url] {
        // For example, load 1 is pending when load 2 starts: the counter is now 2, so the first
        // callback finds 1 and changes nothing.
        if (generation != m_generation)
            return; // a later navigation replaced this one
        m_html = page.html;
        m_location = url;
        // A page without a document still counts as loaded, but its text and elements are
        // unavailable.
        m_document = page.noDocument ? nullptr : std::make_unique<FakeDocument>(page.html, url);
        m_loaded = true;
        notifyChanged();
    });
}

// Takes no virtual time, writes no log entry and sends no change notification.
void FakeBrowser::show(const QString &url)
{
    const FakeSite::Page page = m_site.serve({ url, {}, false });
    // Keeps a load that is still pending from replacing the shown page later.
    ++m_generation;
    m_html = page.html;
    m_location = url;
    m_document = std::make_unique<FakeDocument>(page.html, url);
    m_loaded = !page.neverLoads;
}

std::optional<QString> FakeBrowser::pageText()
{
    // Counts each call, even one that returns nothing; pageSource() does not touch this counter.
    ++m_copies;
    if (!m_document)
        return std::nullopt;
    return m_html;
}

std::optional<std::vector<QStringList>> FakeBrowser::enumerate(
    Collection collection, const std::vector<Property> &properties)
{
    ++m_enumerations;
    // Runs before the document is checked and its members are looked up: the script may replace
    // the document, and a reference taken earlier would dangle.
    if (m_pageScript)
        m_pageScript();
    if (m_enumerateFails || !m_document)
        return std::nullopt;
    const auto &members = m_document->collection(collection);
    std::vector<QStringList> columns;
    // The result is ordered by property, then member: two properties over three links give two
    // lists of three strings. An empty collection gives empty lists, not a failure.
    for (Property property : properties) {
        QStringList values;
        values.reserve(qsizetype(members.size()));
        for (int i : members)
            values << m_document->property(m_document->elements()[size_t(i)], property);
        columns.push_back(std::move(values));
    }
    return columns;
}

// Translates a position in the collection into one in the whole document: if the third link is
// element 17, index 2 gives elements()[17]. The pointer is valid only until the document is
// replaced. With both test attributes present, "data-fail" wins.
std::pair<FakeDocument::Element *, Browser::Outcome> FakeBrowser::element(
    Collection collection, int index)
{
    if (!m_document)
        return { nullptr, Outcome::Glitch };
    const auto &members = m_document->collection(collection);
    if (index < 0 || size_t(index) >= members.size())
        return { nullptr, Outcome::Refused };
    FakeDocument::Element &found = m_document->elements()[size_t(members[size_t(index)])];
    if (found.attributes.contains(QStringLiteral("data-fail")))
        return { nullptr, Outcome::Glitch };
    if (found.attributes.contains(QStringLiteral("data-refuse")))
        return { nullptr, Outcome::Refused };
    return { &found, Outcome::Done };
}

void FakeBrowser::stop()
{
    m_log << QStringLiteral("stop");
    if (m_loaded)
        return;
    ++m_generation; // the held load never completes now
    // The stopped page counts as loaded although the document is still the previous one, or none
    // if nothing was shown before.
    m_loaded = true;
    notifyChanged();
}

Browser::Outcome FakeBrowser::act(Collection collection, int index, Action action)
{
    const auto [target, outcome] = element(collection, index);
    if (!target)
        return outcome;
    const FakeDocument &document = *m_document;
    if (action == Action::Submit) {
        const QString url = document.resolve(target->attributes.value(QStringLiteral("action")));
        m_log << QStringLiteral("submit ") + url;
        // A FORM element carries its own form index; a target outside a form falls back to form 0.
        // An empty action resolves to the page's own address.
        load({ url, document.formFields(target->form == -1 ? 0 : target->form), true });
        return Outcome::Done;
    }

    m_log << QStringLiteral("click %1 %2").arg(target->tag, target->innerText).trimmed();
    const QString onclick = target->attributes.value(QStringLiteral("onclick"));
    const QString href = target->attributes.value(QStringLiteral("href"));
    const QString type = target->attributes.value(QStringLiteral("type")).toLower();
    // The first match decides: an address the site knows for the onclick, then a real link, then a
    // submitting button of a form. A click that matches none is still logged and reported as done.
    if (const QString url = m_site.onclickTarget(onclick); !url.isEmpty()) {
        load({ url, {}, false });
    } else if ((target->tag == QLatin1String("A") || target->tag == QLatin1String("AREA"))
        && !href.isEmpty() && !href.startsWith(QLatin1String("javascript:"))) {
        load({ document.resolve(href), {}, false });
    } else if (target->form >= 0
        && (target->tag == QLatin1String("BUTTON") || type == QLatin1String("submit")
            || type == QLatin1String("image"))) {
        const int formElement = document.collection(Collection::Forms)[size_t(target->form)];
        const QString formAction
            = document.elements()[size_t(formElement)].attributes.value(QStringLiteral("action"));
        load({ document.resolve(formAction), document.formFields(target->form), true });
    }
    return Outcome::Done;
}

Browser::Outcome FakeBrowser::setValue(Collection collection, int index, const QString &value)
{
    const auto [target, outcome] = element(collection, index);
    if (!target)
        return outcome;
    // Changes the live value, not the "value" attribute, and formFields() sends it with the next
    // submit.
    target->value = value;
    m_log << QStringLiteral("value %1=%2")
                 .arg(target->attributes.value(QStringLiteral("name")), value);
    return Outcome::Done;
}

Browser::Outcome FakeBrowser::selectIndex(Collection collection, int index, int optionIndex)
{
    const auto [target, outcome] = element(collection, index);
    if (!target)
        return outcome;
    // Stored as given, without comparing it with the number of options.
    target->selectedIndex = optionIndex;
    m_log << QStringLiteral("select %1=%2")
                 .arg(target->attributes.value(QStringLiteral("name")))
                 .arg(optionIndex);
    return Outcome::Done;
}

// Only records the script; the result tells whether there is a document to run it in.
bool FakeBrowser::execScript(const QString &script)
{
    m_log << QStringLiteral("script ") + script;
    return m_document != nullptr;
}

// The first input with the name wins; an empty result can mean no document, no such field or an
// empty value.
QString FakeBrowser::fieldValue(const QString &name) const
{
    if (!m_document)
        return {};
    for (int i : m_document->collection(Collection::Inputs)) {
        const auto &input = m_document->elements()[size_t(i)];
        if (input.attributes.value(QStringLiteral("name")) == name)
            return input.value;
    }
    return {};
}

int FakeBrowser::selectedIndex(const QString &name) const
{
    if (!m_document)
        return -1;
    for (int i : m_document->collection(Collection::Selects)) {
        const auto &select = m_document->elements()[size_t(i)];
        if (select.attributes.value(QStringLiteral("name")) == name)
            return select.selectedIndex;
    }
    return -1;
}

} // namespace quor::test

namespace quor::test {

std::optional<QString> FakeBrowser::pageSource()
{
    if (!m_document || m_sourceFails)
        return std::nullopt;
    return m_html;
}

} // namespace quor::test

/*
 * Finds an element in a browser page and clicks, fills, selects or submits it. Each public method
 * describes its search as a collection, the properties to read and a test on them; run enumerates
 * once, walks the elements in document order and acts on the one whose count matches the wanted
 * index. Clicks go through click, which adds the copy and pause chosen by follow. The index passed
 * to the browser refers to its last enumeration of that collection, so the search and the action
 * belong together. Failures are either swallowed, which lets the search continue, or handed to
 * failed.
 */
#include "browser/ElementActions.h"

#include "browser/PageDriver.h"
#include "browser/PageError.h"

#include <algorithm>

namespace quor {

namespace {

// A missing attribute reads as empty text, so an empty wanted text would match an element that
// lacks one of them.
bool anyEquals(const std::vector<QString> &values, const QString &wanted)
{
    return std::find(values.begin(), values.end(), wanted) != values.end();
}

} // namespace

ElementActions::ElementActions(PageDriver &page)
    : m_page(page)
{ }

void ElementActions::run(
    const Search &search, const std::function<Outcome(int, const Values &)> &act)
{
    // Pending events run first, so that the enumeration sees the page as they leave it.
    m_page.pumpEvents();
    // Every property in one call: the values of element i all belong to the element
    // that an action on index i reaches, whatever the page's scripts do meanwhile.
    const std::optional<std::vector<QStringList>> columns
        = search.browser.enumerate(search.collection, search.properties);
    // Without columns there is nothing to search: a swallowing action ends silently here, the
    // others report a glitch.
    if (!columns) {
        failed(search, Outcome::Glitch);
        return;
    }
    // The shortest column sets the limit, so at(i) stays in range for each property; no columns at
    // all means no elements.
    qsizetype length = columns->empty() ? 0 : columns->front().size();
    for (const QStringList &column : *columns)
        length = std::min(length, column.size());

    int count = 0;
    quint8 byteCount = 0;
    Values values(columns->size());
    for (qsizetype i = 0; i < length; ++i) {
        for (size_t p = 0; p < columns->size(); ++p)
            values[p] = (*columns)[p].at(i);
        if (!search.passes(values))
            continue;
        // The byte count goes from 255 back to 0, so under Byte an index of 256 or more is not
        // reached and nothing is clicked.
        const int number = search.counting == Counting::Byte ? int(byteCount) : count;
        // Example with index 1 and passing elements 2, 5 and 9: element 2 is number 0, element 5
        // is number 1. If acting on 5 fails and is swallowed, the count stays at 1 and element 9
        // is tried.
        if (number == search.index) {
            const Outcome outcome = act(int(i), values);
            if (outcome == Outcome::Done)
                return;
            if (search.errors == Errors::PassedOn) {
                failed(search, outcome);
                return;
            }
            // Swallowed: the search goes on, and the element that failed is not
            // counted, so the next one that passes takes its place.
            continue;
        }
        ++count;
        ++byteCount; // wraps at 256
    }
}

void ElementActions::failed(const Search &search, Outcome outcome)
{
    if (search.errors == Errors::Swallowed)
        return;
    const QString text = QStringLiteral("Ошибка браузера: %1").arg(search.name);
    // A glitch of the browser is no reason to end an unattended run: it restarts as
    // after an error page. Anything else is an error of the program and ends the run.
    if (outcome == Outcome::Glitch) {
        m_page.BrowserGlitch(text);
        return;
    }
    throw PageError(text);
}

void ElementActions::click(const Search &search, After after)
{
    // What follows is taken inside the action and only after Done. When no element matches, there
    // is neither a copy nor a pause.
    run(search, [&](int i, const Values &) {
        const Outcome outcome = search.browser.act(search.collection, i, Browser::Action::Click);
        if (outcome == Outcome::Done)
            follow(after);
        return outcome;
    });
}

void ElementActions::follow(After after)
{
    // The order matters: a delay before the copy gives the page time to change before it is read,
    // while a delay after it only spaces out the next action.
    switch (after) {
    case After::CopyAndPause:
        m_page.GetHTMLCode();
        m_page.PagePause();
        break;
    case After::CopyAndDelay1:
        m_page.GetHTMLCode();
        m_page.Delay(1);
        break;
    case After::Delay1ThenCopy:
        m_page.Delay(1);
        m_page.GetHTMLCode();
        break;
    case After::Copy5AndDelay1:
        m_page.GetHTMLCode5();
        m_page.Delay(1);
        break;
    case After::Nothing:
        break;
    }
}

void ElementActions::ClickOnLink(const QString &bodylink)
{
    // The test captures bodylink by reference, which is sound because the search ends before this
    // method returns. The other methods rely on the same.
    click({ m_page.mainBrowser(), Collection::Links, { Property::InnerText, Property::ClassName },
              [&](const Values &v) { return v[0] == bodylink || v[1] == bodylink; }, 0,
              Counting::Int, Errors::PassedOn, QStringLiteral("ClickOnLink(%1)").arg(bodylink) },
        After::CopyAndPause);
}

void ElementActions::ClickOnLinkHREF(const QString &bodylink)
{
    // The string form is the full resolved address, so the text may match anywhere in it, and the
    // first such link in document order is clicked.
    click({ m_page.mainBrowser(), Collection::Links, { Property::ToString },
              [&](const Values &v) { return v[0].contains(bodylink); } },
        After::CopyAndPause);
}

void ElementActions::ClickOnLinkHREFIndexWithOutWait(const QString &bodylink, int NIndex)
{
    // The search covers all elements, not just links, so NIndex counts each one whose string form
    // matches.
    click({ m_page.mainBrowser(), Collection::All, { Property::ToString },
              [&](const Values &v) { return v[0].contains(bodylink); }, NIndex, Counting::Byte },
        After::Delay1ThenCopy);
}

void ElementActions::ClickOnLinkHREFWithGoToURL(const QString &bodylink)
{
    run({ m_page.mainBrowser(), Collection::Links, { Property::ToString },
            [&](const Values &v) { return v[0].contains(bodylink); } },
        [this](int, const Values &v) {
            // Only the sign itself goes: an address ending in "/arbat/#" is opened as "/arbat/".
            QString address = v[0];
            address.remove(QLatin1Char('#'));
            m_page.GoToUrl(address);
            // Done is returned whatever came of the navigation, so a second matching link is not
            // tried.
            return Outcome::Done;
        });
}

void ElementActions::ClickOnLinkID(const QString &Sonclick)
{
    click({ m_page.mainBrowser(), Collection::All, { Property::Id },
              [&](const Values &v) { return v[0].contains(Sonclick); } },
        After::CopyAndPause);
}

void ElementActions::ClickOnLinkIDWithOutDelay(const QString &Sonclick)
{
    // No copy is taken, so a caller that wants to test the resulting page text has to take one
    // first.
    click({ m_page.mainBrowser(), Collection::All, { Property::Id },
              [&](const Values &v) { return v[0].contains(Sonclick); } },
        After::Nothing);
}

void ElementActions::ClickOnDiv(const QString &Sonclick)
{
    click({ m_page.mainBrowser(), Collection::All, { Property::OnClick },
              [&](const Values &v) { return v[0].contains(Sonclick); } },
        After::CopyAndPause);
}

void ElementActions::ClickOnDivWithOutWait(const QString &Sonclick)
{
    click({ m_page.mainBrowser(), Collection::All, { Property::OnClick },
              [&](const Values &v) { return v[0].contains(Sonclick); } },
        After::CopyAndDelay1);
}

void ElementActions::ClickOnDivIndex(const QString &Sonclick, int NIndex)
{
    click({ m_page.mainBrowser(), Collection::All, { Property::OnClick },
              [&](const Values &v) { return v[0].contains(Sonclick); }, NIndex, Counting::Byte },
        After::CopyAndPause);
}

void ElementActions::ClickOnDiv5(const QString &Sonclick)
{
    // The second browser goes with GetHTMLCode5, which follow calls for this choice in place of
    // GetHTMLCode.
    click({ m_page.secondBrowser(), Collection::All, { Property::OnClick },
              [&](const Values &v) { return v[0].contains(Sonclick); } },
        After::Copy5AndDelay1);
}

void ElementActions::ClickOnDataItem(const QString &Sonclick)
{
    // Equality matters for item numbers: with contains, a search for "44" would also hit "447".
    click({ m_page.mainBrowser(), Collection::All, { Property::DataItem },
              [&](const Values &v) { return v[0] == Sonclick; } },
        After::CopyAndPause);
}

void ElementActions::ClickOnDataId(const QString &Sonclick)
{
    click({ m_page.mainBrowser(), Collection::All, { Property::DataId },
              [&](const Values &v) { return v[0] == Sonclick; } },
        After::CopyAndPause);
}

void ElementActions::ClickOnRel(const QString &Sonclick, int Sindex)
{
    // Sindex is compared with the plain int count, unlike the index of ClickOnDivIndex.
    click({ m_page.mainBrowser(), Collection::All, { Property::Rel },
              [&](const Values &v) { return v[0].contains(Sonclick); }, Sindex },
        After::CopyAndPause);
}

void ElementActions::ClickDivClassC(const QString &CName, int IndexS)
{
    // The whole class attribute has to be "c"; an element with the classes "c d" does not pass.
    click({ m_page.mainBrowser(), Collection::All, { Property::ClassName, Property::InnerText },
              [&](const Values &v) { return v[0] == QLatin1String("c") && v[1].contains(CName); },
              IndexS },
        After::CopyAndPause);
}

void ElementActions::ClickElemenForm(const QString &CName, int IndexS)
{
    // An element that matches in several of these properties still counts once towards IndexS.
    click({ m_page.mainBrowser(), Collection::All,
              { Property::Name, Property::Title, Property::Id, Property::Type, Property::Href,
                  Property::Alt },
              [&](const Values &v) { return anyEquals(v, CName); }, IndexS },
        After::Nothing);
}

void ElementActions::WriteInField(const QString &NameField, const QString &TextField)
{
    Browser &browser = m_page.mainBrowser();
    // If setting the value fails, the next input of the same name is tried; no copy follows a
    // success.
    run({ browser, Collection::Inputs, { Property::Name },
            [&](const Values &v) { return v[0] == NameField; } },
        [&](int i, const Values &) { return browser.setValue(Collection::Inputs, i, TextField); });
}

void ElementActions::WriteInField5(const QString &NameField, const QString &TextField)
{
    Browser &browser = m_page.secondBrowser();
    run({ browser, Collection::Inputs, { Property::Name },
            [&](const Values &v) { return v[0] == NameField; } },
        [&](int i, const Values &) { return browser.setValue(Collection::Inputs, i, TextField); });
}

void ElementActions::SelectOptionIndex(const QString &NameSelect, int Index)
{
    Browser &browser = m_page.mainBrowser();
    run({ browser, Collection::Selects, { Property::Name, Property::Length },
            [&](const Values &v) { return v[0] == NameSelect; } },
        [&](int i, const Values &v) {
            // Options count from 0: a list of 3 has last index 2, so Index 7 selects 2. A length
            // of 0, or one that is not a number, gives -1.
            const int last = v[1].toInt() - 1;
            return browser.selectIndex(Collection::Selects, i, std::min(Index, last));
        });
}

void ElementActions::SubmitForm(const QString &Action)
{
    Browser &browser = m_page.mainBrowser();
    // The action is compared as written in the page, not resolved, so callers pass the exact text,
    // such as "/bank/buy-ore/".
    run({ browser, Collection::Forms, { Property::Action },
            [&](const Values &v) { return v[0] == Action; }, 0, Counting::Int, Errors::PassedOn,
            QStringLiteral("SubmitForm(%1)").arg(Action) },
        [&](int i, const Values &) {
            // Neither a copy nor a pause follows the submission; callers add their own Delay and
            // GetHTMLCode.
            return browser.act(Collection::Forms, i, Browser::Action::Submit);
        });
}

} // namespace quor

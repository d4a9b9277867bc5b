#pragma once

#include "browser/Browser.h"

#include <QString>

#include <functional>
#include <vector>

namespace quor {

class PageDriver;

// The element actions: find one element of the current page by an attribute or by its
// text, then click it, fill it, choose an option or submit a form, and take what
// follows (a copy, a pause). None reports whether it found its element; a caller tests
// the page text afterwards. Contains and equals are case-sensitive.
//
// Errors of the browser are swallowed per element (the search goes on with the next
// element), except in ClickOnLink and SubmitForm: there a glitch of the browser (the
// element left the page, the renderer died, a call timed out, no document) takes the
// error-page road (the run stops and Timer1 restarts it), and any other failure throws
// PageError, which ends the run.
class ElementActions {
public:
    explicit ElementActions(PageDriver &page);

    // Links whose inner text equals bodylink, or else whose class name equals it.
    void ClickOnLink(const QString &bodylink);
    // Links whose address contains bodylink.
    void ClickOnLinkHREF(const QString &bodylink);
    // All elements whose string form contains bodylink; the NIndex-th (8-bit count);
    // Delay(1) then a copy.
    void ClickOnLinkHREFIndexWithOutWait(const QString &bodylink, int NIndex);
    // No click: GoToUrl with the link's address, every "#" removed.
    void ClickOnLinkHREFWithGoToURL(const QString &bodylink);
    // All elements whose "id" contains Sonclick.
    void ClickOnLinkID(const QString &Sonclick);
    void ClickOnLinkIDWithOutDelay(const QString &Sonclick);
    // All elements whose "onclick" contains Sonclick.
    void ClickOnDiv(const QString &Sonclick);
    void ClickOnDivWithOutWait(const QString &Sonclick);
    void ClickOnDivIndex(const QString &Sonclick, int NIndex); // 8-bit count
    void ClickOnDiv5(const QString &Sonclick); // second browser
    // All elements whose "data-item" ("data-id") equals Sonclick.
    void ClickOnDataItem(const QString &Sonclick);
    void ClickOnDataId(const QString &Sonclick);
    // All elements whose "rel" contains Sonclick; the Sindex-th.
    void ClickOnRel(const QString &Sonclick, int Sindex);
    // Elements of class name exactly "c" whose inner text contains CName; the IndexS-th.
    void ClickDivClassC(const QString &CName, int IndexS);
    // Elements with "name", "title", "id", "type", "href" or "alt" equal to CName; the
    // IndexS-th; nothing follows the click.
    void ClickElemenForm(const QString &CName, int IndexS);
    // The input field named NameField gets TextField as its value.
    void WriteInField(const QString &NameField, const QString &TextField);
    void WriteInField5(const QString &NameField, const QString &TextField);
    // The selection list named NameSelect selects Index, at most its last option.
    void SelectOptionIndex(const QString &NameSelect, int Index);
    // The form whose action equals Action is submitted.
    void SubmitForm(const QString &Action);

private:
    using Property = Browser::Property;
    using Collection = Browser::Collection;
    using Outcome = Browser::Outcome;
    using Values = std::vector<QString>; // the searched properties of one element

    enum class Counting { Int, Byte };
    enum class Errors { Swallowed, PassedOn };
    enum class After { CopyAndPause, CopyAndDelay1, Delay1ThenCopy, Copy5AndDelay1, Nothing };

    struct Search {
        Browser &browser;
        Collection collection;
        std::vector<Property> properties;
        std::function<bool(const Values &)> passes;
        int index = 0;
        Counting counting = Counting::Int;
        Errors errors = Errors::Swallowed;
        QString name = {}; // the action, for the error text
    };

    // Acts on the element of the search: act(i, values) tells what became of the action
    // on element i.
    void run(const Search &search, const std::function<Outcome(int, const Values &)> &act);
    // A failure that is not swallowed: the error-page road or PageError.
    void failed(const Search &search, Outcome outcome);
    // Clicks the element of the search, then takes what follows.
    void click(const Search &search, After after);
    void follow(After after);

    PageDriver &m_page;
};

} // namespace quor

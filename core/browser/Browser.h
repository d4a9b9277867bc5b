#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace quor {

// One web browser as the bot sees it: document-object-model primitives, no game
// knowledge. The page driver (which element to pick, when a page counts as loaded,
// what a copy reacts to) is built on top of this and knows nothing of the engine.
//
// Every call is made on the one thread of the program. Calls that wait for the engine
// (enumerate, act, copy) may run the event loop inside; they never block the bot
// forever: an engine that does not answer makes the call fail.
class Browser {
public:
    // Element collections of the current top-level document, in document order.
    enum class Collection { All, Links, Forms, Inputs, Selects };

    // What one enumeration reads from each element of a collection. A missing
    // attribute reads as empty text.
    enum class Property {
        OnClick, // the "onclick" attribute as text
        Id,
        Rel,
        DataItem, // "data-item"
        DataId, // "data-id"
        ClassName,
        InnerText,
        ToString, // the element's string form: a link's full (resolved) address
        Name,
        Title,
        Type,
        Href, // the "href" attribute as written
        Alt,
        Action, // a form's "action" attribute as written (not resolved)
        Length, // a selection list's number of options, in decimal
    };

    enum class Action { Click, Submit };

    // What became of an action on an element.
    enum class Outcome {
        Done,
        // A glitch of the browser, not of the game or of the caller: the element left the
        // page between the enumeration and the action, the renderer died, a call timed
        // out, there is no document. A run restarts rather than ends on it.
        Glitch,
        // The action cannot be done as asked: no element at that index of the
        // enumeration, or an element of another kind (an error of the caller).
        Refused,
    };

    virtual ~Browser() = default;

    // Starts a navigation and returns at once.
    virtual void navigate(const QString &url) = 0;

    // The page of the navigation in progress (or of the last one) has completed:
    // its top-level document is there and fully loaded. False from the moment a
    // navigation starts, by any means (navigate, a click, a form, a page script),
    // until its top-level document completes. Frames never end a load.
    virtual bool isLoaded() const = 0;

    // Ends the load in progress, if any (a page that never completes): the page counts
    // as loaded with whatever document it has then, and the next navigation or click
    // starts afresh instead of queueing behind the held one.
    virtual void stop() = 0;

    // The browser has a top-level document at all.
    virtual bool hasDocument() const = 0;

    // The page text: the markup of the root element, serialized in the engine-neutral
    // form the game markers are written in (upper-case tag names, unquoted plain
    // attribute values, ...). Empty optional when there is no document or the copy
    // failed.
    virtual std::optional<QString> pageText() = 0;

    // The page's source as the server sent it, decoded to text (used for the maker's
    // page). Empty optional when there is none.
    virtual std::optional<QString> pageSource() = 0;

    // The current address.
    virtual QString location() const = 0;

    // Several properties of every element of a collection, in document order, read in
    // one go from one set of elements: one column per property, all of one length, so
    // a page script cannot add or remove elements between two of them. Empty optional
    // when there is no document or the engine failed.
    virtual std::optional<std::vector<QStringList>> enumerate(
        Collection collection, const std::vector<Property> &properties)
        = 0;
    // One property (the same, one column).
    std::optional<QStringList> enumerate(Collection collection, Property property);

    // Acts on the index-th element of the collection's last enumeration (that element,
    // never another one that took its place). The page driver decides whether a failure
    // is swallowed or passed on.
    virtual Outcome act(Collection collection, int index, Action action) = 0;
    virtual Outcome setValue(Collection collection, int index, const QString &value) = 0;
    virtual Outcome selectIndex(Collection collection, int index, int optionIndex) = 0;

    // Runs a script in the page's own script world (the game's functions are there).
    virtual bool execScript(const QString &script) = 0;

    // History steps; nothing happens (and nothing fails) when there is no page.
    virtual void back() = 0;
    virtual void forward() = 0;

    // Called whenever the load state may have changed (a navigation started, a document
    // completed, the renderer died), so that a wait sleeping in the event loop wakes up
    // and looks again. One listener; setting another replaces it.
    void setChangeListener(std::function<void()> listener) { m_listener = std::move(listener); }

protected:
    void notifyChanged() const
    {
        if (m_listener)
            m_listener();
    }

private:
    std::function<void()> m_listener;
};

inline std::optional<QStringList> Browser::enumerate(Collection collection, Property property)
{
    std::optional<std::vector<QStringList>> columns
        = enumerate(collection, std::vector<Property> { property });
    if (!columns || columns->empty())
        return std::nullopt;
    return std::move(columns->front());
}

} // namespace quor

#pragma once

#include "browser/Browser.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace quor::test {

// A page of the fake site as a document: the fixture markup parsed by gumbo (a real
// HTML5 parser), its elements kept in document order with what the element queries
// need. Form fields keep the values the bot wrote into them.
class FakeDocument {
public:
    struct Element {
        QString tag; // upper case, as the original engine wrote tag names
        QHash<QString, QString> attributes; // names in lower case, values decoded
        QString innerText; // text of the element and its descendants, spaces collapsed
        int form = -1; // index (in the forms collection) of the form around it
        int optionCount = 0; // a selection list's options
        QString value; // an input's value
        int selectedIndex = 0; // a selection list's chosen option
    };

    FakeDocument() = default;
    FakeDocument(const QString &html, const QString &url);

    const QString &url() const { return m_url; }
    // Indexes (into elements()) of a collection's members, in document order.
    const std::vector<int> &collection(Browser::Collection collection) const;
    std::vector<Element> &elements() { return m_elements; }
    const std::vector<Element> &elements() const { return m_elements; }

    QString property(const Element &element, Browser::Property property) const;
    // An address of the page resolved against the page's own address.
    QString resolve(const QString &address) const;
    // The named fields of a form (index in the forms collection) as they are now.
    QHash<QString, QString> formFields(int form) const;

private:
    QString m_url;
    std::vector<Element> m_elements;
    std::vector<int> m_all, m_links, m_forms, m_inputs, m_selects;
};

} // namespace quor::test

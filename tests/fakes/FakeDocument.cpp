/*
 * Turns HTML into a flat list of elements that the fake browser can query. Gumbo parses the text,
 * Builder walks its tree once and copies tags, attributes, text and form membership, and the parse
 * tree is then freed. The collections hold indexes into that one list, so a value written to an
 * element is seen by property queries and form submits alike where they read it. The list must not
 * be reordered or shortened after construction, or those indexes would point at the wrong
 * elements.
 */
#include "FakeDocument.h"

#include <QUrl>

#include <gumbo.h>

namespace quor::test {

namespace {

QString tagName(const GumboElement &element)
{
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return QString::fromUtf8(gumbo_normalized_tagname(element.tag)).toUpper();
    // Gumbo has no name for an unknown tag, so it is cut out of the source text, without brackets
    // and attributes. The piece points into the parsed buffer.
    GumboStringPiece original = element.original_tag;
    gumbo_tag_from_original_text(&original);
    return QString::fromUtf8(original.data, qsizetype(original.length)).toUpper();
}

// Walks depth first and adds a parent before its children, which gives document order. Both
// vectors belong to the document being built.
struct Builder {
    std::vector<FakeDocument::Element> &elements;
    std::vector<int> &forms;
    int currentForm = -1;

    // Adds the element and its descendants; returns the text they hold.
    QString visit(const GumboNode *node)
    {
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE
            || node->type == GUMBO_NODE_CDATA)
            return QString::fromUtf8(node->v.text.text);
        // Comments and other node kinds add neither an element nor text.
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
            return {};

        const GumboElement &source = node->v.element;
        // The element is addressed by index until its children are done, because adding them can
        // reallocate the vector and invalidate a reference.
        const int index = int(elements.size());
        elements.emplace_back();
        elements[size_t(index)].tag = tagName(source);
        for (unsigned i = 0; i < source.attributes.length; ++i) {
            const auto *attribute = static_cast<const GumboAttribute *>(source.attributes.data[i]);
            elements[size_t(index)].attributes.insert(
                QString::fromUtf8(attribute->name), QString::fromUtf8(attribute->value));
        }
        const QString tag = elements[size_t(index)].tag;
        // Remembered so that elements after the form's end do not count as its fields.
        const int outerForm = currentForm;
        if (tag == QLatin1String("FORM")) {
            currentForm = int(forms.size());
            forms.push_back(index);
        }
        // Set after the FORM case, so a form belongs to itself: in a page with one form, the form
        // and its inputs all have 0, and elements outside have -1.
        elements[size_t(index)].form = currentForm;
        elements[size_t(index)].value
            = elements[size_t(index)].attributes.value(QStringLiteral("value"));

        // Children return their text with its spacing intact and each level collapses only its own
        // copy; collapsing earlier would join words, as "a <B>b</B>" must read "a b".
        QString text;
        for (unsigned i = 0; i < source.children.length; ++i)
            text += visit(static_cast<const GumboNode *>(source.children.data[i]));
        // Clearing the text here keeps code and styles out of the ancestors' text as well.
        if (tag == QLatin1String("SCRIPT") || tag == QLatin1String("STYLE"))
            text.clear();
        // The line break separates the words on either side, and simplified() later turns it into
        // one space: "Друг<BR>Жизни" reads "Друг Жизни".
        if (tag == QLatin1String("BR"))
            text = QStringLiteral("\n");

        FakeDocument::Element &element = elements[size_t(index)];
        element.innerText = text.simplified();
        if (tag == QLatin1String("SELECT")) {
            // At this point everything after the list in the vector is its descendant, since later
            // siblings are not visited yet; options inside groups are counted too.
            for (size_t i = size_t(index) + 1; i < elements.size(); ++i)
                element.optionCount += elements[i].tag == QLatin1String("OPTION") ? 1 : 0;
        }
        if (tag == QLatin1String("FORM"))
            currentForm = outerForm;
        return text;
    }
};

} // namespace

FakeDocument::FakeDocument(const QString &html, const QString &url)
    : m_url(url)
{
    // Must outlive the parse tree, which refers to this buffer for the original tag text.
    const QByteArray utf8 = html.toUtf8();
    GumboOutput *output
        = gumbo_parse_with_options(&kGumboDefaultOptions, utf8.constData(), size_t(utf8.size()));
    Builder builder { m_elements, m_forms };
    builder.visit(output->root);
    gumbo_destroy_output(&kGumboDefaultOptions, output);

    // Builder has already filled the forms; the other collections are made here in the same order.
    // Anchors without an href are not links.
    for (int i = 0; i < int(m_elements.size()); ++i) {
        const Element &element = m_elements[size_t(i)];
        m_all.push_back(i);
        if ((element.tag == QLatin1String("A") || element.tag == QLatin1String("AREA"))
            && element.attributes.contains(QStringLiteral("href")))
            m_links.push_back(i);
        if (element.tag == QLatin1String("INPUT"))
            m_inputs.push_back(i);
        if (element.tag == QLatin1String("SELECT"))
            m_selects.push_back(i);
    }
}

const std::vector<int> &FakeDocument::collection(Browser::Collection collection) const
{
    switch (collection) {
    case Browser::Collection::All:
        return m_all;
    case Browser::Collection::Links:
        return m_links;
    case Browser::Collection::Forms:
        return m_forms;
    case Browser::Collection::Inputs:
        return m_inputs;
    case Browser::Collection::Selects:
        return m_selects;
    }
    return m_all;
}

// A missing attribute gives an empty string, the same as an empty one.
QString FakeDocument::property(const Element &element, Browser::Property property) const
{
    using P = Browser::Property;
    auto attribute = [&element](const char *name) {
        return element.attributes.value(QString::fromLatin1(name));
    };
    switch (property) {
    case P::OnClick:
        return attribute("onclick");
    case P::Id:
        return attribute("id");
    case P::Rel:
        return attribute("rel");
    case P::DataItem:
        return attribute("data-item");
    case P::DataId:
        return attribute("data-id");
    case P::ClassName:
        return attribute("class");
    case P::InnerText:
        return element.innerText;
    // An href of "/trainer/" comes back complete with the page's scheme and host, while Href
    // returns it as written.
    case P::ToString:
        if (element.tag == QLatin1String("A") || element.tag == QLatin1String("AREA"))
            return resolve(attribute("href"));
        return QStringLiteral("[object]");
    case P::Name:
        return attribute("name");
    case P::Title:
        return attribute("title");
    case P::Type:
        return attribute("type");
    case P::Href:
        return attribute("href");
    case P::Alt:
        return attribute("alt");
    case P::Action:
        return attribute("action");
    case P::Length:
        // Stays 0 for elements other than selection lists.
        return QString::number(element.optionCount);
    }
    return {};
}

QString FakeDocument::resolve(const QString &address) const
{
    return QUrl(m_url).resolved(QUrl(address)).toString();
}

// Reads the inputs' current values and skips unnamed ones. When a name repeats within the form,
// the last input wins, unlike FakeBrowser::fieldValue(), which takes the first on the page.
QHash<QString, QString> FakeDocument::formFields(int form) const
{
    QHash<QString, QString> fields;
    for (int i : m_inputs) {
        const Element &input = m_elements[size_t(i)];
        const QString name = input.attributes.value(QStringLiteral("name"));
        if (input.form == form && !name.isEmpty())
            fields.insert(name, input.value);
    }
    return fields;
}

} // namespace quor::test

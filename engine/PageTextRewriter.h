#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace quor {

// Turns the engine's own serialization of a document (`outerHTML` of its root) into the
// page text, the markup as the original engine wrote it: upper-case tags; known
// attributes unquoted when plain, expandos always quoted, single quotes around a value
// that holds a double quote; style from its parsed form with upper-case property names;
// no text of whitespace alone and each run of whitespace one space (except in PRE,
// TEXTAREA, LISTING and raw text); void elements without end tags.
//
// Two facts come from the document, asked for once and kept: the properties an element
// of a kind reflects (which attributes the original engine knew) and the parsed form of
// a style value. A rewrite that meets a kind or a style it has not learned yet answers
// nothing and names what it needs; the caller asks the page and rewrites again.
class PageTextRewriter {
public:
    // The namespace of an element, as the page reports it ('0'..'3' in `kinds`).
    enum Namespace : char { Html = '0', Svg = '1', MathMl = '2', Other = '3' };

    struct Kind {
        char ns = Html;
        QString tag; // as outerHTML writes it (the local name)
    };
    struct Style {
        char ns = Html;
        bool quirks = false;
        QString value; // the attribute's value
    };
    struct Missing {
        std::vector<Kind> kinds;
        std::vector<Style> styles;
        bool empty() const { return kinds.empty() && styles.empty(); }
    };

    PageTextRewriter();
    ~PageTextRewriter();
    PageTextRewriter(const PageTextRewriter &) = delete;
    PageTextRewriter &operator=(const PageTextRewriter &) = delete;

    // `kinds`: the namespace of every element, one character each in the order of their
    // start tags in `outerHtml` (template contents included), or empty when every element
    // is an HTML one. `quirks`: the document is in quirks mode (its styles parse so).
    // The text shares a buffer the rewriter keeps; once no copy of it is held any more,
    // a later rewrite writes into that buffer again.
    std::optional<QString> rewrite(
        QStringView outerHtml, QStringView kinds, bool quirks, Missing *missing);

    // `propertyNames`: the lower-cased names of every property on the prototype chain of
    // an element of that kind.
    void learnKind(const Kind &kind, const QStringList &propertyNames);
    // `cssText`: the value's parsed form (the element's style.cssText), or the value itself
    // where elements of that namespace have no parsed style.
    void learnStyle(const Style &style, const QString &cssText);

    // "display: none; color: red;" -> "DISPLAY: none; COLOR: red", as the original did.
    static QString styleText(const QString &cssText);

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace quor

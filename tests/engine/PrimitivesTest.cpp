// The element primitives the page driver builds on: one property over a collection, and
// actions on the i-th element.
#include "EngineTestEnv.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace quor::test {
namespace {

using Collection = Browser::Collection;
using Property = Browser::Property;
using Outcome = Browser::Outcome;

// The `~` in the raw string delimiter matters: `go('Поиск...')"` contains `)"`, which would end a
// plain raw string early. The first link sets class, title and rel while the second leaves them
// out, so set and missing values can be compared in one read.
const char *const kPage = R"~(<!DOCTYPE html><html><head><title>p</title>
<script>window.pageFunction = function (text) { document.title = text; };</script></head>
<body><a id=l1 class=pers href="/p/one?a=1&amp;b=2" title="Первая" rel=next>pers</a>
<div id=d1 onclick="go('Поиск...')" data-item="7" data-id="x9" class="c">Текст <b>жирный</b></div>
<form name=f action="/posted?x=1" method=post><input name=nick type=text value="v">
<input type=image name=doit alt="Go" src="/i.png"><select name=type><option>a</option>
<option>b</option><option>c</option></select></form><a href="#frag">frag</a><span>no href</span>
</body></html>)~";

class Primitives : public testing::Test {
protected:
    // The browser is shared between tests, so loading the page anew undoes what an earlier test
    // did to the document, such as a removed element or a changed title.
    void SetUp() override
    {
        server.page("/primitives", kPage);
        server.page("/posted", "<html><body><p>posted</p></body></html>");
        ASSERT_TRUE(load(browser, server.url("/primitives")));
    }

    // Each call also makes the set of elements that later actions count in, so tests call it
    // before acting even when they drop its result. A failed enumeration fails the test but reads
    // as an empty list.
    QStringList read(Collection collection, Property property)
    {
        const auto values = browser.enumerate(collection, property);
        EXPECT_TRUE(values);
        return values.value_or(QStringList {});
    }

    TestServer &server = EngineTestEnv::get().server;
    WebEngineBrowser &browser = *EngineTestEnv::get().second;
};

TEST_F(Primitives, PropertiesOfLinks)
{
    const QString page = server.url("/primitives");
    // Href is the attribute as written, with the entity `&amp;` decoded to `&`. ToString is the
    // resolved address: `#frag` becomes the page's own address plus `#frag`.
    EXPECT_EQ(read(Collection::Links, Property::Href), (QStringList { "/p/one?a=1&b=2", "#frag" }));
    EXPECT_EQ(read(Collection::Links, Property::ToString),
        (QStringList { server.url("/p/one?a=1&b=2"), page + "#frag" }));
    EXPECT_EQ(read(Collection::Links, Property::InnerText), (QStringList { "pers", "frag" }));
    // A link without the attribute still gives an entry, an empty string, so position i means the
    // same link in each list.
    EXPECT_EQ(read(Collection::Links, Property::ClassName), (QStringList { "pers", "" }));
    EXPECT_EQ(read(Collection::Links, Property::Title), (QStringList { "Первая", "" }));
    EXPECT_EQ(read(Collection::Links, Property::Rel), (QStringList { "next", "" }));
}

TEST_F(Primitives, PropertiesOfAllElements)
{
    const QStringList ids = read(Collection::All, Property::Id);
    const QStringList tags = read(Collection::All, Property::ToString);
    ASSERT_EQ(ids.size(), tags.size());
    EXPECT_TRUE(tags.first().contains("HTMLHtmlElement")); // document order, root first
    // With one entry per element, the position found among the ids serves for the other properties
    // too. indexOf gives -1 for a missing id, which must not reach at().
    const auto div = ids.indexOf("d1");
    ASSERT_GE(div, 0);
    EXPECT_EQ(read(Collection::All, Property::OnClick).at(div), "go('Поиск...')");
    EXPECT_EQ(read(Collection::All, Property::DataItem).at(div), "7");
    EXPECT_EQ(read(Collection::All, Property::DataId).at(div), "x9");
    EXPECT_EQ(read(Collection::All, Property::ClassName).at(div), "c");
    EXPECT_EQ(read(Collection::All, Property::InnerText).at(div), "Текст жирный");
    EXPECT_EQ(read(Collection::All, Property::OnClick).at(0), ""); // missing reads empty
}

TEST_F(Primitives, PropertiesOfFormsAndFields)
{
    EXPECT_EQ(read(Collection::Forms, Property::Action), (QStringList { "/posted?x=1" }));
    EXPECT_EQ(read(Collection::Forms, Property::Name), (QStringList { "f" }));
    // The select is not among the inputs although it is a field of the same form; it has a
    // collection of its own.
    EXPECT_EQ(read(Collection::Inputs, Property::Name), (QStringList { "nick", "doit" }));
    EXPECT_EQ(read(Collection::Inputs, Property::Type), (QStringList { "text", "image" }));
    EXPECT_EQ(read(Collection::Inputs, Property::Alt), (QStringList { "", "Go" }));
    EXPECT_EQ(read(Collection::Selects, Property::Name), (QStringList { "type" }));
    // For a select, Length is its number of options: a, b and c give "3".
    EXPECT_EQ(read(Collection::Selects, Property::Length), (QStringList { "3" }));
}

TEST_F(Primitives, FillChooseAndSubmit)
{
    // The names are not needed here: the call makes index 0 mean the first input. The same goes
    // for the reads before the select and the form.
    read(Collection::Inputs, Property::Name);
    // Quotes, `%1`, `&` and Cyrillic letters would each spoil the value if it were pasted
    // unescaped into a script, a format string or a form body.
    EXPECT_EQ(browser.setValue(Collection::Inputs, 0, "Ник \"1\" %1 & ещё"), Outcome::Done);
    read(Collection::Selects, Property::Name);
    // The index counts from zero, so 2 picks the third option, `c`.
    EXPECT_EQ(browser.selectIndex(Collection::Selects, 0, 2), Outcome::Done);
    read(Collection::Forms, Property::Action);
    ASSERT_EQ(browser.act(Collection::Forms, 0, Browser::Action::Submit), Outcome::Done);
    ASSERT_TRUE(waitUntil([&] { return browser.isLoaded(); }));
    ASSERT_FALSE(server.posts("/posted").empty());
    QStringList fields;
    // Splitting comes before decoding, since the `&` inside the value travels as `%26` and would
    // otherwise cut the field in two. Likewise `+` turns into a space first, while a real plus is
    // still `%2B`.
    for (const QByteArray &pair :
        QByteArray::fromStdString(server.posts("/posted").back()).split('&'))
        fields << QUrl::fromPercentEncoding(QByteArray(pair).replace('+', ' '));
    // The image button `doit` adds no field: the form is submitted as such, not by a click on that
    // button, which would add its coordinates.
    EXPECT_EQ(fields, (QStringList { "nick=Ник \"1\" %1 & ещё", "type=c" }));
}

// Wrong index or kind: refused (an error of the caller); an element that has left the
// page since the enumeration: a glitch of the browser.
TEST_F(Primitives, ActionsOnWrongOrGoneElementsFail)
{
    const QStringList ids = read(Collection::All, Property::Id);
    const auto div = ids.indexOf("d1");
    // Five past the end of the enumerated set, so there is no such element to act on.
    EXPECT_EQ(
        browser.act(Collection::All, ids.size() + 5, Browser::Action::Click), Outcome::Refused);
    EXPECT_EQ(browser.selectIndex(Collection::All, div, 1), Outcome::Refused); // not a list
    EXPECT_EQ(browser.act(Collection::All, div, Browser::Action::Submit), Outcome::Refused);
    // The index stays within the enumerated set but its element is no longer in the document,
    // which is why the answer changes from Refused to Glitch.
    ASSERT_TRUE(browser.execScript("document.getElementById('d1').remove()"));
    EXPECT_EQ(browser.act(Collection::All, div, Browser::Action::Click), Outcome::Glitch)
        << "the element enumerated at that index has gone";
    EXPECT_EQ(browser.setValue(Collection::All, div, "x"), Outcome::Glitch);
    EXPECT_TRUE(browser.isLoaded());
}

// Several properties come from one set of elements, and an action reaches the element
// of that set: a page script that adds elements in between changes neither.
TEST_F(Primitives, OneEnumerationReadsSeveralPropertiesOfTheSameElements)
{
    // The columns come back in the order the properties were asked for: texts first, then class
    // names.
    const auto columns
        = browser.enumerate(Collection::Links, { Property::InnerText, Property::ClassName });
    ASSERT_TRUE(columns);
    ASSERT_EQ(columns->size(), 2u);
    EXPECT_EQ(columns->at(0), (QStringList { "pers", "frag" }));
    EXPECT_EQ(columns->at(1), (QStringList { "pers", "" }));
    // The new link goes to the front, so `document.links[1]` is now `pers`, while index 0 of the
    // enumerated set must still mean `pers`. Both handlers return false to keep the click from
    // navigating away from the title being checked.
    ASSERT_TRUE(browser.execScript("var a = document.createElement('a'); a.href = '#new';"
                                   "a.textContent = 'new'; document.body.prepend(a);"
                                   "document.links[1].onclick = function () {"
                                   "document.title = 'clicked pers'; return false; };"
                                   "a.onclick = function () {"
                                   "document.title = 'clicked new'; return false; }"));
    EXPECT_EQ(browser.act(Collection::Links, 0, Browser::Action::Click), Outcome::Done);
    EXPECT_TRUE(browser.pageText()->contains("<TITLE>clicked pers</TITLE>"));
}

TEST_F(Primitives, ScriptsRunInThePagesWorldAndHelpersInTheirOwn)
{
    EXPECT_TRUE(browser.execScript("pageFunction('from the bot')"));
    EXPECT_TRUE(browser.pageText()->contains("<TITLE>from the bot</TITLE>"));
    // An exception and a syntax error both give false. The checks below rely on this, throwing
    // when a condition does not hold.
    EXPECT_FALSE(browser.execScript("throw new Error('broken')"));
    EXPECT_FALSE(browser.execScript("this is not a script"));
    // A `var` lands in the page's global scope, so the next, separate call still finds it.
    EXPECT_TRUE(browser.execScript("var botGlobal = 5"));
    EXPECT_TRUE(browser.execScript("if (botGlobal !== 5) throw 1"));
    EXPECT_TRUE(browser.execScript("if (window.__quor !== undefined) throw 1"))
        << "the page sees the helper";
}

TEST_F(Primitives, SourceOfTheMakersPage)
{
    server.page("/maker", "<html><body><a href=\"#oldversion33453\">new version</a></body></html>");
    ASSERT_TRUE(load(browser, server.url("/maker")));
    const auto source = browser.pageSource();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->contains("#oldversion33453"));
}

TEST(PrimitivesWithoutPage, NoDocumentNoFailureNoWait)
{
    auto &env = EngineTestEnv::get();
    WebEngineBrowser fresh(env.profile);
    EXPECT_FALSE(fresh.hasDocument());
    EXPECT_FALSE(fresh.isLoaded());
    // With no history to move in, both calls just have to return.
    fresh.back();
    fresh.forward();
    EXPECT_FALSE(fresh.pageSource());
}

} // namespace
} // namespace quor::test

// The page text as the program copies it (the engine's markup rewritten on the host)
// against the script serializer that walked the document before, character by
// character: on every practice page, on the serializer table's documents and on
// generated documents of what the game's pages are made of, before and after the
// changes a page's scripts make.
#include "EngineTestEnv.h"
#include "PageTextCases.h"
#include "PageTextRewriter.h"
#include "server/PracticeServer.h"

#include <QFile>
#include <QWebEngineScript>

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace quor::test {
namespace {

// The old way, run in the helper's world of the page: the whole text, or nothing.
std::optional<QString> scriptSerialization(WebEngineBrowser &browser)
{
    // The script is read from the test's resources on the first call and kept for all later ones.
    // A file that can't be opened leaves an empty string here for the rest of the run, and each
    // call then returns nullopt.
    static const QString source = [] {
        QFile file(QStringLiteral(":/quor/tests/ScriptSerializer.js"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    if (source.isEmpty())
        return std::nullopt;
    // Both flags live on the heap and the callback holds its own references, so an answer that
    // arrives after the wait below has ended still writes to valid memory.
    auto result = std::make_shared<std::optional<QString>>();
    auto done = std::make_shared<bool>(false);
    // The added newline ends a line comment that might close the source, and the semicolon ends
    // its last statement. The call comes last because runJavaScript hands the value of the final
    // expression to the callback.
    browser.page()->runJavaScript(source + QStringLiteral("\n;window.__quorScriptSerializer()"),
        QWebEngineScript::ApplicationWorld, [result, done](const QVariant &value) {
            // A script that throws gives no string: the result then stays empty, but done is set
            // all the same so that the wait ends at once.
            if (value.typeId() == QMetaType::QString)
                *result = value.toString();
            *done = true;
        });
    waitUntil([done] { return *done; });
    return *result;
}

// Where two texts part, with what stands around there in each.
std::string firstDifference(const QString &expected, const QString &actual)
{
    // Stops at the first unequal character, or at the shorter length when one text is the start of
    // the other. For "abc" and "abd" i is 2; for "ab" and "abc" it is 2 as well, and the two sizes
    // in the message tell the cases apart.
    qsizetype i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i])
        ++i;
    // Shows up to 60 characters before the difference and 80 from it on. With i = 100 the window
    // is 40 to 179; with i = 25 it starts at 0. mid() cuts the window at the end of a shorter
    // text.
    const qsizetype from = std::max<qsizetype>(0, i - 60);
    return "at " + std::to_string(i) + " of " + std::to_string(expected.size()) + "/"
        + std::to_string(actual.size()) + "\nscript: " + expected.mid(from, 140).toStdString()
        + "\ncopy:   " + actual.mid(from, 140).toStdString();
}

// Copies the browser's page both ways, the copy twice (the second may be the kept one).
void expectSameText(WebEngineBrowser &browser, const std::string &what)
{
    const auto expected = scriptSerialization(browser);
    // A fatal assertion in a helper leaves only the helper, so the calling test goes on with its
    // next page.
    ASSERT_TRUE(expected) << what;
    for (int copy = 0; copy < 2; ++copy) {
        const auto actual = browser.pageText();
        ASSERT_TRUE(actual) << what;
        // A difference is reported without leaving the loop, so the log shows whether the first
        // copy, the second or both were wrong.
        if (*actual != *expected)
            ADD_FAILURE() << what << " (copy " << copy << ")\n"
                          << firstDifference(*expected, *actual);
    }
}

// ---- The serializer table's documents --------------------------------------------------

TEST(PageCopyDifferential, TheSerializerTablesDocuments)
{
    auto &env = EngineTestEnv::get();
    int n = 0;
    for (const TextCase &c : pageTextCases()) {
        // Each case gets an address of its own, and its number is the case's index in the table,
        // counted from 0.
        const std::string path = "/differential/table/" + std::to_string(n++);
        env.server.page(path, pageTextDocument(c));
        ASSERT_TRUE(load(*env.second, env.server.url(path))) << c.what;
        expectSameText(*env.second, c.what);
    }
}

// ---- Generated documents ----------------------------------------------------------------

// Random documents of the elements, attributes, styles, entities and whitespace that the
// game's pages use, and of a few that they might.
class DocumentMaker {
public:
    // The seed fixes the whole series of draws, and documents and mutations draw from the same
    // generator. Adding an option to a list or one more draw anywhere therefore changes the
    // documents that come after it.
    explicit DocumentMaker(unsigned seed)
        : m_rng(seed)
    { }

    std::string document()
    {
        std::string out = chance(85) ? "<!DOCTYPE html>\n" : ""; // else quirks mode
        out += "<html" + attributes("html") + ">" + blank() + "<head>" + blank();
        // A title's content is text in which entities are decoded but tags are not recognised.
        // These choices make the copy deal with escaping, an empty title, and whitespace at the
        // ends and in the middle.
        out += "<title>"
            + pick({ "[00:01:30] Закоулки", "Метро", "", "a  &amp;\tb", " Персонаж ",
                "&lt;x&gt; &nbsp;" })
            + "</title>" + blank();
        if (chance(50))
            out += "<meta charset=\"utf-8\">" + blank();
        if (chance(30))
            out += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";
        if (chance(50))
            out += "<script>" + script() + "</script>" + blank();
        // Entities are not decoded inside a style element, so this &amp; stays five characters of
        // text and must not be escaped again; the same goes for the bare > of the selector.
        if (chance(30))
            out += "<style>\n  p  { color: red }\n td > a { x: \"&amp;\" }</style>" + blank();
        out += "</head>" + blank() + "<body" + attributes("body") + ">";
        const int blocks = 1 + int(m_rng() % 6);
        for (int i = 0; i < blocks; ++i)
            out += element(0);
        // The parser moves whitespace that follows the closing body and html tags into the body,
        // so these blanks can end up as text at its end.
        out += blank() + "</body>" + blank() + "</html>" + blank();
        return out;
    }

    // A change a page script makes, run in the page's own world.
    std::string mutation()
    {
        // The scripts that look up a single element test for null, since a generated page may lack
        // it. textContent takes its string literally, so "&nbsp;" there becomes an ampersand and
        // letters, not a no-break space. The innerHTML line parses the whole body anew. The random
        // title does no harm to the comparison, because both copies are taken after it is set.
        return pick({
            "document.title = '[00:00:' + (10 + Math.floor(Math.random() * 50)) + '] Отдых';",
            "for (const s of document.querySelectorAll('span')) s.textContent = '  1&nbsp;2 ';",
            "for (const d of document.querySelectorAll('div')) d.style.display = 'none';",
            "for (const d of document.querySelectorAll('td')) d.style.color = 'red';",
            "const b = document.body; b.setAttribute('class', 'a b'); b.setAttribute('timer', "
            "'7');",
            "document.body.insertAdjacentHTML('beforeend', '<div class=\"x\" "
            "onclick=\\'f(\"y\")\\'>\\n  <b>n</b>  m\\n</div>');",
            "const e = document.querySelector('b, i, p'); if (e) e.remove();",
            "const e = document.querySelector('a'); if (e) e.href = '/player/2/?a=1&b=2';",
            "const e = document.querySelector('input'); if (e) { e.value = 'x'; e.checked = true; "
            "}",
            "document.body.innerHTML += '<table><tr><td nowrap>1</td></tr></table>';",
        });
    }

private:
    bool chance(int percent) { return int(m_rng() % 100) < percent; }
    std::string pick(std::initializer_list<const char *> options)
    {
        // The list must not be empty, as the remainder by its size would be undefined. An option
        // that is written twice is drawn twice as often: blank() returns nothing in two of nine
        // draws on average.
        auto it = options.begin();
        std::advance(it, m_rng() % options.size());
        return *it;
    }
    std::string blank()
    {
        // The carriage return is written as a character reference because the parser turns a
        // literal one into a line feed, while the reference reaches the document as it is.
        return pick({ "", "", "\n", "\n  ", "\n\n    ", " ", "\t", "&#13;\n", "\n\t \n" });
    }
    std::string script()
    {
        return pick({ "function f(a) { return a < 2 && a > 0; }",
            "\n  var t  =  1;\n  if (t<3) { document.title = document.title; }\n",
            "var s = '<b>&amp;</b>';", "" });
    }
    std::string text()
    {
        // One to three pieces are joined without a separator, so whitespace at the end of one and
        // the start of the next forms a single run, such as "  " followed by "\n      ".
        std::string out;
        const int parts = 1 + int(m_rng() % 3);
        for (int i = 0; i < parts; ++i)
            out += pick({ "Игрок", " ", "  ", "\n      ", "\t", "&nbsp;", "1&nbsp;234", "&amp;",
                "a &amp; b", "&lt;d&gt;", "&copy;", "&quot;x&quot;", "'", "&#13;", "&#12;",
                "Жизни:\n  850/1000", "[5]", "+5", " Атаковать ", "Нет подключения." });
        return out;
    }
    std::string value()
    {
        // These are attribute values as they stand in markup: a double quote is spelled &quot; so
        // that the value can be put between double quotes, and the parser decodes it before either
        // copy sees it.
        return pick(
            { "x", "12", "-1", "a-b_c.d:e", "Клан номер 5", "", "callbacks[1](&quot;ok&quot;)",
                "it's", "a&quot;b'c", "a&amp;b", "/player/1/?a=1&amp;b=2", "1&nbsp;2", "Ник",
                "two words", "#FF0000", "100%", "  padded  ", "a\nb", "true" });
    }
    std::string style()
    {
        // Some entries hold a semicolon inside a string or url(), which must not end the
        // declaration. Others the browser drops, such as "invalid"; "width: 100" has no unit and
        // counts only in quirks mode, which the documents without a doctype have.
        return pick({ "display:none", "color: red; display: none;", "width: 70%",
            "background: url(/img/a.png) no-repeat", "font-family: 'Arial', \"Times\"",
            "color:#FFF", "margin:0 auto", "--x: 1", "invalid", "", "content: 'a;b'", "width: 100",
            "DISPLAY: block", "text-align:center;;", "border: 1px solid red",
            "background-image: url(&quot;/a;b.png&quot;)", "color: red !important" });
    }
    std::string attributes(const std::string &tag)
    {
        static const char *const names[] = { "class", "id", "href", "src", "title", "alt",
            "onclick", "style", "data-id", "data-item", "timer", "rel", "for", "name", "value",
            "type", "checked", "selected", "disabled", "nowrap", "width", "height", "bgcolor",
            "background", "bordercolor", "align", "valign", "colspan", "border", "cellpadding",
            "rw", "role", "hidden", "readonly", "multiple", "charset", "char", "charoff",
            "itemprop", "lang", "dir", "accept-charset", "tabindex", "aria-label" };
        std::string out;
        std::set<std::string> used;
        const int count = int(m_rng() % 5);
        for (int i = 0; i < count; ++i) {
            const std::string name = names[m_rng() % std::size(names)];
            // The parser keeps the first of two attributes with the same name, so a repeated draw
            // is skipped. It still uses up its turn: four draws with one repeat give three
            // attributes.
            if (!used.insert(name).second)
                continue;
            if (name == "style") {
                out += " style=\"" + style() + "\"";
            } else if (chance(15)) {
                out += " " + name; // bare
            } else {
                const std::string v = value();
                // Single quotes are tried only for values with an encoded double quote, and then
                // for about half of them.
                const bool single = v.find("&quot;") != std::string::npos && chance(50);
                out += " " + name + (single ? "='" + v + "'" : "=\"" + v + "\"");
            }
        }
        (void)tag;
        return out;
    }
    std::string element(int depth)
    {
        static const char *const tags[] = { "div", "span", "a", "b", "i", "p", "table", "img", "br",
            "hr", "input", "select", "form", "label", "button", "ul", "pre", "textarea", "script",
            "center", "font", "nobr", "h1", "h3", "small", "strong", "x-item", "rw", "listing",
            "xmp", "noscript", "isindex", "svg", "template", "wbr", "iframe" };
        std::string tag = tags[m_rng() % std::size(tags)];
        // This bounds the recursion through content(), which passes depth + 1. From depth 5 on an
        // element turns into plain text; br and img may still appear because they take no content
        // and so go no deeper.
        if (depth > 4 && tag != "br" && tag != "img")
            return blank() + text();
        std::string out = blank();
        if (chance(10))
            out += "<!-- " + pick({ "footer", "Error Body", "", " x " }) + " -->";
        if (tag == "table") {
            // No tbody is written, so the parser has to add one, and both copies must show that
            // element although the source lacks it.
            out += "<table" + attributes(tag) + ">" + blank();
            const int rows = 1 + int(m_rng() % 3);
            for (int r = 0; r < rows; ++r) {
                out += "<tr" + attributes("tr") + ">" + blank();
                const int cells = 1 + int(m_rng() % 3);
                for (int c = 0; c < cells; ++c)
                    out += "<td" + attributes("td") + ">" + content(depth) + "</td>" + blank();
                out += "</tr>";
            }
            return out + blank() + "</table>";
        }
        if (tag == "select") {
            out += "<select" + attributes(tag) + ">";
            for (int o = 0; o < 3; ++o)
                out += blank() + "<option" + attributes("option") + ">" + text() + "</option>";
            return out + "</select>";
        }
        if (tag == "ul")
            return out + "<ul>" + blank() + "<li" + attributes("li") + ">" + content(depth)
                + "</li>" + blank() + "<li>" + text() + "</li></ul>";
        if (tag == "img" || tag == "br" || tag == "hr" || tag == "input" || tag == "wbr"
            || tag == "isindex")
            return out + "<" + tag + attributes(tag) + ">";
        if (tag == "script")
            return out + "<script>" + script() + "</script>";
        // The parser reads the content of these as text, noscript included while scripts are
        // enabled. The b tags inside therefore never become elements, and the copy has to treat
        // them as characters.
        if (tag == "textarea" || tag == "xmp" || tag == "noscript" || tag == "iframe")
            return out + "<" + tag + attributes(tag) + ">" + text() + " <b> x</b>\n" + "</" + tag
                + ">";
        // Inside svg the elements belong to another namespace, where the same tag can follow other
        // rules for its attributes; foreignObject leads back to HTML for the div within it.
        if (tag == "svg")
            return out
                + "<svg viewBox=\"0 0 10 10\" class=\"icon\"><rect width=\"5\" style=\"fill: "
                  "red\"/>"
                + "<a href=\"/x\"><text x=\"1\">" + text() + "</text></a>"
                + "<foreignObject><div title=\"in\">" + text() + "</div></foreignObject></svg>";
        // The parser puts a template's content in a separate fragment, not among the element's
        // children.
        if (tag == "template")
            return out + "<template><div class=\"t\">" + text() + "</div></template>";
        // The parser may rearrange what is written here, for example closing a p when a div starts
        // inside it. That is harmless, since both copies describe the resulting document and not
        // this source.
        return out + "<" + tag + attributes(tag) + ">" + content(depth) + "</" + tag + ">";
    }
    std::string content(int depth)
    {
        std::string out;
        // Zero to three parts, each text in four of ten draws and otherwise an element one level
        // deeper, so empty elements occur too.
        const int count = int(m_rng() % 4);
        for (int i = 0; i < count; ++i)
            out += chance(40) ? text() : element(depth + 1);
        return out + (chance(50) ? blank() : "");
    }

    std::mt19937 m_rng;
};

TEST(PageCopyDifferential, GeneratedDocumentsAndTheirChanges)
{
    auto &env = EngineTestEnv::get();
    DocumentMaker maker(20240611);
    for (int n = 0; n < 300; ++n) {
        const std::string html = maker.document();
        const std::string path = "/differential/generated/" + std::to_string(n);
        env.server.page(path, html);
        ASSERT_TRUE(load(*env.second, env.server.url(path))) << html;
        expectSameText(*env.second, "generated document " + std::to_string(n) + ":\n" + html);
        // Every third document is changed, 100 of the 300. The comparison just before has already
        // copied the page, so a kept copy that outlived the change would show up here.
        if (n % 3 == 0) {
            const std::string change = maker.mutation();
            ASSERT_TRUE(env.second->execScript(QString::fromStdString(change))) << change;
            expectSameText(*env.second,
                "generated document " + std::to_string(n) + " after " + change + ":\n" + html);
        }
    }
}

// ---- The practice game's pages ------------------------------------------------------------

TEST(PageCopyDifferential, EveryPracticePage)
{
    auto &env = EngineTestEnv::get();
    practice::PracticeServer game;
    // Port 0 lets the system choose a free port, which is why addresses are built from baseUrl()
    // only after this. bind() reports success with an empty string.
    ASSERT_EQ(game.bind("127.0.0.1", 0), "");
    game.start();
    const auto url
        = [&](const std::string &path) { return QString::fromStdString(game.baseUrl() + path); };
    WebEngineBrowser &browser = *env.second;

    // Without a session: the login form and whatever the site shows anyone.
    ASSERT_TRUE(load(browser, url("/logout")));
    expectSameText(browser, "/logout");
    for (const std::string &path : game.pagePaths()) {
        ASSERT_TRUE(load(browser, url(path))) << path;
        expectSameText(browser, "no session: " + path);
    }

    // With one: every page by its address, and every page a link of theirs leads to.
    ASSERT_TRUE(load(browser, url("/")));
    browser.execScript(
        QStringLiteral("document.querySelector('input[name=email]').value = 'player@quor.test';"
                       "document.querySelector('input[name=password]').value = 'practice';"
                       "document.querySelector('form.login').submit();"));
    ASSERT_TRUE(waitUntil([&] { return browser.isLoaded(); }));
    std::deque<std::string> queue;
    // The address that ends the session counts as seen from the start, so neither the path list
    // nor a link can log the walk out halfway.
    std::set<std::string> seen { "/logout" };
    for (const std::string &path : game.pagePaths())
        if (seen.insert(path).second)
            queue.push_back(path);
    int pages = 0;
    // Pages are taken in the order they were found. The limit ends the walk even if links keep
    // producing new addresses, for example by changing their query.
    while (!queue.empty() && pages < 150) {
        const std::string path = queue.front();
        queue.pop_front();
        ASSERT_TRUE(load(browser, url(path))) << path;
        ++pages;
        expectSameText(browser, "session: " + path);
        const auto links = browser.enumerate(Browser::Collection::Links, Browser::Property::Href);
        if (!links)
            continue;
        for (const QString &href : *links) {
            // The part from # on is cut, so "/alley#top" and "/alley" are one page and "#top"
            // becomes empty and is passed over. A target that starts with two slashes names
            // another host, so it is left out as well.
            const std::string target = href.section(QLatin1Char('#'), 0, 0).toStdString();
            if (target.starts_with("/") && !target.starts_with("//") && seen.insert(target).second)
                queue.push_back(target);
        }
    }
    // A walk that ended after a few pages would otherwise pass without having compared much. The
    // check does not leave the test, so the browser and server are still put away below.
    EXPECT_GT(pages, 20) << "the practice game's pages were not reached";
    load(browser, QStringLiteral("about:blank"));
    game.stop();
}

// ---- The rewriter's own rules ---------------------------------------------------------------

struct StyleCase {
    const char *cssText;
    const char *text;
};

// Runs the style rewriting directly on strings, without loading a page, so a failure here points
// to the rewriter and not to the engine's markup.
class StyleTextTable : public testing::TestWithParam<StyleCase> { };

TEST_P(StyleTextTable, AsTheOriginalWroteIt)
{
    EXPECT_EQ(PageTextRewriter::styleText(QString::fromUtf8(GetParam().cssText)).toStdString(),
        GetParam().text);
}

// Property names go to upper case, but custom ones starting with -- keep their spelling.
// Semicolons split declarations only outside quotes, and the last one is dropped. In ":x; a:b" the
// first declaration has no name and vanishes, and the second gains a space after its colon.
INSTANTIATE_TEST_SUITE_P(Styles, StyleTextTable,
    testing::Values(StyleCase { "display: none;", "DISPLAY: none" },
        StyleCase { "color: red; display: none;", "COLOR: red; DISPLAY: none" },
        StyleCase { "--x: 1;", "--x: 1" },
        StyleCase { "content: \"a;b\"; width: 1px;", "CONTENT: \"a;b\"; WIDTH: 1px" },
        StyleCase { "background: url(\"a;b.png\");", "BACKGROUND: url(\"a;b.png\")" },
        StyleCase { "", "" }, StyleCase { ";;", "" }, StyleCase { ":x; a:b", "A: b" }));

} // namespace
} // namespace quor::test

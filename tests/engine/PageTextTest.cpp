// The page text: modern markup in, the original engine's form out.
#include "EngineTestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quor::test {
namespace {

struct TextCase {
    const char *what;
    const char *html; // the body's markup, or a whole document with its doctype
    const char *expected; // must occur in the page text
};

class PageTextTable : public testing::TestWithParam<TextCase> { };

TEST_P(PageTextTable, SerializesLikeTheOriginalEngine)
{
    const TextCase c = GetParam();
    auto &env = EngineTestEnv::get();
    const std::string html = std::string(c.html).starts_with("<!DOCTYPE")
        ? c.html
        : std::string("<!DOCTYPE html><html><head><title>t</title>"
                      "</head><body>")
            + c.html + "</body></html>";
    const std::string path = "/text/" + std::to_string(std::hash<std::string> {}(c.what));
    env.server.page(path, html);
    ASSERT_TRUE(load(*env.second, env.server.url(path)));
    const auto text = env.second->pageText();
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->contains(QString::fromUtf8(c.expected)))
        << c.what << "\nexpected: " << c.expected << "\ntext: " << text->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Markers, PageTextTable,
    testing::Values(TextCase { "known attribute with a plain value is unquoted",
                        R"(<label for="login-remember">Запомнить</label>)",
                        "<LABEL for=login-remember>Запомнить</LABEL>" },
        TextCase { "timer is an expando: always quoted",
            R"(<span id="patrol" class="value" timer="-1">0</span>)",
            R"(<SPAN id=patrol class=value timer="-1">)" },
        TextCase { "the metro countdown", R"(<span id="metrodig" class="value" timer="-1"></span>)",
            R"(id=metrodig class=value timer="-1")" },
        TextCase { "rel on a non-link is an expando", R"(<i class="stat" rel="health"></i>)",
            R"(<I class=stat rel="health">)" },
        TextCase { "rel on a link is known", R"(<a rel="nofollow" href="/x">x</a>)",
            R"(<A rel=nofollow href="/x">x</A>)" },
        TextCase { "a value holding a double quote takes single quotes",
            R"~(<button class="button" onclick="callbacks[1](&quot;ok&quot;)">Да</button>)~",
            R"(<BUTTON class=button onclick='callbacks[1]("ok")'>Да</BUTTON>)" },
        TextCase { "a value holding both quotes", R"(<div title="a&quot;b'c">x</div>)",
            R"(<DIV title="a&quot;b'c">)" },
        TextCase { "no blank text in HEAD",
            "<!DOCTYPE html>\n<html>\n<head>\n  <title>Метро</title>\n  <meta "
            "charset=\"utf-8\">\n</head>\n<body><p>x</p></body></html>",
            "<HTML><HEAD><TITLE>Метро</TITLE><META charset=utf-8></HEAD><BODY><P>x</P>" },
        TextCase { "a titled metro page",
            "<!DOCTYPE html><html><head><title>[00:00:00] Метро</title></head><body></body></html>",
            "<HEAD><TITLE>[00:00:00] Метро</TITLE>" },
        TextCase { "void elements have no end tag",
            R"(<img class="avatar" src="/a.png" alt="Ник Игрока"><br><hr>)",
            R"(<IMG class=avatar src="/a.png" alt="Ник Игрока"><BR><HR>)" },
        TextCase { "the character's level link", R"(<a class="name" href="/player/1/">Ник [7]</a>)",
            R"(<A class=name href="/player/1/">Ник [7]</A>)" },
        TextCase {
            "an id with the value behind it", R"(<b id="maxhp">1000</b>)", "<B id=maxhp>1000</B>" },
        TextCase { "the no-connection item",
            R"(<ul><li id="causeNotConnected">Нет подключения к Интернету.</li></ul>)",
            "<LI id=causeNotConnected>Нет подключения к Интернету.</LI>" },
        TextCase {
            "comments are kept", "<!-- Error Body --><p>x</p>", "<!-- Error Body --><P>x</P>" },
        TextCase { "the wanted level", R"(<i class="end">+5</i>)", "<I class=end>+5</I>" },
        TextCase { "a trainer label", R"(<div class="label"><b>Сила</b></div>)",
            "<DIV class=label><B>Сила</B></DIV>" },
        TextCase { "style with upper-case property names",
            R"(<div id="welcome-no-rat" style="display:none">x</div>)",
            R"(<DIV id=welcome-no-rat style="DISPLAY: none">)" },
        TextCase { "style with several declarations",
            R"(<div style="color: red; display: none;">x</div>)",
            R"(<DIV style="COLOR: red; DISPLAY: none">)" },
        TextCase { "an unknown attribute is quoted", R"(<p rw="true">Ваши действия</p>)",
            R"(<P rw="true">Ваши действия</P>)" },
        TextCase { "data attributes are quoted", R"(<div data-item="5" data-id="x9">x</div>)",
            R"(<DIV data-item="5" data-id="x9">)" },
        TextCase { "a clan icon",
            R"(<a href="/clan/3/"><img class="clan" title="Клан Один" src="/c.png"></a>)",
            R"(<A href="/clan/3/"><IMG class=clan title="Клан Один" src="/c.png"></A>)" },
        TextCase { "ampersand and no-break spaces in text",
            "<div>a &amp; b&nbsp; &nbsp;c &lt;d&gt;</div>",
            "<DIV>a &amp; b&nbsp; &nbsp;c &lt;d&gt;</DIV>" },
        TextCase { "an input named nick", R"(<form><input type="text" name="nick"></form>)",
            "<INPUT type=text name=nick>" },
        TextCase { "boolean and empty attributes", R"(<input type="checkbox" checked value="">)",
            R"(<INPUT type=checkbox checked value="">)" },
        TextCase { "an option",
            R"(<select name="time"><option value="10" selected>10 минут</option></select>)",
            "<SELECT name=time><OPTION value=10 selected>10 минут</OPTION></SELECT>" },
        TextCase { "script text is written as it is", "<script>if (1 < 2 && true) {}</script>",
            "<SCRIPT>if (1 < 2 && true) {}</SCRIPT>" },
        TextCase { "a victim table row", R"(<table><tr><td class="name">Ник</td></tr></table>)",
            "<TABLE><TBODY><TR><TD class=name>Ник</TD></TR></TBODY></TABLE>" },
        TextCase { "money", R"(получает <span class="tugriki">150<i></i></span>)",
            "получает <SPAN class=tugriki>150<I></I></SPAN>" },
        TextCase { "the tonus dialog",
            R"(<button class="button"><span><div><span class="ruda">10<i></i></span></div></span></button>&nbsp; &nbsp;<button class="button" onclick='callbacks[1]("x")'>Нет</button>)",
            R"(<I></I></SPAN></DIV></SPAN></BUTTON>&nbsp; &nbsp;<BUTTON class=button onclick='callbacks[1]("x")'>)" },
        TextCase { "the whole document",
            "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<title>Т</title>\n</head>\n"
            "<body class=\"main\"><p>a</p></body></html>",
            "<HTML lang=ru><HEAD><TITLE>Т</TITLE></HEAD><BODY class=main><P>a</P></BODY></HTML>" }),
    [](const testing::TestParamInfo<TextCase> &param) {
        return "case" + std::to_string(param.index);
    });

} // namespace
} // namespace quor::test

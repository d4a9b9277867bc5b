/*
 * Holds a table of small HTML samples, each paired with a piece of the text that the page's copy
 * has to contain, and turns a sample into a complete document that a test server can hand out. A
 * test walks pageTextCases(), passes each entry through pageTextDocument(), loads the result in a
 * browser and reads the page text back. PageCopyDifferentialTest.cpp uses the markup and the
 * description but not the expected piece, since it compares two complete texts. The table is
 * constant and its entries do not depend on each other, so a new one can go anywhere.
 */
#pragma once

// The serializer table's documents and what their page text must hold; the differential
// test copies the same documents both ways.

#include <string>
#include <vector>

namespace quor::test {

// Three bare pointers that own nothing: every entry points at string literals, which last as long
// as the program. A pointer into a temporary std::string would dangle once the table is built. All
// three fields have the same type, so the compiler does not notice when two are swapped in an
// entry; the order is description, markup, expected piece. None of them may be null, as the markup
// is turned into a std::string and the description is printed in messages.
struct TextCase {
    // Printed when a case fails, so it should tell the reader which rule the case is about.
    // Nothing looks a case up by this text, and the differential test builds its addresses from a
    // counter, so it may be reworded freely.
    const char *what;
    // Which of the two kinds it is depends only on how the string begins, see pageTextDocument().
    // A fragment ends up inside the body, so a case about the html, head or title elements has to
    // bring its whole document, as "no blank text in HEAD" does. Entities are written as in any
    // page: the parser decodes &quot; in an attribute before the copy is made, and the expected
    // piece shows how it is written out again.
    const char *html; // the body's markup, or a whole document with its doctype
    // A piece rather than the whole text, so it may start or stop in the middle of an element, as
    // the metro countdown's does. It shows the document after parsing: a table gets a TBODY its
    // markup lacks, and a PRE loses the line break right after its tag. For example, <b
    // id="maxhp">1000</b> must come out as <B id=maxhp>1000</B>, while timer="-1" keeps its quotes
    // because timer is not an attribute known for that element.
    const char *expected; // must occur in the page text
};

// Being inline, the function can be defined in a header that several test sources include, and all
// of them share one table. The table is built at the first call, and the reference stays valid
// until the program ends, so callers can keep references to single entries while they loop over
// it. It is const because a test that changed an entry would change it for every test that runs
// later in the same process.
inline const std::vector<TextCase> &pageTextCases()
{
    // Raw strings save escaping the quotes, but they end at the first parenthesis followed by a
    // double quote. The callbacks[1] markup contains just that pair, hence the ~ in its delimiter.
    // A raw string also keeps \n as two characters, so the samples with line breaks use ordinary
    // literals. Literals that stand side by side are joined into one, so a forgotten comma merges
    // two fields: the entry still compiles, but its last field is left null.
    static const std::vector<TextCase> cases {
        TextCase { "known attribute with a plain value is unquoted",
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
            "<HTML lang=ru><HEAD><TITLE>Т</TITLE></HEAD><BODY class=main><P>a</P></BODY></HTML>" },
        // Markup as a templating site writes it: indented, one tag a line, blank lines
        // between blocks. Text nodes of whitespace alone are left out and each run of
        // whitespace in other text becomes one space, so it reads as the compact markup.
        TextCase { "templated: a whole page",
            "<!DOCTYPE html>\n<html lang=\"ru\">\n  <head>\n    <title>[00:00:00] Метро</title>\n"
            "    <meta charset=\"utf-8\">\n  </head>\n\n  <body>\n    <h1>Метро</h1>\n\n"
            "    <p>\n      Спуститесь в метро.\n    </p>\n  </body>\n</html>\n",
            "<HTML lang=ru><HEAD><TITLE>[00:00:00] Метро</TITLE><META charset=utf-8></HEAD>"
            "<BODY><H1>Метро</H1><P> Спуститесь в метро. </P></BODY></HTML>" },
        TextCase { "templated: a characteristic",
            "\n  <div class=\"stat\">\n    <div class=\"label\">\n      <b>Сила</b>\n"
            "      <span class=\"num\">15</span>\n    </div>\n  </div>\n",
            "<DIV class=stat><DIV class=label><B>Сила</B><SPAN class=num>15</SPAN></DIV></DIV>" },
        TextCase { "templated: the login form",
            "\n<form class=\"login\" action=\"/login\" method=\"post\">\n  <p>\n"
            "    <input type=\"checkbox\" id=\"login-remember\" name=\"remember\" value=\"1\">\n"
            "    <label for=\"login-remember\">Запомнить меня</label>\n  </p>\n</form>\n",
            "<P><INPUT type=checkbox id=login-remember name=remember value=1>"
            "<LABEL for=login-remember>Запомнить меня</LABEL></P></FORM>" },
        TextCase { "templated: the wanted level",
            "\n<div class=\"wanted\">\n  <span class=\"caption\">Розыск</span>\n"
            "  <i class=\"start\">-5</i>\n  <i class=\"end\">+5</i>\n  <div class=\"bar\">\n"
            "    <div class=\"fill\" style=\"width: 70%\"></div>\n  </div>\n</div>\n",
            "<I class=start>-5</I><I class=end>+5</I><DIV class=bar>"
            "<DIV class=fill style=\"WIDTH: 70%\"></DIV></DIV></DIV>" },
        TextCase { "templated: the avatar, the nick and the level",
            "\n<div class=\"profile\">\n  <img class=\"avatar\" src=\"/a.png\" alt=\"\">\n"
            "  <div class=\"who\">\n    <a class=\"name\" href=\"/player/\">Вася "
            "<span class=\"level\">[5]</span></a>\n  </div>\n</div>\n",
            "<IMG class=avatar src=\"/a.png\" alt=\"\"><DIV class=who><A class=name "
            "href=\"/player/\">Вася <SPAN class=level>[5]</SPAN></A></DIV></DIV>" },
        TextCase { "templated: the pet's health, its value on a line of its own",
            "\n<div class=\"pet\">\n  <span class=\"owner\">Питомец хозяина</span>\n  <br>\n"
            "  <span class=\"brown\">Жизни:\n      850/1000</span>\n</div>\n",
            "хозяина</SPAN><BR><SPAN class=brown>Жизни: 850/1000</SPAN></DIV>" },
        TextCase { "templated: the top bar's health",
            "\n<span class=\"life\">\n  Жизни:\n  <span id=\"currenthp\">850</span>/"
            "<span id=\"maxhp\">1000</span>\n</span>\n",
            "<SPAN class=life> Жизни: <SPAN id=currenthp>850</SPAN>/<SPAN id=maxhp>1000</SPAN>"
            "</SPAN>" },
        TextCase { "templated: a fight's winner",
            "\n<div class=\"result\">\n  <h3>Результат боя №12</h3>\n\n"
            "  <div>Победитель: <b><b>Вася</b></b></div>\n</div>\n",
            "<H3>Результат боя №12</H3><DIV>Победитель: <B><B>Вася</B></B></DIV></DIV>" },
        TextCase { "templated: the loot",
            "\n<p>\n  Вася получает <span class=\"tugriki\">150<i></i></span>\n"
            "  и <span class=\"ruda\">3<i></i></span>\n</p>\n",
            "<P> Вася получает <SPAN class=tugriki>150<I></I></SPAN> и <SPAN class=ruda>3<I></I>"
            "</SPAN></P>" },
        TextCase { "templated: the tonus dialog",
            "\n<div class=\"dialog\">\n  <button class=\"button\">\n    <span>\n      <div>\n"
            "        <span class=\"tugriki\">5<i></i></span>\n        -\n"
            "        <span class=\"ruda\">10<i></i></span>\n      </div>\n    </span>\n"
            "  </button>&nbsp; &nbsp;<button class=\"button\" "
            "onclick='callbacks[1](\"x\")'>Нет</button>\n"
            "</div>\n",
            R"(<I></I></SPAN> - <SPAN class=ruda>10<I></I></SPAN></DIV></SPAN></BUTTON>&nbsp; &nbsp;<BUTTON class=button onclick='callbacks[1]("x")'>Нет</BUTTON></DIV>)" },
        TextCase { "templated: a victim table",
            "\n<table class=\"victims\">\n  <tr>\n    <td class=\"name\">Ник</td>\n"
            "    <td>\n      <a href=\"/hunt/1/\">Напасть!</a>\n    </td>\n  </tr>\n</table>\n",
            "<TABLE class=victims><TBODY><TR><TD class=name>Ник</TD><TD><A href=\"/hunt/1/\">"
            "Напасть!</A></TD></TR></TBODY></TABLE>" },
        TextCase { "templated: the thimbles' counters",
            "\n<p class=\"thimbles\">\n  Осталось попыток: <span id=\"naperstki-left\">0</span>\n"
            "  <br>Угадано: 2\n</p>\n",
            "<P class=thimbles> Осталось попыток: <SPAN id=naperstki-left>0</SPAN><BR>Угадано: 2 "
            "</P>" },
        TextCase { "templated: the no-connection item and the error comment",
            "\n<!-- Error Body -->\n<ul>\n  <li id=\"causeNotConnected\">Нет подключения к "
            "Интернету.</li>\n  <li>Другое.</li>\n</ul>\n",
            "<!-- Error Body --><UL><LI id=causeNotConnected>Нет подключения к Интернету.</LI>"
            "<LI>Другое.</LI></UL>" },
        TextCase { "templated: an option list",
            "\n<select name=\"time\">\n  <option value=\"5\">5 минут</option>\n"
            "  <option value=\"10\">10 минут</option>\n</select>\n",
            "<SELECT name=time><OPTION value=5>5 минут</OPTION><OPTION value=10>10 минут</OPTION>"
            "</SELECT>" },
        // Whitespace that is no layout.
        TextCase { "tabs, carriage returns and form feeds in text become one space",
            "<div>a&#13;&#12;\t b\t\tc</div>", "<DIV>a b c</DIV>" },
        TextCase { "no-break spaces are no whitespace",
            "<div>\n  1&nbsp;234\n  &nbsp;\n</div><b>a</b>&nbsp;<b>c</b>",
            "<DIV> 1&nbsp;234 &nbsp; </DIV><B>a</B>&nbsp;<B>c</B>" },
        TextCase { "preformatted text keeps its whitespace, inside its elements too",
            "<pre>\n  a\n\n    b  c<b>x</b>\n<b>y</b></pre>",
            "<PRE>  a\n\n    b  c<B>x</B>\n<B>y</B></PRE>" },
        TextCase { "a text field keeps its whitespace",
            "<textarea name=\"t\">  a\n\n b  </textarea><textarea name=\"u\">  </textarea>",
            "<TEXTAREA name=t>  a\n\n b  </TEXTAREA><TEXTAREA name=u>  </TEXTAREA>" },
        TextCase { "rows repeat their tags, some with other values",
            R"(<table><tr><td class="n"><a href="/p/1/" class="u">А</a> <i class="s"></i></td></tr>)"
            R"(<tr><td class="n"><a href="/p/22/" class="u">Б</a> <i class="s"></i></td></tr></table>)",
            R"(<TR><TD class=n><A href="/p/22/" class=u>Б</A><I class=s></I></TD></TR></TBODY>)" },
        TextCase { "the same markup in SVG is an SVG element's",
            R"(<p><a title="t" class="c">x</a><a title="t" class="c">y</a></p>)"
            R"(<svg><a title="t" class="c"><text>z</text></a></svg><p><a title="t" class="c">w</a></p>)",
            R"(<A title=t class=c>y</A></P><SVG><A title="t" class=c><TEXT>z</TEXT></A></SVG>)"
            R"(<P><A title=t class=c>w</A></P>)" },
        TextCase { "script and style text keep their whitespace",
            "<style>\n  p  { color: red }\n</style>\n<script>\n  var a  =  1;\n</script>\n"
            "<script>  </script>",
            "<STYLE>\n  p  { color: red }\n</STYLE><SCRIPT>\n  var a  =  1;\n</SCRIPT>"
            "<SCRIPT>  </SCRIPT>" }
    };
    // Hands out the static table itself and not a copy, so each call returns the same entries in
    // the same order, and an index counted by a caller means the same case every time.
    return cases;
}

// A case's markup as a whole document.
inline std::string pageTextDocument(const TextCase &c)
{
    // The test looks at the very first characters and is case-sensitive: a whole document that
    // began with a line break or a lower-case doctype would be wrapped a second time. A fragment
    // such as <p>x</p> becomes the body of a page titled t, and the doctype in front keeps that
    // page out of quirks mode. One branch is a plain pointer and the other a std::string, so the
    // conditional yields a std::string in both cases, and the caller gets a copy of its own.
    return std::string(c.html).starts_with("<!DOCTYPE")
        ? c.html
        : std::string("<!DOCTYPE html><html><head><title>t</title></head><body>") + c.html
            + "</body></html>";
}

} // namespace quor::test

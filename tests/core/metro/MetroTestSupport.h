#pragma once

#include "BotHarness.h"
#include "FightPages.h"

#include <gtest/gtest.h>

namespace quor::test {

// The bot on the fake game in front of the metro: the square leads to the metro page,
// whose buttons lead to the pages a test sets (the page after "Work", after "Dig", ...).
// A test changes `metro` and calls showMetro() to change what the page shows without a
// navigation, as the game's own scripts would.
class MetroTest : public ::testing::Test {
protected:
    static inline const QString Square = GamePages::Base + QStringLiteral("/square/");
    static inline const QString MetroUrl = GamePages::Base + QStringLiteral("/metro/");
    static inline const QString Left = GamePages::Base + QStringLiteral("/metro/left/");

    // What the metro page shows.
    struct Metro {
        QString title = QStringLiteral("[00:00:00] Метро");
        QString timer = QStringLiteral("-1"); // the search's countdown ("" none)
        QString chance = QStringLiteral("50"); // the chance shown (null: no chance line)
        enum Rat { NoRat, HiddenStyleFirst, HiddenIdFirst, WelcomeShown } rat = NoRat;
        QString ratLevel; // the rat's level as shown
        QString dig; // the dig's result line (empty: none)
        QString extra; // more markup
        int hp = 1000;
    };

    MetroTest()
    {
        h.bot().state().character.CharacterLevel = 7;
        h.site.page(Square,
            FightPages::page(FightPages::with(
                QStringLiteral("<A href=\"/metro/\">Метро</A>"), QStringLiteral("Площадь"))));
        h.site.handle(MetroUrl,
            [this](const FakeSite::Request &) { return FakeSite::Page { metroPage(metro) }; });
        h.site.page(Left, FightPages::page(FightPages::with({}, QStringLiteral("Метро"))));
        // Each button leads to the metro page as the test has set it by then; a step
        // may change it first.
        for (const char *button : { "metroLeave2", "metroLeave", "metroAttackRat", "metroSearchRat",
                 "metroWork", "metroDig" }) {
            const QString name = QString::fromLatin1(button);
            const QString url = MetroUrl + name + QLatin1Char('/');
            h.site.onclick(name, url);
            h.site.handle(url, [this, name](const FakeSite::Request &) {
                clicks << name;
                if (auto it = onClick.find(name); it != onClick.end())
                    it->second();
                return FakeSite::Page { metroPage(metro) };
            });
        }
        h.settings.DelayForAfterSearchCrystals = 1;
        h.settings.DelayForAfterSearchCrystalsTo = 1;
    }

    static QString metroPage(const Metro &m)
    {
        QString body;
        if (!m.timer.isEmpty())
            body += QStringLiteral("<SPAN id=metrodig class=value timer=\"%1\">00:00:00</SPAN>")
                        .arg(m.timer);
        switch (m.rat) {
        case Metro::NoRat:
            break;
        case Metro::HiddenStyleFirst:
            body += QStringLiteral("<DIV style=\"DISPLAY: none\" id=welcome-no-rat>Тихо</DIV>");
            break;
        case Metro::HiddenIdFirst:
            body += QStringLiteral("<DIV id=welcome-no-rat style=\"DISPLAY: none\">Тихо</DIV>");
            break;
        case Metro::WelcomeShown:
            body += QStringLiteral("<DIV id=welcome-no-rat>Тихо</DIV>");
            break;
        }
        if (m.rat != Metro::NoRat)
            body += QStringLiteral("<DIV class=rat>Крысомаха <SPAN id=ratlevel>%1</SPAN>"
                                   "<DIV class=button onclick=\"metroAttackRat(this)\">Напасть"
                                   "</DIV><DIV class=button onclick=\"metroLeave2(this)\">Убежать"
                                   "</DIV></DIV>")
                        .arg(m.ratLevel);
        if (!m.chance.isNull())
            body += QStringLiteral("<P>Шанс найти руду в этом месте: <B id=ore_chance>%1</B></P>")
                        .arg(m.chance.isEmpty() ? QString() : m.chance + QLatin1Char('%'));
        if (!m.dig.isEmpty())
            body += m.dig;
        body += QStringLiteral("<DIV class=button onclick=\"metroDig(this)\">Копать</DIV>"
                               "<DIV class=button onclick=\"metroLeave(this)\">Уйти</DIV>"
                               "<DIV class=button onclick=\"metroWork(this)\">Искать руду</DIV>"
                               "<DIV class=button onclick=\"metroSearchRat(this)\">Крысы</DIV>")
            + m.extra;
        FightPages::Page page = FightPages::with(body, m.title);
        page.hp = m.hp;
        return FightPages::page(page);
    }
    static QString dugLine(const QString &amount)
    {
        return QStringLiteral("<P class=success>Раскопка была успешной, найдено <SPAN "
                              "class=ruda><I class=icon></I>%1</SPAN> руды.</P>")
            .arg(amount);
    }

    void showMetro() { h.game.show(MetroUrl); }
    // GoToMetro from a game page (the square's, with the menu).
    StepResult goToMetro()
    {
        h.game.show(Square);
        h.bot().page().GetHTMLCode();
        return h.bot().metro().GoToMetro();
    }
    bool posted(const QString &line) const { return h.op.history.contains(line); }

    BotHarness h;
    Metro metro;
    QStringList clicks; // the metro's buttons clicked, in order
    std::map<QString, std::function<void()>> onClick; // runs before the page is served
};

} // namespace quor::test

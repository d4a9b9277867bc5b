#pragma once

#include <QString>

#include <array>

namespace quor::test {

// Fixture pages of the alleys, the police and the fights, written in the serialized form
// of the game's pages. Addresses are under GamePages::Base.
namespace FightPages {

inline const QString Alley = QStringLiteral("http://game.test/alley/");
inline const QString Square = QStringLiteral("http://game.test/square/");
inline const QString Police = QStringLiteral("http://game.test/police/");
inline const QString Search = QStringLiteral("http://game.test/alley/search/");
inline const QString SearchAgain = QStringLiteral("http://game.test/alley/search/again/");
inline const QString NameSearch = QStringLiteral("http://game.test/alley/search/name/");
inline const QString Fight = QStringLiteral("http://game.test/fight/");
inline const QString Bribe = QStringLiteral("http://game.test/police/fine/");

struct Opponent {
    QString nick = QStringLiteral("Petya");
    QString clan; // empty: in no clan
    int level = 7;
    std::array<int, 7> stats { 10, 10, 10, 10, 10, 10, 10 };
};

// An alley (or other game) page: the top bar with money, health and the wanted level,
// the own character's characteristics, and what the test adds.
struct Page {
    QString title = QStringLiteral("Закоулки");
    int gold = 5000;
    int hp = 1000;
    int maxHp = 1000;
    int wanted = -100; // -100: no wanted level shown
    std::array<int, 7> ownStats { 20, 20, 20, 20, 20, 20, 20 };
    QString body;
};
QString page(const Page &page);
// A page with the given body and title, the rest at the defaults.
Page with(const QString &body, const QString &title = QStringLiteral("Закоулки"));

// Pieces of an alley page's body.
QString rest(const QString &timer); // "Отдохните после драки:" with a countdown
QString patrolOffer(); // the patrol form with ">10 минут</OPTION>"
QString searchForms(); // the search kinds and the search by name
QString opponent(const Opponent &opponent); // the offered opponent with "Attack"
QString searchAgainLink();

// A fight result page: the winner, the money (as shown), experience, ore (empty: none).
QString result(
    const QString &winner, const QString &money, const QString &experience, const QString &ore);

} // namespace FightPages

} // namespace quor::test

#pragma once

#include <QString>

namespace quor::test {

// Fixture pages of the fake game, written in the serialized form of the game's pages.
namespace GamePages {

inline const QString Base = QStringLiteral("http://game.test");
inline const QString Maker = QStringLiteral("http://maker.test");
inline const QString MakerPage = QStringLiteral("http://maker.test/?from=quor&ver=4.8");
inline const QString Partner = QStringLiteral("http://partner.test");
inline const QString Player = QStringLiteral("http://game.test/player/");
inline const QString Login = QStringLiteral("http://game.test/login/");

struct CharacterValues {
    int level = 7;
    int gold = 12345;
    int ore = 250;
    int hp = 850;
    int maxHp = 1000;
    QString nick = QStringLiteral("Vasya");
    QString extra; // more markup in the body
};

// The character page ("pers"): money, ore, health, level, nick, wanted level, stats.
QString characterPage(const CharacterValues &values = {});
// The game's start page of a logged-in character.
QString homePage();
// The game's login form ("<LABEL for=login-remember>").
QString loginPage();
// A server error page carrying the marker.
QString errorPage(const QString &marker = QStringLiteral("502 Bad Gateway"));
// The maker's page; with the version notice when old.
QString makerPage(bool oldVersion = false);

} // namespace GamePages

} // namespace quor::test

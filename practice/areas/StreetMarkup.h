#pragma once

#include "server/Account.h"

#include <array>
#include <string>

namespace quor::practice {

struct Opponent;

// Markup the street's pages (alleys, fights, police, work) share.
namespace street {

// "[00:05:00] Закоулки": the game counts a running timer down in the page title too.
std::string countdownTitle(long long gameSeconds, const std::string &title);
// The street's page script (/js/street.js) with the game's speed, last in the content.
std::string script(double speed);
// A game button: <div class="button" onclick="…"><div class="c">Label</div></div>.
std::string button(const std::string &onclick, const std::string &label);
// A player as the fight pages show one: the side icon, the clan's emblem linked to the
// clan (when in one), the nick linked to the profile, then the level.
std::string user(const std::string &nick, int level, const std::string &clan, bool resident,
    const std::string &profile);
// The wanted level's bar, as on the character page: the alleys show it too, where the bot
// reads the wanted level before a fight and after the police.
std::string wantedBar(const Account &player);
// The seven characteristics, as on the character page.
std::string characteristics(const std::array<int, CharacteristicCount> &stats, int indent);
// Lines of markup, each indented by `indent` spaces.
std::string indented(const std::string &markup, int indent);

} // namespace street
} // namespace quor::practice

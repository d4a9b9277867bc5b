#pragma once

#include <optional>
#include <string>

namespace quor::practice {

struct GameState;

// What other pages show of the bank and the factory (Bank.cpp).
namespace bank {

// The square's way to the factory.
std::string squareLink();
// The Arbat's way to the bank.
std::string arbatLink();
// The shop's certificate, for stars or for white teeth.
std::string certificateGoods(const GameState &state);
// A purchase of the shop's item: the shop's notice when the item is the certificate,
// nothing when it is another item.
std::optional<std::string> buyCertificate(GameState &state, const std::string &item);
// The character page's part: the certificate when owned, and the nano-petriki.
std::string characterFragment(GameState &state);

} // namespace bank
} // namespace quor::practice

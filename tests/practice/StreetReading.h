#pragma once

#include <array>
#include <string>

namespace quor::practice::test {

// How the bot reads the street's pages, written plainly from the game's markers, so the
// tests can check that the practice pages carry them. All on the serialized page text.

// The opponent offered in the alleys.
struct OpponentRead {
    std::string nick;
    std::string clan; // "0": no clan link
    std::string level;
    std::array<std::string, 7> stats; // the second occurrence of each label
};
OpponentRead readOpponent(const std::string &text);

// The result of a fight.
struct OutcomeRead {
    bool hasResult = false; // "Результат боя №"
    std::string winner; // after "<DIV>Победитель: ", the third ">", up to a space
    std::string money; // after "получает <SPAN class=tugriki", the first ">", up to "<"
    std::string experience; // "0" when "class=expa" is absent
    std::string ore; // before "/images/ico_krist1.png"; "0" when absent
};
OutcomeRead readOutcome(const std::string &text);

// Whether "00:00:00" … the given timer text stands less than 120 characters after the
// rest marker "Отдохните после драки:".
bool timerNearRestMarker(const std::string &text, const std::string &timer);

} // namespace quor::practice::test

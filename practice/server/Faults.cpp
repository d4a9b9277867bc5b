/*
 * Keeps one counter per fault kind: zero is off, a positive number is the uses left, a negative
 * one lasts until cleared. Arming overwrites the counter, and taking a fault counts a positive one
 * down.
 */
#include "server/Faults.h"

namespace quor::practice {

namespace {

// Indexed by the value of FaultKind, so a new kind needs its name at the same position here.
constexpr std::array<const char *, faultKindCount> names { "error500", "error502", "error503",
    "error504", "nointernet", "errorbody", "chat", "hang", "badlogin", "makerhang", "layout" };

} // namespace

std::optional<FaultKind> Faults::parse(std::string_view name)
{
    for (size_t i = 0; i < names.size(); ++i) {
        if (name == names[i])
            return static_cast<FaultKind>(i);
    }
    return std::nullopt;
}

const char *Faults::name(FaultKind kind)
{
    return names[index(kind)];
}

void Faults::arm(FaultKind kind, int count)
{
    m_left[index(kind)] = count < 0 ? untilCleared : count;
}

bool Faults::take(FaultKind kind)
{
    int &left = m_left[index(kind)];
    if (left == 0)
        return false;
    if (left > 0)
        --left;
    return true;
}

std::optional<FaultKind> Faults::takePageFault()
{
    // Stops at the first armed kind and leaves the others' counts alone: with error500=2 and
    // chat=1, two pages get error500 and the third gets chat.
    for (FaultKind kind : { FaultKind::Error500, FaultKind::Error502, FaultKind::Error503,
             FaultKind::Error504, FaultKind::NoInternet, FaultKind::ErrorBody, FaultKind::Chat }) {
        if (take(kind))
            return kind;
    }
    return std::nullopt;
}

std::string Faults::describe() const
{
    std::string text;
    for (size_t i = 0; i < m_left.size(); ++i) {
        if (m_left[i] == 0)
            continue;
        text += std::string("fault.") + names[i] + "="
            + (m_left[i] < 0 ? std::string("until-cleared") : std::to_string(m_left[i])) + "\n";
    }
    return text;
}

} // namespace quor::practice

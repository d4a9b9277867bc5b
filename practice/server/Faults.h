#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quor::practice {

// Faults switched on for tests and demos. Each kind is off, on for the next N game
// pages (log-ins for BadLogin, the maker's pages for MakerHang), or on until cleared.
// Layout is not a page of its own: the areas render their pages as a redesigned game
// would, every activity running as before but no countdown shown (no "[hh:mm:ss]" in
// the title, no countdown element on the page).
enum class FaultKind {
    Error500,
    Error502,
    Error503,
    Error504,
    NoInternet, // the browser's "no Internet connection" page
    ErrorBody, // a page marked as the browser's error body
    Chat, // the chat frameset instead of the page
    Hang, // the page never finishes loading
    BadLogin, // the log-in is rejected whatever the credentials
    MakerHang, // the maker's page never finishes loading (the maker's site is silent)
    Layout, // the game redesigned: its pages show running activities without countdowns
};
constexpr int faultKindCount = 11;

class Faults {
public:
    static constexpr int untilCleared = -1;

    static std::optional<FaultKind> parse(std::string_view name);
    static const char *name(FaultKind kind);

    void arm(FaultKind kind, int count = untilCleared); // count 0 switches it off
    void clear(FaultKind kind) { m_left[index(kind)] = 0; }
    void clearAll() { m_left.fill(0); }
    bool active(FaultKind kind) const { return m_left[index(kind)] != 0; }

    // The fault that replaces the next game page, consumed: error pages first (in the
    // order of FaultKind), then the chat frameset.
    std::optional<FaultKind> takePageFault();
    // Whether the next page (served in full otherwise) hangs; consumes one.
    bool takeHang() { return take(FaultKind::Hang); }
    // Whether the next log-in is rejected; consumes one.
    bool takeBadLogin() { return take(FaultKind::BadLogin); }
    // Whether the maker's page asked for now hangs; consumes one.
    bool takeMakerHang() { return take(FaultKind::MakerHang); }
    // Whether the page just served was rendered redesigned; consumes one.
    bool takeLayout() { return take(FaultKind::Layout); }

    // One "kind=left" line per active fault ("left" is "until-cleared" or a count).
    std::string describe() const;

private:
    static size_t index(FaultKind kind) { return static_cast<size_t>(kind); }
    bool take(FaultKind kind);

    std::array<int, faultKindCount> m_left {};
};

} // namespace quor::practice

/*
 * Finds accounts by email and returns the game to a remembered start. remember copies the areas'
 * state into m_initial and reset copies it back, so remember has to run first, and a new area must
 * be added to both.
 */
#include "server/GameState.h"

namespace quor::practice {

namespace {

// Ignores case for A to Z alone; other bytes must match exactly.
bool sameEmail(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

const Account *GameState::findAccount(const std::string &email) const
{
    for (const Account &account : accounts) {
        if (sameEmail(account.email, email))
            return &account;
    }
    return nullptr;
}

void GameState::remember()
{
    // Filled by position, so the order must match m_initial's fields.
    m_initial = { accounts, faults, oldVersion, restOnVisit, alley, police, recovery, clock.speed(),
        care, metro, thimbles, patrol, job, bank, carRaid, huntClub, pipeline, quests };
}

void GameState::reset()
{
    accounts = m_initial.accounts;
    faults = m_initial.faults;
    oldVersion = m_initial.oldVersion;
    restOnVisit = m_initial.restOnVisit;
    alley = m_initial.alley;
    police = m_initial.police;
    recovery = m_initial.recovery;
    care = m_initial.care;
    metro = m_initial.metro;
    thimbles = m_initial.thimbles;
    patrol = m_initial.patrol;
    job = m_initial.job;
    bank = m_initial.bank;
    carRaid = m_initial.carRaid;
    huntClub = m_initial.huntClub;
    pipeline = m_initial.pipeline;
    quests = m_initial.quests;
    // Only the speed returns; game time runs on from where it is.
    clock.setSpeed(m_initial.speed);
    sessions.expireAll();
    cooldowns.clear();
    log.clear();
}

} // namespace quor::practice

#pragma once

#include "cycle/PassLadder.h"

#include <functional>

namespace quor {

// Where the fights hand over to an activity that is built elsewhere (patrol, metro,
// fast-food job, hunting club, ability training). Each activity fills its
// entry when it exists; an empty entry behaves as if that activity's option were off:
// the fights never pretend that it ran.
//
// Entries that end the pass answer NextPass or EndOfRun as the activity ends.
struct FightHandovers {
    using Activity = std::function<StepResult()>;

    // Patrol: the patrol already running (">Улизнуть с патрулирования<" on the alley
    // page), and a new patrol from the alley page.
    Activity ResumePatrol;
    Activity StartPatrol;
    // Metro: go and search for ore; wait for a search in progress.
    Activity GoToMetro;
    Activity WaitOreSearchEnd;
    // Fast-food job: start a shift; wait for the shift in progress.
    Activity StartShift;
    Activity WaitShiftEnd;
    // The hunting club before the black list: GoOn when it attacked nobody.
    Activity HuntingClub;
    // Ability training after a fight when its condition holds (it leaves the alley page
    // loaded again); GoOn in every case unless the run ended.
    Activity TrainAbilities;
};

} // namespace quor

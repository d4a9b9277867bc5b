#pragma once

#include "context/BotContext.h"
#include "cycle/PassLadder.h"

#include <QString>

#include <functional>

namespace quor {

class CharacterReader;
class ElementActions;
class PageDriver;
class Operator;
class RunControl;
class SettingsSaver;
struct BotState;

// The steps of the pass that belong to the cycle itself:
//  1 save: settings edited meanwhile are stored and take effect from this pass on; a
//    save that fails posts its error and notifies once (popup and sound), and the run
//    goes on; a run already stopped ends here without saving;
//  2 refresh: the character page ("pers") and the character's values;
// 20 run mode: the job-only and metro-only runs go to their activity or stop when the
//    level is too low;
// 21 Stop flag: the run ends when it is set.
class CoreSteps {
public:
    using Activity = std::function<StepResult()>;

    CoreSteps(BotContext &ctx, SettingsSaver &saver);

    // Puts the four steps in their slots.
    void addTo(PassLadder &ladder);

    // The activities the run mode step hands over to (StartShift, GoToMetro). Until
    // one is set, its run mode just ends the pass (the refresh's page pause paces it).
    void setStartShift(Activity activity) { m_startShift = std::move(activity); }
    void setGoToMetro(Activity activity) { m_goToMetro = std::move(activity); }

    StepResult save();
    StepResult refresh();
    StepResult runMode();
    StepResult stopFlag();

private:
    BotContext &m_ctx;
    SettingsSaver &m_saver;
    Activity m_startShift;
    Activity m_goToMetro;
    QString m_saveError; // of the last save that failed, until one succeeds
};

} // namespace quor

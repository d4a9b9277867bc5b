/*
 * Puts the whole practice game together by calling each area's registration function once on the
 * same router. The areas do not register themselves, so one that is declared but not called here
 * has no pages.
 */
#include "areas/Areas.h"

namespace quor::practice {

void registerAreas(Router &router)
{
    registerAssets(router);
    registerLogin(router);
    registerCharacter(router);
    registerAlley(router);
    registerFights(router);
    registerPolice(router);
    registerMetro(router);
    registerPatrol(router);
    registerJob(router);
    registerStreetAssets(router);
    registerMaker(router);
    registerFaultPages(router);
    registerControl(router);
    registerCare(router);
    registerPetArena(router);
    registerTrainer(router);
    registerThimbles(router);
    registerBank(router);
    registerCarRaid(router);
    registerHuntClub(router);
    registerPipeline(router);
    registerQuests(router);
}

} // namespace quor::practice

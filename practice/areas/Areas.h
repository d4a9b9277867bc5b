#pragma once

namespace quor::practice {

class Router;

// Every area of the practice game adds its pages to the router. A new area (the alleys'
// fights, the metro, patrols, the job...) is a new file with one of these functions and
// a line in registerAreas().
void registerAreas(Router &router);

void registerAssets(Router &router);
void registerLogin(Router &router);
void registerCharacter(Router &router);
void registerAlley(Router &router);
void registerFights(Router &router);
void registerPolice(Router &router);
void registerMetro(Router &router);
void registerPatrol(Router &router);
void registerJob(Router &router);
void registerStreetAssets(Router &router);
void registerMaker(Router &router);
void registerFaultPages(Router &router);
void registerControl(Router &router);
void registerCare(Router &router);
void registerPetArena(Router &router);
void registerTrainer(Router &router);
void registerThimbles(Router &router);
void registerBank(Router &router);
void registerCarRaid(Router &router);
void registerHuntClub(Router &router);
void registerPipeline(Router &router);
void registerQuests(Router &router);

} // namespace quor::practice

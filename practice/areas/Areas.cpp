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
    registerWork(router);
    registerStreetAssets(router);
    registerMaker(router);
    registerFaultPages(router);
    registerControl(router);
    registerThimbles(router);
}

} // namespace quor::practice

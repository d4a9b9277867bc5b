#include "areas/Areas.h"

namespace quor::practice {

void registerAreas(Router &router)
{
    registerAssets(router);
    registerLogin(router);
    registerCharacter(router);
    registerAlley(router);
    registerMaker(router);
    registerFaultPages(router);
    registerControl(router);
}

} // namespace quor::practice

// The deployment pipelines of the three targets come with their own work; until then a
// deployment through them does nothing.
#include "targets/CWebLogic60Target.h"

void CWebLogic60Target::doDeploy(bool, bool, const std::string&) {}

// The deployment pipelines of the three targets come with their own work; until then a
// deployment through them does nothing.
#include "targets/CSunRefImpl20Target.h"
#include "targets/CWebLogic60Target.h"

void CWebLogic60Target::doDeploy(bool, bool, const std::string&) {}
void CSunRefImpl20Target::doDeploy(bool, bool, const std::string&) {}

// Members of the shared services object whose work has not landed yet. Each area's real
// implementation replaces its block here.
#include "model/CDeployVeskCommon.h"

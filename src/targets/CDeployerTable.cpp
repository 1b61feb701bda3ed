// The deployer table: a configuration's class string chooses the target implementation.
// It lives with the targets so that the configuration knows none of them.
#include "config/CDeployTargetCfg.h"
#include "platform/DeployError.h"
#include "platform/Text.h"
#include "targets/CSunRefImpl20Target.h"
#include "targets/CWebLogic60Target.h"
#include "targets/CWebSphere35Target.h"

namespace {

// The creators capture nothing, so plain function pointers can hold them, and each call makes a
// new target.
struct DeployerEntry {
  const char* classString;
  std::unique_ptr<IDeployTarget> (*create)();
};

// setUp receives the concrete type, so it can call that type's own setters before the result is
// narrowed to IDeployTarget.
template <typename Target, typename SetUp>
std::unique_ptr<IDeployTarget> make(SetUp setUp) {
  auto target = std::make_unique<Target>();
  setUp(*target);
  return target;
}

// Several class strings share a target class and differ only in set-up: "deploy.tomcat32" makes a
// CSunRefImpl20Target and names "tomcat32" as its deploy target, while "deploy.sunref20" leaves it
// as constructed.
const DeployerEntry kDeployers[] = {
    {"deploy.weblogic51", [] { return make<CWebLogic60Target>([](auto& t) { t.setWeblogic51(); }); }},
    {"deploy.weblogic60", [] { return make<CWebLogic60Target>([](auto& t) { t.setWeblogic60(); }); }},
    {"deploy.weblogic61", [] { return make<CWebLogic60Target>([](auto& t) { t.setWeblogic61(); }); }},
    {"deploy.websphere35", [] { return make<CWebSphere35Target>([](auto&) {}); }},
    {"deploy.websphere4",
     [] { return make<CWebSphere35Target>([](auto& t) { t.setWebsphereVersion("4.0"); }); }},
    {"deploy.sunref20", [] { return make<CSunRefImpl20Target>([](auto&) {}); }},
    {"deploy.tomcat32",
     [] { return make<CSunRefImpl20Target>([](auto& t) { t.setDeployTarget("tomcat32"); }); }},
};

}  // namespace

// The match is exact, including case. An unknown class raises an error rather than giving a null
// pointer.
std::unique_ptr<IDeployTarget> CDeployTargetCfg::getDeployer() const {
  for (const DeployerEntry& entry : kDeployers)
    if (class_ == entry.classString) return entry.create();
  // Class and name are escaped and cut to about 80 bytes each, so odd or long configuration values
  // cannot garble the message.
  throw platform::DeployError("CDeployTargetCfg.getDeployer", "unknown deployer", classOrigin,
                              "the class \"" + text::forMessage(class_, 80) + "\" of the target \"" +
                                  text::forMessage(name_, 80) + "\"");
}

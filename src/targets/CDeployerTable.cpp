// The deployer table: a configuration's class string chooses the target implementation and
// the facts that go with it. It lives with the targets so that the configuration knows none
// of them.
#include "targets/CDeployerTable.h"

#include "config/CDeployTargetCfg.h"
#include "platform/DeployError.h"
#include "platform/Text.h"
#include "targets/CSunRefImpl20Target.h"
#include "targets/CWebLogic60Target.h"
#include "targets/CWebSphere35Target.h"

namespace {

// SetUp runs on the concrete type, before the object is handed on as the interface, so a row can
// call setters that belong to one target class. The rows' lambdas capture nothing, which lets them
// convert to the plain function pointer DeployerRow::create.
template <typename Target, typename SetUp>
std::unique_ptr<IDeployTarget> make(SetUp setUp) {
  auto target = std::make_unique<Target>();
  setUp(*target);
  return target;
}

}  // namespace

namespace deployers {

// The class string is compared exactly with the configuration's, so changing it cuts off
// configurations that use it. The three WebLogic rows share CWebLogic60Target and differ by the
// setter called on it; facts a row leaves out keep the defaults of TargetFacts.
const DeployerRow kWeblogic51 = {"deploy.weblogic51",
                                 [] { return make<CWebLogic60Target>([](auto& t) { t.setWeblogic51(); }); },
                                 {.displayName = "Weblogic 5.1",
                                  .serverLabel = "Weblogic 5.1",
                                  .versions = J2eeVersions::Only12,
                                  .onlyModule = ModuleKind::EjbJar,
                                  .needsPassword = true,
                                  .refusesEjb20AndMessageDriven = true,
                                  .server = {"Weblogic 5.1 Home Directory", "lib\\weblogicaux.jar"}}};

const DeployerRow kWeblogic60 = {"deploy.weblogic60",
                                 [] { return make<CWebLogic60Target>([](auto& t) { t.setWeblogic60(); }); },
                                 {.displayName = "Weblogic 6.0", .needsPassword = true}};

const DeployerRow kWeblogic61 = {"deploy.weblogic61",
                                 [] { return make<CWebLogic60Target>([](auto& t) { t.setWeblogic61(); }); },
                                 {.displayName = "Weblogic 6.1",
                                  .needsPassword = true,
                                  .server = {"Weblogic 6.1 Home Directory", "lib\\weblogic.jar"}}};

// The WebSphere deployments look for the EJB deployment tool.
constexpr ServerFile kWebSphereServer = {"WebSphere Home Directory", "bin\\EJBDeploy.bat"};

// Known by no name: under whatever name it is configured, it has the facts of any other target
// (its deployment looks for the WebSphere tool all the same).
const DeployerRow kWebSphere35 = {"deploy.websphere35",
                                  [] { return make<CWebSphere35Target>([](auto&) {}); },
                                  {.server = kWebSphereServer}};

// The same class as kWebSphere35, told its version. Of the two only this row has a display name,
// so only this one can be found by factsByDisplayName.
const DeployerRow kWebSphere4 = {
    "deploy.websphere4",
    [] { return make<CWebSphere35Target>([](auto& t) { t.setWebsphereVersion("4.0"); }); },
    {.displayName = "WebSphere 4.0",
     .serverLabel = "WebSphere",
     .versions = J2eeVersions::Only12,
     .refusesEjb20AndMessageDriven = true,
     .server = kWebSphereServer}};

const DeployerRow kSunRefImpl = {"deploy.sunref20",
                                 [] { return make<CSunRefImpl20Target>([](auto&) {}); },
                                 {.displayName = "Sun J2EE Reference Implementation (J2EE 1.3)",
                                  .serverLabel = "SunRI",
                                  .versions = J2eeVersions::Only13,
                                  .takesTagLibraries = true,
                                  .server = {"Sun J2EE Home Directory", "bin\\deploytool"}}};

// Shares CSunRefImpl20Target with kSunRefImpl; the string given to setDeployTarget is what sets
// the two apart.
const DeployerRow kTomcat = {
    "deploy.tomcat32",
    [] { return make<CSunRefImpl20Target>([](auto& t) { t.setDeployTarget("tomcat32"); }); },
    {.displayName = "Web Server (J2EE 1.2)",
     .serverLabel = "tomcat32",
     .versions = J2eeVersions::Only12,
     .onlyModule = ModuleKind::War,
     .takesTagLibraries = true,
     .server = {"Web Server Home Directory", ""}}};

namespace {
// A new row takes effect only once it is listed here, as both lookups and the error text walk this
// array. It holds pointers, so the rows stay the very objects that other code names, such as
// kTomcat.
const DeployerRow* const kRows[] = {&kWeblogic51, &kWeblogic60, &kWeblogic61, &kWebSphere35,
                                    &kWebSphere4, &kSunRefImpl, &kTomcat};
}  // namespace

std::span<const DeployerRow* const> rows() { return kRows; }

// Rows without a display name are skipped, so an empty name gives the defaults and not the facts
// of kWebSphere35. The reference is to static data and outlives the caller.
const TargetFacts& factsByDisplayName(std::string_view name) {
  static const TargetFacts kAnyOther;
  for (const DeployerRow* row : kRows)
    if (!row->facts.displayName.empty() && row->facts.displayName == name) return row->facts;
  return kAnyOther;
}

}  // namespace deployers

// Makes a new target at each call, which the caller owns. A missing or unknown class throws, so
// callers get no null pointer to check for.
std::unique_ptr<IDeployTarget> CDeployTargetCfg::getDeployer() const {
  for (const DeployerRow* row : deployers::rows())
    if (class_ == row->classString) return row->create();
  // The name and the class come from the configuration, so forMessage escapes and shortens them
  // before they go into an error.
  const std::string target = "the target \"" + text::forMessage(name_, 80) + "\"";
  if (class_.empty()) {
    // Built from the rows, so the list keeps up with the table: "deploy.weblogic51,
    // deploy.weblogic60" and so on.
    std::string classes;
    for (const DeployerRow* row : deployers::rows()) {
      if (!classes.empty()) classes += ", ";
      classes += row->classString;
    }
    throw platform::DeployError("CDeployTargetCfg.getDeployer", "unknown deployer", classOrigin,
                                target + " has no <class>; the classes are " + classes);
  }
  throw platform::DeployError("CDeployTargetCfg.getDeployer", "unknown deployer", classOrigin,
                              "the class \"" + text::forMessage(class_, 80) + "\" of " + target);
}

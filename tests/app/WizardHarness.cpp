/*
 * Drives the wizard's controller from test code, with a view that has no window. The constructor
 * writes the model to a scratch folder, installs it as the host's document, loads the
 * configuration and joins controller and view. A test then loads the window, moves to step 1 and
 * edits property rows through the same controller calls that the events of a real grid and text
 * box would make.
 */
#include "WizardHarness.h"

#include "modeldoc/DocShellProvider.h"
#include "platform/Paths.h"
#include "support/PropertyFixture.h"

namespace apptest {

const char* const kShopModel = R"(<?xml version="1.0"?>
<models>
  <model name="Shop" kinds="Java" project="Shop Project">
    <property set="Java" name="JavaModelType" value="Code"/>
    <package name="shop">
      <class name="CartServlet" stereotype="HttpServlet"/>
      <class name="Util"/>
      <class name="CartBean" stereotype="EJBImplementation"/>
      <component name="Cart" stereotype="EJBSessionBean">
        <resides class="CartBean" stereotype="EJBImplementation"/>
      </component>
    </package>
  </model>
  <model name="web" stereotype="VirtualDirectory" kinds="Web" project="Shop Web">
    <property set="Web" name="Context" value="shopctx"/>
    <class name="index.jsp" stereotype="ServerPage"/>
  </model>
  <selection><element ref="Shop::shop::CartServlet"/><element ref="web::index.jsp"/></selection>
</models>
)";

WizardHarness::WizardHarness(const std::string& modelXml) {
  const std::string model = (temp.path() / "model.xml").string();
  testsupport::writeFile(model, modelXml);
  modeldoc::installModelDocumentHost(model);
  quaylo.load(platform::exeDir() + "/quaylo.xml");
  settingsPath = (temp.path() / "tessary.properties").string();
  // The controller gets the addresses of quaylo and view, which are members of the harness, so
  // both must outlive it.
  controller = std::make_unique<CDeployController>();
  controller->setQuaylo(&quaylo);
  controller->setForm(&view);
}

// Ends the controller while every other member still exists, whatever order they are declared in.
WizardHarness::~WizardHarness() { controller.reset(); }

void WizardHarness::load() { controller->Execute(); }

void WizardHarness::toStep1(const std::string& target, const std::string& module, bool j2ee13) {
  // A page below 0 means that the window has not been loaded yet. A test that has called load()
  // itself keeps what it changed since.
  if (view.page() < 0) load();
  view.selectTarget(target);
  view.selectModule(module);
  if (j2ee13)
    view.selectJ2ee13();
  else
    view.selectJ2ee12();
  next();
}

CDeployProperty& WizardHarness::property(int row) {
  // Grid rows count from 1 and entries from 0, so row 3 is entry 2. Row 0 or the -1 of rowOf would
  // turn into a huge index.
  return controller->getTargetCfg()->getProperties().entryAt(static_cast<std::size_t>(row - 1)).value;
}

int WizardHarness::rowOf(const std::string& propertyName) {
  const PropertyMap& properties = controller->getTargetCfg()->getProperties();
  for (std::size_t i = 0; i < properties.size(); ++i)
    if (properties.entryAt(i).key == propertyName) return static_cast<int>(i) + 1;
  return -1;
}

void WizardHarness::type(int row, const std::string& text) {
  // The order is that of a user's click: the old cell is left while it is still current, then the
  // current cell moves, then the new one is entered. Only after that does the text change.
  controller->propertySheet().leaveCell();
  view.setCurrentCell(row, 1);
  controller->propertySheet_EnterCell();
  view.setTextBoxText(text);
  controller->propertySheet().textBoxChanged();
}

CDeployTargetCfg& WizardHarness::addTarget(const std::string& name,
                                           std::initializer_list<CDeployProperty> properties) {
  CDeployTargetCfg cfg;
  cfg.setName(name);
  cfg.setClass("deploy.sunref20");
  for (const CDeployProperty& p : properties) cfg.addProperty(p);
  quaylo.addTarget(std::move(cfg));
  // cfg has been moved from by now, so the reference must come from the registry's own copy.
  return *quaylo.getTargets().find(name);
}

CDeployProperty prop(const std::string& name, const std::string& value, int type) {
  return testsupport::makeProperty(name, value, type);
}

}  // namespace apptest

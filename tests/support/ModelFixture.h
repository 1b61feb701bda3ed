#pragma once

// A model document opened for one test, with the shared services wired to it.
//
//   testsupport::ModelFixture fx(R"(<models>
//     <model name="Shop" kinds="Java"> <class name="Cart"/> </model>
//   </models>)");
//   host::Element* cart = fx.element("Shop::Cart");   // by qualified name; throws when absent
//   fx.common.getEjbReferences(cart);                  // CDeployVeskCommon on this document's J2EE service
//   fx.j2ee().logEntries();                            // every WriteLog entry, kept in memory
//
// fx.common's open models are fx.models() (so fx.common.models().findElementById works) and
// the fixture is the controller: GetShell gives the document's shell, getCommon gives
// fx.common. The rest is DocumentFixture's (support/DocumentFixture.h).

#include "core/CDeployVeskCommon.h"
#include "core/IController.h"
#include "support/DocumentFixture.h"

namespace testsupport {

class ModelFixture : public DocumentFixture, public IController {
 public:
  explicit ModelFixture(const std::string& xml, const std::filesystem::path& baseDir = {});
  explicit ModelFixture(File file);
  ~ModelFixture() override;

  CDeployVeskCommon common;

  host::Shell* GetShell() override { return shell(); }
  CDeployVeskCommon& getCommon() override { return common; }

 private:
  void wire();
};

}  // namespace testsupport

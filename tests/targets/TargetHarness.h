#pragma once

// What the target tests share: the sample's model document with a selection of the test's
// own, a stand-in vendor home of the test's own, and a deployment target driven in process
// as the controller drives it, with the shipped quaylo.xml and the real shared services.
//
//   targettest::TargetHarness h("Sun J2EE Reference Implementation (J2EE 1.3)");
//   h.set("Sun J2EE Home Directory", h.standInHome("sunri").string());
//   h.fillTrees("EAR");
//   h.tickAll();
//   h.deploy(true, "EAR");
//   h.fx.j2ee().calls();   // what the host's J2EE service was asked

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/CQuayloCfg.h"
#include "core/SelectionTree.h"
#include "support/ModelFixture.h"
#include "support/TestSupport.h"
#include "tools/IDeployForm.h"

class IDeployTarget;

namespace targettest {

// The sample application's model document written to folder/model.xml, its paths made
// absolute so that it works from there, with these elements (qualified names) selected.
std::filesystem::path writeSampleModel(const std::filesystem::path& folder,
                                       const std::vector<std::string>& selection);

// The sample's web tier without what a Servlet 2.2 web.xml cannot describe (its filter and
// listener): the pages, the servlet, the tag handlers and the price formatter.
std::vector<std::string> sampleWebTier();

// A copy of the stand-in vendor home built in the test tree (tests/standins/<name>-home), so
// that its calls.log is this test's alone.
std::filesystem::path copyStandInHome(const std::string& name, const std::filesystem::path& to);

// The lines of home/calls.log, one per call of a stand-in tool.
std::vector<std::string> standInCalls(const std::filesystem::path& home);

// The entries of an archive, sorted.
std::vector<std::string> sortedEntries(const std::filesystem::path& archive);

// An archive at that path packed by the JDK's jar tool, holding these entries (name, content).
void packArchive(const std::filesystem::path& archive, const std::map<std::string, std::string>& entries);

// Whether every file passes xmlvalidation (well-formed, and valid where the catalog names its
// DTD); the problems otherwise.
::testing::AssertionResult descriptorsValid(const std::vector<std::filesystem::path>& files);

// The wizard window's progress bar: every value set, in order.
class ProgressRecorder : public IDeployForm {
 public:
  void showProgress(int percent) override { values.push_back(percent); }
  void refresh() override { ++refreshes; }
  std::vector<int> values;
  int refreshes = 0;
};

// One target of the shipped quaylo.xml over a model document, with TEMP and the working
// directory in a folder of the test's own. Its deployments share one services object, as
// those of one run of the program would.
class TargetHarness {
 public:
  explicit TargetHarness(
      const std::string& targetName,
      const std::filesystem::path& model = testsupport::sourcePath("examples/shop/model.xml"));
  explicit TargetHarness(const std::string& targetName, const std::string& modelText);
  ~TargetHarness();

  // Another target of the configuration for the fillTrees and deploy that follow.
  void chooseTarget(const std::string& targetName);
  void set(const std::string& property, const std::string& value);
  // A stand-in vendor home copied below the temporary folder.
  std::filesystem::path standInHome(const std::string& name);

  // Fills the trees as the wizard's steps 2 and 3 do for that module kind (the host's
  // selection ticked), on a new target object.
  void fillTrees(const std::string& module);
  void tickAll();
  // Tells the stand-in host the WAR's name the services hold, which its runtime descriptor
  // names the web module by, then deploys.
  void deploy(bool j2ee13, const std::string& module);

  std::filesystem::path workDir() const { return temp.path() / "DeployTemp"; }
  // The log entries so far.
  const std::vector<std::string>& log();
  // The arguments of each call of that J2EE-service operation.
  std::vector<std::vector<std::string>> callsOf(const std::string& operation);

  testsupport::ScopedTempDir temp;
  testsupport::RecordingUserInterface ui;
  testsupport::ModelFixture fx;
  CQuayloCfg quaylo;
  CDeployTargetCfg* cfg = nullptr;
  ProgressRecorder form;
  SelectionTree webTree, ejbTree;
  std::unique_ptr<IDeployTarget> target;
};

}  // namespace targettest

/*
 * Runs the gathering half of a deployment on the shop example, so that tests start from a filled
 * working directory. The constructor fills one selection tree for the EJB tier and one for the web
 * tier, ticks both and has the fixture's CDeployVeskCommon gather from them into DeployTemp. That
 * order is needed: ticking reaches just the nodes already in a tree, and gathering comes after
 * both. The other methods work on the same folder, log and model.
 */
#include "app/SampleWorkingDirectory.h"

#include "descriptors/CWeblogic61_WebHelper.h"
#include "modeldoc/DocJ2EEService.h"

namespace fs = std::filesystem;

namespace verifytest {
namespace {

void tickAll(SelectionTree& tree) {
  for (std::size_t i = 0; i < tree.count(); ++i) tree.at(i)->checked = true;
}

}  // namespace

SampleWorkingDirectory::SampleWorkingDirectory()
    : fx(testsupport::ModelFixture::File{testsupport::sourcePath("examples/shop/model.xml")}),
      work(temp.path() / "DeployTemp") {
  CDeployVeskCommon& common = fx.common;
  common.SetInitialize("", work.string(), "", "", "", "", "Shop", "", "", "", "", "", "");
  TreeNode* ejbs = ejbTree_.add(nullptr, "EJBs", "EJBs");
  TreeNode* ejbJava = ejbTree_.add(nullptr, "Java Classes", "Java Classes");
  common.PopulateEJB(ejbTree_, fx.models());
  common.SetInitializeNodesForEJB(ejbs, ejbJava);
  // Ticked after PopulateEJB, as nodes added later would stay as they were created.
  tickAll(ejbTree_);
  TreeNode* webFiles = webTree_.add(nullptr, "Web Files", "Web Files");
  TreeNode* servlets = webTree_.add(nullptr, "Servlets", "Servlets");
  TreeNode* webJava = webTree_.add(nullptr, "Java Classes", "Java Classes");
  common.PopulateWEB(webTree_, fx.models());
  common.SetInitializeNodesForWEB(webJava, servlets, webFiles);
  tickAll(webTree_);
  std::string ejbFolder;
  common.GatherArtifacts(ejbFolder);
  CWeblogic61_WebHelper writer;
  // The walk starts at the heading's first child, so the heading itself is not handed over as an
  // artifact.
  common.GatherWebArtifacts(webFiles->firstChild(), writer);
  common.GatherWebArtifacts(servlets->firstChild(), writer);
}

void SampleWorkingDirectory::write(const std::string& relative, const std::string& text) const {
  testsupport::writeFile(work / relative, text);
}

void SampleWorkingDirectory::remove(const std::string& relative) const { fs::remove(work / relative); }

std::vector<std::string> SampleWorkingDirectory::logLines(const std::string& prefix) {
  std::vector<std::string> lines;
  // Searching backwards from position 0 can match at the start of the line alone; an empty prefix
  // keeps every line.
  for (const std::string& line : fx.j2ee().logEntries())
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

std::string SampleWorkingDirectory::element(const std::string& qualifiedName) const {
  host::Element* e = fx.element(qualifiedName);
  return " (model element \"" + e->getName() + "\" " + e->getId() + ")";
}

}  // namespace verifytest

#include "targets/TargetHarness.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "config/CDeployTargetCfg.h"
#include "core/CDeployVeskCommon.h"
#include "modeldoc/DocJ2EEService.h"
#include "platform/Paths.h"
#include "platform/Spawn.h"
#include "support/GrammarAgreement.h"
#include "support/TestJdk.h"
#include "targets/CDeployerTable.h"
#include "targets/IDeployTarget.h"
#include "tools/XmlValidation.h"

namespace fs = std::filesystem;

namespace targettest {

fs::path writeSampleModel(const fs::path& folder, const std::vector<std::string>& selection) {
  const fs::path sample = testsupport::sourcePath("examples/shop");
  pugi::xml_document doc;
  // parse_default drops comments, so parse_comments is added to carry them into the saved copy.
  if (!doc.load_file((sample / "model.xml").c_str(), pugi::parse_default | pugi::parse_comments))
    throw std::runtime_error("cannot read the sample's model.xml");
  pugi::xml_node models = doc.child("models");
  for (pugi::xml_node model : models.children("model")) {
    // A model that names its own projectRoot keeps it.
    if (!model.attribute("projectRoot")) model.append_attribute("projectRoot") = sample.c_str();
    if (pugi::xml_attribute output = model.attribute("outputLocation"))
      output = (sample / output.value()).c_str();
  }
  models.remove_child("selection");
  // The new selection takes its place ahead of securityRoles, which has to exist: without it
  // pugixml returns a null node and ignores the appends below.
  pugi::xml_node chosen = models.insert_child_before("selection", models.child("securityRoles"));
  for (const std::string& ref : selection)
    chosen.append_child("element").append_attribute("ref") = ref.c_str();
  const fs::path path = folder / "model.xml";
  if (!doc.save_file(path.c_str())) throw std::runtime_error("cannot write " + path.string());
  return path;
}

std::vector<std::string> sampleWebTier() {
  return {"ShopWeb", "ShopModel::com::acme::shop::web::CatalogServlet", "ShopModel::com::acme::shop::tags",
          "ShopModel::com::acme::shop::util"};
}

fs::path copyStandInHome(const std::string& name, const fs::path& to) {
  const fs::path built = fs::path(DEPLOY_STANDINS_DIR) / (name + "-home");
  if (!fs::is_directory(built))
    throw std::runtime_error("the stand-in home " + built.string() + " is not built");
  fs::create_directories(to);
  // Overwriting lets a second copy into the same folder succeed, but files that exist only in the
  // destination stay.
  fs::copy(built, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  return to;
}

std::vector<std::string> standInCalls(const fs::path& home) {
  std::vector<std::string> calls;
  // No log file means that no tool was called, which is an empty result and not an error.
  if (!fs::exists(home / "calls.log")) return calls;
  std::stringstream in(testsupport::readFile(home / "calls.log"));
  for (std::string line; std::getline(in, line);) calls.push_back(line);
  return calls;
}

std::vector<std::string> sortedEntries(const fs::path& archive) {
  std::vector<std::string> entries = packagingtest::archiveEntries(archive.string());
  std::sort(entries.begin(), entries.end());
  return entries;
}

void packArchive(const fs::path& archive, const std::map<std::string, std::string>& entries) {
  const fs::path staging = archive.string() + ".entries";
  fs::remove_all(staging);
  for (const auto& [entry, content] : entries) testsupport::writeFile(staging / entry, content);
  spawn::runProcess(
      {packagingtest::jdkHome() + "/bin/jar", "cf", archive.string(), "-C", staging.string(), "."}, "");
  fs::remove_all(staging);
}

::testing::AssertionResult descriptorsValid(const std::vector<fs::path>& files) {
  std::string problems;
  for (const fs::path& file : files) {
    if (!fs::exists(file)) {
      problems += file.string() + ": missing\n";
      continue;
    }
    const xmlvalidation::Result result = testsupport::checkDescriptorFile(file.string());
    if (!result.ok()) problems += result.describe(file.string());
  }
  if (problems.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << problems;
}

// ---- TargetHarness --------------------------------------------------------------------------

TargetHarness::TargetHarness(const std::string& targetName, const fs::path& model)
    : fx(testsupport::ModelFixture::File{model}) {
  quaylo.load(platform::exeDir() + "/quaylo.xml");
  chooseTarget(targetName);
}

TargetHarness::TargetHarness(const std::string& targetName, const std::string& modelText)
    : fx(modelText, testsupport::sourcePath("examples/shop")) {
  quaylo.load(platform::exeDir() + "/quaylo.xml");
  chooseTarget(targetName);
}

TargetHarness::~TargetHarness() { target.reset(); }

void TargetHarness::chooseTarget(const std::string& targetName) {
  cfg = quaylo.getTargets().find(targetName);
  if (!cfg) throw std::runtime_error("quaylo.xml has no target " + targetName);
  cfg->tempDir = temp.str();
  set("JDK Root Directory", packagingtest::jdkHome());
}

void TargetHarness::set(const std::string& property, const std::string& value) {
  cfg->getProperties().at(property).value = value;
}

fs::path TargetHarness::standInHome(const std::string& name) {
  return copyStandInHome(name, temp.path() / name);
}

void TargetHarness::fillTrees(const std::string& module) {
  CDeployVeskCommon& common = fx.common;
  common.getKelmSelection();
  common.setApplicationServer(deployers::factsByDisplayName(cfg->getName()));
  target = cfg->getDeployer();
  target->SetController(&fx);
  target->setCfg(cfg);
  common.setCfgOnCommon(cfg);
  target->setModel(&fx.models());
  target->setForm(&form);
  target->setView(&webTree);
  if (module != "EJB-JAR") target->initializeSelectionSheetForWebApp();
  target->setView(&ejbTree);
  if (module != "WAR") target->initializeSelectionSheetForEJBApp();
}

void TargetHarness::tickAll() {
  for (SelectionTree* tree : {&webTree, &ejbTree})
    for (std::size_t i = 0; i < tree->count(); ++i) tree->at(i)->checked = true;
  // Comes after the ticking, so that displayTagLib gets the node already checked; a tree without
  // "Web Files" is skipped.
  if (TreeNode* webFiles = webTree.find("Web Files")) fx.common.displayTagLib(webFiles);
}

void TargetHarness::deploy(bool j2ee13, const std::string& module) {
  fx.j2ee().setWarFileName(fx.common.deployment().warFileName);
  target->doDeploy(j2ee13, false, module);
}

const std::vector<std::string>& TargetHarness::log() { return fx.j2ee().logEntries(); }

// Keeps the order of the calls and their repetitions, so a test can count them.
std::vector<std::vector<std::string>> TargetHarness::callsOf(const std::string& operation) {
  std::vector<std::vector<std::string>> found;
  for (const auto& call : fx.j2ee().calls())
    if (call.operation == operation) found.push_back(call.arguments);
  return found;
}

}  // namespace targettest

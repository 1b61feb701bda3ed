/*
 * Runs the application verifier over a deployment's working directory. The entry points lead to
 * check, which builds an Application from the folders, verifies it and logs the findings, then
 * either lists the descriptors and leaves by exception or tells the user how many errors there
 * are. checked_ and reported_ last from one call to the next, so the end of a deployment knows
 * whether a check took place and a repeated finding is logged once.
 */
#include "verify/DeploymentCheck.h"

#include <filesystem>
#include <optional>
#include <ostream>

#include "core/CDeployVeskCommon.h"
#include "verify/ApplicationVerifier.h"
#include "verify/DeploymentElements.h"
#include "verify/ModuleFiles.h"

namespace verify {
namespace {

// The EJB archive every target packs, and the one the vendor's EJB tool makes of it.
const char* const kEjbArchive = "EJBJar.jar";
const char* const kDeployableEjbArchive = "DEPLOYABLE_EJBJar.jar";

// An empty descriptor skips the first test, so the EAR folder counts as soon as it holds a file.
// Null means the folder takes no part in the verification.
std::unique_ptr<ModuleFiles> folderIfItHolds(const std::string& folder, const std::string& descriptor) {
  auto files = std::make_unique<FolderFiles>(folder);
  if (!descriptor.empty() && !files->contains(descriptor)) return nullptr;
  if (files->names().empty()) return nullptr;
  return files;
}

// The working directory as the archives will hold it: the web and EJB modules in their
// folders, the EAR folder with the archives still to be packed into it.
Application workingDirectory(CDeployVeskCommon& common, bool earOnly) {
  Application application;
  application.ear = folderIfItHolds(common.getEarDir(), "");
  // With the EAR alone, modules and toBePacked stay empty, so no archive is excused as still to be
  // packed.
  if (earOnly) return application;
  if (auto web = folderIfItHolds(common.getWebAppDir(), "WEB-INF/web.xml"))
    application.modules.push_back({Module::Kind::Web, "", std::move(web)});
  if (auto ejb = folderIfItHolds(common.getJavaArtifactDir(), "META-INF/ejb-jar.xml"))
    application.modules.push_back({Module::Kind::Ejb, "", std::move(ejb)});
  application.toBePacked = {common.deployment().warFileName, kEjbArchive, kDeployableEjbArchive};
  return application;
}

}  // namespace

void DeploymentCheck::beforePacking(CDeployVeskCommon& common) { check(common, false); }

void DeploymentCheck::beforePackingEar(CDeployVeskCommon& common) { check(common, true); }

void DeploymentCheck::deploymentEnded(CDeployVeskCommon& common) {
  // Gives a requested listing to a deployment that reached neither check before packing.
  if (listing_ && !checked_) check(common, false);
}

void DeploymentCheck::check(CDeployVeskCommon& common, bool earOnly) {
  if (!enabled_ || common.getWorkingDirectory().empty()) return;
  checked_ = true;
  const Application application = workingDirectory(common, earOnly);
  Report report = ApplicationVerifier(application).run();
  const int errors = reportFindings(common, report);
  // The findings are already logged here. The exception keeps control from returning to the
  // packing step and carries 1 if there were errors, else 0.
  if (listing_) {
    list(report);
    throw StoppedBeforePacking{errors > 0 ? 1 : 0};
  }
  // Warnings alone stay in the log and are not reported to the user.
  if (errors == 0) return;
  common.reportError2User(
      "The deployment descriptors hold " + std::to_string(errors) + (errors == 1 ? " error" : " errors") +
      " (each logged with \"!!!error: \"); the server is likely to refuse the application.");
}

int DeploymentCheck::reportFindings(CDeployVeskCommon& common, Report& report) {
  if (report.findings.empty()) return 0;
  const DeploymentElements elements(common);
  int errors = 0;
  for (Finding& finding : report.findings) {
    // The element is filled in before describe() makes the text that is logged and compared.
    finding.element = elements.find(finding.subjects);
    const std::string text = finding.describe();
    // Texts logged by an earlier check are not counted again: three old errors and one new one
    // return 1.
    if (!reported_.insert(text).second) continue;
    const bool error = finding.severity == Severity::Error;
    errors += error ? 1 : 0;
    common.WriteLog((error ? "!!!error: " : "WARNING: ") + text);
  }
  return errors;
}

void DeploymentCheck::list(const Report& report) {
  std::ostream& out = *listing_;
  out << "The deployment descriptors, not packed:\n";
  for (const std::string& descriptor : report.descriptors) out << "  " << descriptor << "\n";
  out.flush();
}

}  // namespace verify

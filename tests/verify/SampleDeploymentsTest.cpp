// The sample deployed through the real program: each target's descriptors pass the check
// before packing with no finding, the grammar tables judge each as its DTD does, and two
// deployments give the same archives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Spawn.h"
#include "platform/Text.h"
#include "support/GrammarAgreement.h"
#include "support/ProgramRun.h"
#include "support/TestJdk.h"
#include "support/TestSupport.h"
#include "support/WebSphereHome.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

const char* const kGathering = "+++ Creating temporary folders and Gathering artifacts...";

std::vector<std::string> deployArguments(const std::string& target) {
  return {"--model",
          testsupport::sourcePath("examples/shop/model.xml").string(),
          "--batch",
          "--target",
          target,
          "--select",
          "all",
          "--set",
          "JDK Root Directory=" + packagingtest::jdkHome(),
          "--yes"};
}

// What the check before packing logged: its findings name files of the working directory.
std::vector<std::string> findings(const std::string& log, const fs::path& work) {
  std::vector<std::string> found;
  for (const std::string& line : text::split(log, '\n'))
    for (const std::string kind : {"!!!error: ", "WARNING: "})
      if (line.rfind(kind + work.string(), 0) == 0) found.push_back(line);
  return found;
}

std::vector<std::string> archivesBelow(const fs::path& folder) {
  std::vector<std::string> found;
  if (!fs::exists(folder)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".war") || name.ends_with(".jar") || name.ends_with(".ear"))
      found.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

class SampleDeployment : public ::testing::TestWithParam<const char*> {};

// Up to the written descriptors: verified, listed, and nothing packed or run.
TEST_P(SampleDeployment, ItsDescriptorsPassWithNoFinding) {
  testsupport::ProgramRunner runner;
  runner.environment["DEPLOY_PASSWORD"] = "weblogic";
  std::vector<std::string> arguments = deployArguments(GetParam());
  arguments.push_back("--descriptors-only");
  const testsupport::ProgramResult run = runner.run(arguments);
  if (run.log.find(kGathering) == std::string::npos)
    GTEST_SKIP() << "the pipeline of '" << GetParam() << "' deploys nothing yet";
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(findings(run.log, runner.workDir()), IsEmpty());
  EXPECT_THAT(run.out, HasSubstr("The deployment descriptors, not packed:\n  " + runner.workDir().string()));
  EXPECT_THAT(archivesBelow(runner.workDir()), IsEmpty());
  EXPECT_THAT(run.log, Not(HasSubstr(">>>exec: /bin/sh")));
  for (const auto& entry : fs::recursive_directory_iterator(runner.workDir())) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".xml") && !name.ends_with(".tld")) continue;
    EXPECT_TRUE(
        testsupport::grammarVerdictsAgree(testsupport::readFile(entry.path()), entry.path().string()));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, SampleDeployment,
                         ::testing::Values("Weblogic 5.1", "Weblogic 6.0", "Weblogic 6.1", "WebSphere 4.0",
                                           "Sun J2EE Reference Implementation (J2EE 1.3)",
                                           "Web Server (J2EE 1.2)"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name;
                           for (const char* c = info.param; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

std::string sha256(const fs::path& file) {
  return text::split(spawn::runProcess({"sha256sum", file.string()}, ""), ' ').front();
}

// Each archive below the working directory with its SHA-256, after one deployment with
// SOURCE_DATE_EPOCH set; none when the target's pipeline packs nothing.
std::vector<std::pair<std::string, std::string>> deployAndHash(const std::string& target,
                                                               bool websphereHome) {
  testsupport::ProgramRunner runner;
  runner.environment["SOURCE_DATE_EPOCH"] = "1000000000";
  std::vector<std::string> arguments = deployArguments(target);
  const webspheretest::Home home(runner.temp() / "was");
  if (websphereHome)
    arguments.insert(arguments.end(), {"--set", "WebSphere Home Directory=" + home.path().string()});
  const testsupport::ProgramResult result = runner.run(arguments);
  EXPECT_THAT(findings(result.log, runner.workDir()), IsEmpty());
  std::vector<std::pair<std::string, std::string>> hashes;
  for (const std::string& archive : archivesBelow(runner.workDir()))
    hashes.emplace_back(archive, sha256(runner.workDir() / archive));
  return hashes;
}

TEST(SampleDeployments, TwoDeploymentsToTheReferenceImplementationGiveTheSameArchives) {
  const auto first = deployAndHash("Sun J2EE Reference Implementation (J2EE 1.3)", false);
  if (first.empty()) GTEST_SKIP() << "the Reference Implementation's pipeline packs nothing yet";
  EXPECT_EQ(deployAndHash("Sun J2EE Reference Implementation (J2EE 1.3)", false), first);
}

// The EAR of WebSphere holds the deployable JAR its EJB deploy tool makes, which is the
// tool's; the WAR and the EJB JAR are the program's.
TEST(SampleDeployments, TwoDeploymentsToWebSphereGiveTheSameWarAndEjbJar) {
  const testsupport::ScopedTempDir scratch(false);
  if (!webspheretest::Home(scratch.path() / "was").built()) GTEST_SKIP() << webspheretest::Home::skipReason();
  auto ours = [](std::vector<std::pair<std::string, std::string>> hashes) {
    std::erase_if(hashes, [](const auto& h) {
      return h.first.find("DEPLOYABLE_") != std::string::npos || h.first.ends_with(".ear");
    });
    return hashes;
  };
  const auto first = ours(deployAndHash("WebSphere 4.0", true));
  ASSERT_EQ(first.size(), 3u);  // the WAR, in the web folder and in the EAR, and the EJB JAR
  EXPECT_EQ(ours(deployAndHash("WebSphere 4.0", true)), first);
}

}  // namespace

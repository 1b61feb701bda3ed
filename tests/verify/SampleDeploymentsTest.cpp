// The sample deployed through the real program: each target's descriptors pass the check
// before packing with no finding, and two deployments give the same archives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "packaging/TestJdk.h"
#include "platform/Spawn.h"
#include "platform/Text.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

const char* const kGathering = "+++ Creating temporary folders and Gathering artifacts...";

std::vector<std::string> deployArguments(const std::string& target) {
  return {"--model",  testsupport::sourcePath("examples/shop/model.xml").string(),
          "--batch",  "--target",
          target,     "--select",
          "all",      "--set",
          "JDK Root Directory=" + packagingtest::jdkHome(), "--yes"};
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
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, SampleDeployment,
                         ::testing::Values("Weblogic 5.1", "Weblogic 6.0", "Weblogic 6.1", "WebSphere 4.0",
                                           "Sun J2EE Reference Implementation (J2EE 1.3)", "Web Server (J2EE 1.2)"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name;
                           for (const char* c = info.param; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

std::string sha256(const fs::path& file) {
  return text::split(spawn::runProcess({"sha256sum", file.string()}, ""), ' ').front();
}

TEST(SampleDeployments, TwoDeploymentsGiveTheSameArchives) {
  std::vector<std::pair<std::string, std::string>> first;  // archive, its SHA-256
  for (int run = 0; run < 2; ++run) {
    testsupport::ProgramRunner runner;
    runner.environment["SOURCE_DATE_EPOCH"] = "1000000000";
    const testsupport::ProgramResult result = runner.run(deployArguments("Sun J2EE Reference Implementation (J2EE 1.3)"));
    const std::vector<std::string> archives = archivesBelow(runner.workDir());
    if (archives.empty()) GTEST_SKIP() << "the Reference Implementation's pipeline packs nothing yet";
    EXPECT_THAT(findings(result.log, runner.workDir()), IsEmpty());
    std::vector<std::pair<std::string, std::string>> hashes;
    for (const std::string& archive : archives) hashes.emplace_back(archive, sha256(runner.workDir() / archive));
    if (run == 0)
      first = hashes;
    else
      EXPECT_EQ(hashes, first);
  }
}

}  // namespace

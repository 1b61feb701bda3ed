// --descriptors-only on a machine without the vendor's server: it runs no tool, so a missing
// server home is a log line, not a question that ends the review.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ProgramRun.h"
#include "support/TestJdk.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

TEST(DescriptorsOnlyProgram, AMissingServerHomeIsALogLineAndTheReviewEndsWithZero) {
  const struct {
    const char* target;
    const char* home;     // the property naming the server's home
    const char* missing;  // what the check looks for below it
    const char* what;
  } cases[] = {
      {"Weblogic 6.1", "Weblogic 6.1 Home Directory", "/lib/weblogic.jar", "Server file"},
      {"Weblogic 5.1", "Weblogic 5.1 Home Directory", "/lib/weblogicaux.jar", "Server file"},
      {"WebSphere 4.0", "WebSphere Home Directory", "/bin/EJBDeploy.sh", "Server file"},
      {"Sun J2EE Reference Implementation (J2EE 1.3)", "Sun J2EE Home Directory", "/bin/deploytool",
       "Server file"},
      {"Web Server (J2EE 1.2)", "Web Server Home Directory", "", "Directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    testsupport::ProgramRunner runner;
    runner.environment["DEPLOY_PASSWORD"] = "weblogic";
    const fs::path home = runner.temp() / "no server here";
    const testsupport::ProgramResult run = runner.run(
        {"--model", testsupport::sourcePath("examples/shop/model.xml").string(), "--batch", "--no-settings",
         "--target", c.target, "--select", "all", "--set", std::string(c.home) + "=" + home.string(), "--set",
         "JDK Root Directory=" + packagingtest::jdkHome(), "--descriptors-only"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.log.find(std::string(c.what) + " \"" + home.string() + c.missing +
                           "\" not found; this deployment runs no tool (descriptors only), so it goes on\n"),
              std::string::npos)
        << run.log;
    EXPECT_EQ(run.err.find("Resume Deployment?"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("The deployment descriptors, not packed:"), std::string::npos) << run.out;
  }
}

// Nor does it need the server's password: it starts no tool that would take one.
TEST(DescriptorsOnlyProgram, AWebLogicReviewNeedsNoPassword) {
  testsupport::ProgramRunner runner;
  const testsupport::ProgramResult run =
      runner.run({"--model", testsupport::sourcePath("examples/shop/model.xml").string(), "--batch",
                  "--no-settings", "--target", "Weblogic 6.1", "--select", "all", "--set",
                  "JDK Root Directory=" + packagingtest::jdkHome(), "--descriptors-only"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("needs a password"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("The deployment descriptors, not packed:"), std::string::npos) << run.out;
}

}  // namespace

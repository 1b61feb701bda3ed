// The sample as it stands: Next, Next, Finish on the modelling tool's own selection (no
// --select all) deploys to every target through the stand-in vendor tools, with no error.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ProgramRun.h"
#include "support/TestJdk.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Target {
  const char* name;
  const char* home;     // the property that names the server's home
  const char* standIn;  // the stand-in home below the stand-ins' folder; "" for a folder of the run's
};

class SampleSelection : public ::testing::TestWithParam<Target> {};

TEST_P(SampleSelection, DeploysWithExitCodeZeroAndNoError) {
  const Target& target = GetParam();
  testsupport::ProgramRunner runner;
  runner.environment["DEPLOY_PASSWORD"] = "weblogic";
  fs::path home = runner.temp() / "home";
  if (target.standIn[0]) {
    // A copy: the WebSphere and RI stand-ins keep what they were asked in their home.
    fs::copy(fs::path(DEPLOY_STANDINS_DIR) / target.standIn, home, fs::copy_options::recursive);
  } else {
    fs::create_directories(home);
  }
  const testsupport::ProgramResult run = runner.run(
      {"--model", testsupport::sourcePath("examples/shop/model.xml").string(), "--batch", "--no-settings",
       "--target", target.name, "--set", std::string(target.home) + "=" + home.string(), "--set",
       "JDK Root Directory=" + packagingtest::jdkHome()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.log.find("!!!error: "), std::string::npos) << run.log;
  EXPECT_EQ(run.err.find("Resume Deployment?"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    EveryTarget, SampleSelection,
    ::testing::Values(Target{"Weblogic 5.1", "Weblogic 5.1 Home Directory", "weblogic/home"},
                      Target{"Weblogic 6.0", "Weblogic 6.0 Home Directory", "weblogic/home"},
                      Target{"Weblogic 6.1", "Weblogic 6.1 Home Directory", "weblogic/home"},
                      Target{"WebSphere 4.0", "WebSphere Home Directory", "websphere/home"},
                      Target{"Sun J2EE Reference Implementation (J2EE 1.3)", "Sun J2EE Home Directory",
                             "sunri-home"},
                      Target{"Web Server (J2EE 1.2)", "Destination Directory", ""}),
    [](const ::testing::TestParamInfo<Target>& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

}  // namespace

// The working directory as a user names it on the command line or through TEMP: an empty one
// is a wrong option, a relative one works from every folder a script runs in, and one that
// does not exist is created with a log line.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ProgramRun.h"
#include "support/TestJdk.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using testsupport::expectInOrder;

namespace {

const char* const kSunRI = "Sun J2EE Reference Implementation (J2EE 1.3)";

std::string sample() { return testsupport::sourcePath("examples/shop/model.xml").string(); }

TEST(WorkingDirectoryProgram, AnEmptyOneIsAWrongOption) {
  testsupport::ProgramRunner runner;
  for (const char* dir : {"", "  "}) {
    SCOPED_TRACE(std::string("'") + dir + "'");
    const testsupport::ProgramResult run =
        runner.run({"--model", sample(), "--batch", "--no-settings", "--target", kSunRI, "--workdir", dir,
                    "--select", "all"});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(run.err,
              "j2eedeploy: --workdir needs a folder: an empty working directory would put DeployTemp at the "
              "root of the file system\nTry 'j2eedeploy --help'.\n");
    EXPECT_EQ(run.log, "");
  }
}

// Every script of the Reference Implementation runs in the EAR folder: the folders it is
// handed must not depend on where the program was started.
TEST(WorkingDirectoryProgram, ARelativeOneOrARelativeTempIsMadeAbsoluteOnce) {
  const struct {
    const char* name;
    bool relativeWorkdir;
  } cases[] = {{"relative --workdir", true}, {"relative TEMP", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ProgramRunner runner;
    const fs::path home = runner.temp() / "sunri";
    fs::copy(fs::path(DEPLOY_STANDINS_DIR) / "sunri-home", home, fs::copy_options::recursive);
    const fs::path folder = c.relativeWorkdir ? runner.temp() / "new" / "w" : runner.temp();
    std::vector<std::string> args = {"--model",  sample(),
                                     "--batch",  "--no-settings",
                                     "--target", kSunRI,
                                     "--select", "all",
                                     "--set",    "Sun J2EE Home Directory=" + home.string(),
                                     "--set",    "JDK Root Directory=" + packagingtest::jdkHome()};
    if (c.relativeWorkdir) {
      args.push_back("--workdir");
      args.push_back(fs::relative(folder, fs::current_path()).string());
    } else {
      runner.environment["TEMP"] = fs::relative(runner.temp(), fs::current_path()).string();
    }
    const testsupport::ProgramResult run = runner.run(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\nWorking Directory = " + folder.string() + "\n"), std::string::npos) << run.out;
    if (c.relativeWorkdir)
      expectInOrder(run.log,
                    {"+++ Creating the working directory " + folder.string() + ", which did not exist...\n",
                     "+++ Cleaning temporary folder...\n"});
    else
      EXPECT_EQ(run.log.find("+++ Creating the working directory"), std::string::npos) << run.log;
    const std::string script = testsupport::readFile(folder / "DeployTemp" / "sun13_deploy.sh");
    EXPECT_NE(script.find("\nEAR_DIR=" + folder.string() + "/DeployTemp/ear/\n"), std::string::npos)
        << script;
    EXPECT_TRUE(fs::exists(folder / "DeployTemp" / "ear" / "KelmArchive.ear"));
  }
}

}  // namespace

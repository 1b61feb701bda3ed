// Where the program finds its files: the data folder, and the user's, the administrator's
// and the shipped copy of what may be replaced, the first found winning.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "config/CQuayloCfg.h"
#include "platform/DeployError.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;

namespace {

using testsupport::ScopedVariable;

// Lays out the three folders below one scratch folder, so that the search never depends on files
// of the machine running the tests. The folders exist only once a test writes into them.
class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::setExeDirForTesting(data().string());
    platform::setAdminConfigDirForTesting(admin().string());
  }
  // What SetUp set outlives the fixture, so it is replaced here; otherwise later tests would
  // search in this test's scratch folder.
  void TearDown() override {
    platform::setExeDirForTesting("");
    platform::setAdminConfigDirForTesting("/nonexistent/j2eedeploy-tests/etc");
  }
  fs::path user() const { return temp.path() / "config" / "j2eedeploy"; }
  fs::path admin() const { return temp.path() / "etc" / "j2eedeploy"; }
  fs::path data() const { return temp.path() / "share" / "j2eedeploy"; }

  testsupport::ScopedTempDir temp;
  // Members are built in the order of their declaration, and this one reads temp.path(), so it
  // must stay below temp.
  ScopedVariable config{"XDG_CONFIG_HOME", (temp.path() / "config").c_str()};
};

TEST_F(PathsTest, TheUserTheAdministratorThenTheDataFolder) {
  EXPECT_THAT(platform::configFolders(), ElementsAre(user().string(), admin().string(), data().string()));
  {
    // Without XDG_CONFIG_HOME, or with one that is not absolute, the user's is ~/.config's.
    const ScopedVariable home("HOME", "/home/someone");
    // Unset, empty and relative are treated alike. Just the first folder is compared, since the
    // variable decides the user's one alone.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/config"}) {
      const ScopedVariable unset("XDG_CONFIG_HOME", value);
      EXPECT_EQ(platform::configFolders().front(), "/home/someone/.config/j2eedeploy");
    }
  }
  const struct {
    std::vector<fs::path> present;
    fs::path found;
  } cases[] = {
      {{}, data()},  // the data folder's path also when it has none
      {{data()}, data()}, {{admin(), data()}, admin()}, {{user(), admin(), data()}, user()},
      {{user()}, user()},
  };
  for (const auto& c : cases) {
    // Cleared for each case because earlier ones wrote here; the last case thus has a user's copy
    // with no shipped one beside it.
    for (const fs::path& folder : {user(), admin(), data()}) fs::remove_all(folder);
    for (const fs::path& folder : c.present) testsupport::writeFile(folder / "scripts" / "deploy.sh", "x");
    SCOPED_TRACE(c.found.string());
    EXPECT_EQ(platform::findConfigFile("scripts/deploy.sh"), (c.found / "scripts" / "deploy.sh").string());
  }
}

TEST_F(PathsTest, TheConfigurationIsTheFirstFound) {
  const std::string target = "<quaylo><target><name>%</name><class>deploy.tomcat32</class></target></quaylo>";
  // Each copy differs from the others only in its target's name, which then tells which file was
  // loaded.
  auto write = [&](const fs::path& folder, const std::string& name) {
    std::string text = target;
    text.replace(text.find('%'), 1, name);
    testsupport::writeFile(folder / "quaylo.xml", text);
  };
  write(data(), "Shipped");
  write(admin(), "Administrator's");
  CQuayloCfg cfg;
  cfg.load();
  EXPECT_EQ(cfg.path(), (admin() / "quaylo.xml").string());
  EXPECT_EQ(cfg.getTargets().entryAt(0).key, "Administrator's");
  write(user(), "User's");
  // A second object, so that its first entry can come from this load alone.
  CQuayloCfg mine;
  mine.load();
  EXPECT_EQ(mine.getTargets().entryAt(0).key, "User's");
}

TEST_F(PathsTest, NoConfigurationAnywhereNamesWhereItLooked) {
  CQuayloCfg cfg;
  try {
    cfg.load();
    FAIL() << "loaded " << cfg.path();
  } catch (const platform::DeployError& error) {
    // The path named first is the data folder's, the one findConfigFile falls back to when no copy
    // exists; the two replaceable places follow.
    EXPECT_EQ(error.description(), "cannot read the configuration file " + (data() / "quaylo.xml").string() +
                                       ": No such file or directory; nor is there a quaylo.xml in " +
                                       user().string() + " or " + admin().string());
  }
}

// The working directory and TEMP are used from scripts that run in other folders: absolute.
TEST(AbsolutePaths, FoldersAreAbsoluteWithoutDotsOrASeparatorAtTheirEnd) {
  // Relative cases are resolved against the current folder, which depends on where the tests are
  // started.
  const std::string here = fs::current_path().string();
  const struct {
    const char* path;
    std::string absolute;
  } cases[] = {
      {"", ""},
      {" \t ", ""},
      {"/", "/"},
      {"/a/b/", "/a/b"},
      {"/a/./b/../c", "/a/c"},
      {"//a//b", "/a/b"},
      {"w", here + "/w"},
      {"./w/", here + "/w"},
      {"w\\x", here + "/w/x"},
  };
  // Blank input stays empty instead of becoming the current folder, so a folder nobody set can
  // still be told apart. A backslash counts as a separator: "w\x" ends in "/w/x".
  for (const auto& c : cases) EXPECT_EQ(platform::absolutePath(c.path), c.absolute) << "'" << c.path << "'";

  for (const char* variable : {"TEMP", "TMPDIR"}) {
    // Both variables are removed first and one is then set; the declarators run from left to
    // right, so "set" must come last. For TMPDIR this shows the fallback when TEMP is missing.
    const ScopedVariable temp("TEMP", nullptr), tmpdir("TMPDIR", nullptr), set(variable, "relative/tmp");
    EXPECT_EQ(platform::tempDir(), here + "/relative/tmp") << variable;
  }
}

}  // namespace

/*
 * Exercises the artifact-gathering steps of CDeployVeskCommon against real files in a temporary
 * directory. The fixture builds a working tree and points the object at it and at a fake service.
 * The tests then check copied file contents, the prompts recorded by ui, and the exceptions
 * thrown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "config/CDeployTargetCfg.h"
#include "core/CDeployVeskCommon.h"
#include "core/FakeJ2EEService.h"
#include "platform/DeployError.h"
#include "platform/UserInterface.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using packagingtest::FakeJ2EEService;
using ::testing::ElementsAre;

namespace {

class GatherFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work = temp.path() / "DeployTemp";
    common.setJ2EEService(&service);
    common.SetInitialize("", work.string(), "", "", "", "", "Shop", "", "", "", "", "", "");
    fs::create_directories(work / "classes" / "webapp" / "WEB-INF" / "lib");
    fs::create_directories(work / "classes" / "ejbClasses");
  }

  testsupport::ScopedTempDir temp;
  testsupport::RecordingUserInterface ui;
  // Declared before common, so it is destroyed after the object that was given its address.
  FakeJ2EEService service;
  CDeployVeskCommon common;
  fs::path work;
};

TEST_F(GatherFilesTest, AdditionalJarsAreCopiedSkippingEmptyEntriesAndBlanksAroundThem) {
  const fs::path lib = temp.path() / "my libs";
  testsupport::writeFile(lib / "a.jar", "a");
  testsupport::writeFile(lib / "b.jar", "b");
  // Split at semicolons this gives six pieces: empty, a.jar with a trailing blank, a blank, empty,
  // b.jar with a leading blank, empty. Only two name files, and the blank inside "my libs" must
  // survive trimming.
  const std::string list = ";" + (lib / "a.jar").string() + " ; ;; " + (lib / "b.jar").string() + ";";
  common.copyAdditionalJar2Web(list);
  common.copyAdditionalJar2EjbJar(list);
  for (const fs::path& folder :
       {work / "classes" / "webapp" / "WEB-INF" / "lib", work / "classes" / "ejbClasses"}) {
    EXPECT_EQ(testsupport::readFile(folder / "a.jar"), "a");
    EXPECT_EQ(testsupport::readFile(folder / "b.jar"), "b");
  }
  EXPECT_TRUE(ui.prompts.empty());
  common.copyAdditionalJar2Web("");
  common.copyAdditionalJar2Web((lib / "missing.jar").string());
  // The count is cumulative: the empty list adds no prompt, the missing jar exactly one.
  EXPECT_EQ(ui.prompts.size(), 1u);
}

TEST_F(GatherFilesTest, MediaPromptOnlyWhenTheOptionIsOn) {
  CDeployTargetCfg cfg;
  common.setCfgOnCommon(&cfg);
  common.InsertMedia();
  EXPECT_TRUE(ui.prompts.empty());
  // Changed through the pointer already handed over, without a second setCfgOnCommon.
  cfg.bMedia = true;
  common.InsertMedia();
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.prompts[0].text, "Insert additional files in Working Directory:  \"" + work.string() +
                                    "\"   \r\n\r\n\r\nResume Deployment?\r\n\r\n");
  // Declining the prompt must end the deployment by exception.
  ui.defaultAnswer = false;
  EXPECT_THROW(common.InsertMedia(), platform::ProcessEnded);
}

TEST_F(GatherFilesTest, AWorkingDirectoryPlantedAsALinkIsRefusedBeforeAnythingIsWritten) {
  const fs::path elsewhere = temp.path() / "elsewhere";
  fs::create_directories(elsewhere);
  // SetUp made a real directory here, and the link cannot be created while that path exists.
  fs::remove_all(work);
  fs::create_directory_symlink(elsewhere, work);
  std::string ejbFolder;
  try {
    common.GatherArtifacts(ejbFolder);
    FAIL() << "gathered through a link";
  } catch (const platform::DeployError& e) {
    EXPECT_EQ(e.description(),
              "the working directory " + work.string() + " is a symbolic link; nothing is deployed");
  }
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

}  // namespace

/*
 * Checks how CDeployVeskCommon writes deployment descriptors and offers them in the editor. The
 * fake service supplies the encoding, writes the descriptor files and keeps the log, while the
 * recording user interface collects prompts and editor calls. SetUp names the working directory,
 * which is both the root for the files and the limit that descriptor paths may not leave.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/CDeployVeskCommon.h"
#include "core/FakeJ2EEService.h"
#include "platform/UserInterface.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using packagingtest::FakeJ2EEService;
using ::testing::ElementsAre;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work = temp.path() / "DeployTemp";
    fs::create_directories(work / "ear" / "META-INF");
    common.setJ2EEService(&service);
    common.SetInitialize("", work.string(), "", "", "", "", "Shop", "", "", "", "", "", "");
  }

  testsupport::ScopedTempDir temp;
  testsupport::RecordingUserInterface ui;
  FakeJ2EEService service;
  CDeployVeskCommon common;
  fs::path work;
};

TEST_F(FilesTest, XmlHeaderCarriesTheServiceEncoding) {
  EXPECT_EQ(common.getXMLHeader(), "<?xml version='1.0'  encoding='UTF-8'?>\r\n");
  service.encoding = "Shift_JIS";
  EXPECT_EQ(common.getXMLHeader(), "<?xml version='1.0'  encoding='Shift_JIS'?>\r\n");
  // An empty encoding and a missing service both fall back to UTF-8, so the header always names an
  // encoding.
  service.encoding = "";
  EXPECT_EQ(common.getXMLHeader(), "<?xml version='1.0'  encoding='UTF-8'?>\r\n");
  CDeployVeskCommon unconnected;
  EXPECT_EQ(unconnected.getXMLHeader(), "<?xml version='1.0'  encoding='UTF-8'?>\r\n");
}

TEST_F(FilesTest, WriteDDLogsAndHasTheServiceWriteTheFile) {
  // The path mixes slashes and backslashes; the log, the service and the disk must all get the
  // form with slashes only.
  common.WriteDD((work / "ear\\META-INF\\weblogic.xml").string(), "weblogic", "<weblogic-web-app/>");
  const std::string path = (work / "ear/META-INF/weblogic.xml").string();
  EXPECT_THAT(service.log, ElementsAre("writing " + path + " deployment descriptor..."));
  EXPECT_THAT(service.printed, ElementsAre(path));
  EXPECT_EQ(testsupport::readFile(path), "<weblogic-web-app/>");
}

TEST_F(FilesTest, DescriptorOutsideTheWorkingDirectoryIsRefused) {
  // A bean named "../../x" would give such a name.
  for (const std::string name : {"ear/META-INF/../../../weblogic-cmp-rdbms-x.xml", "/etc/x.xml"}) {
    SCOPED_TRACE(name);
    service.log.clear();
    ui.prompts.clear();
    const std::string path = name.starts_with("/") ? name : (work / name).string();
    common.printDescriptor(path, "<x/>");
    EXPECT_TRUE(service.printed.empty());
    ASSERT_EQ(service.log.size(), 1u);
    EXPECT_EQ(service.log[0], "!!!error: descriptor " + path + " lies outside the working directory " +
                                  work.string() + " - not written");
    ASSERT_EQ(ui.prompts.size(), 1u);
  }
  EXPECT_FALSE(fs::exists(temp.path() / "weblogic-cmp-rdbms-x.xml"));
  // Answering No to the refusal ends the process, as with other reported errors.
  ui.defaultAnswer = false;
  EXPECT_THROW(common.printDescriptor("/etc/x.xml", ""), platform::ProcessEnded);
}

TEST_F(FilesTest, EditorListsTheEarDescriptorsWhenNoModuleIsValid) {
  // All three descriptors exist on disk, yet nothing was gathered, so neither module counts as
  // valid. Only the one in the ear folder may be offered.
  testsupport::writeFile(work / "ear" / "META-INF" / "application.xml", "<application/>");
  testsupport::writeFile(work / "classes" / "ejbClasses" / "META-INF" / "ejb-jar.xml", "<ejb-jar/>");
  testsupport::writeFile(work / "classes" / "webapp" / "WEB-INF" / "web.xml", "<web-app/>");
  common.EditXML(common.getJavaArtifactDir(), (work / "classes" / "webapp" / "WEB-INF").string());
  ASSERT_EQ(ui.editorCalls.size(), 1u);
  EXPECT_THAT(ui.editorCalls[0], ElementsAre((work / "ear" / "META-INF" / "application.xml").string()));
}

// Missing folders count as empty: the editor is still opened, with an empty list, and nothing is
// thrown.
TEST_F(FilesTest, EditorOpensEvenWhenTheFoldersAreMissing) {
  fs::remove_all(work);
  common.EditXML((work / "none").string(), (work / "none").string());
  ASSERT_EQ(ui.editorCalls.size(), 1u);
  EXPECT_TRUE(ui.editorCalls[0].empty());
}

}  // namespace

namespace {

// The META-INF folder does not exist beforehand and is created on the way. Unlike WriteDD, which
// logs the full path, this call logs the bare file name.
TEST_F(FilesTest, WriteDescriptorCreatesTheFolderAndLogsTheFileName) {
  const std::string folder = (work / "classes" / "ejbClasses").string() + "\\META-INF";
  common.WriteDescriptor("<x/>", folder, "ibm-ejb-jar-ext.xmi");
  const fs::path written = work / "classes" / "ejbClasses" / "META-INF" / "ibm-ejb-jar-ext.xmi";
  EXPECT_EQ(testsupport::readFile(written), "<x/>");
  EXPECT_THAT(service.log, ElementsAre("writing ibm-ejb-jar-ext.xmi deployment descriptor..."));
}

}  // namespace

/*
 * Checks how a deployment packs its archives: running the JDK's jar tool on a folder, writing
 * application.xml, looking for the server's files and copying archives into the ear folder. The
 * tests use real folders and mostly a real jar tool, while the service and the user interface are
 * doubles that record log entries and questions. A failure usually takes the same path: it is
 * logged, the user is asked whether to resume, and No ends the deployment with ProcessEnded. The
 * tests therefore compare three things, the files on disk, the log and the prompts. Settings reach
 * the object through SetInitialize, which has to run before the call under test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "config/CDeployTargetCfg.h"
#include "core/CDeployVeskCommon.h"
#include "core/FakeJ2EEService.h"
#include "platform/UserInterface.h"
#include "support/TestJdk.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using packagingtest::archiveEntries;
using packagingtest::FakeJ2EEService;
using packagingtest::jdkHome;
using ::testing::ElementsAre;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

namespace {

// Tests call initialize again when they need another unit name or JDK; the service and the folders
// stay as they are.
class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A machine without a JDK fails the test here, and googletest then skips the test body.
    ASSERT_FALSE(jdkHome().empty()) << "no JDK with a jar tool";
    work = temp.path() / "DeployTemp";
    // The folder for application.xml is made up front, so the tests of that file need no packing
    // step before them.
    fs::create_directories(work / "ear" / "META-INF");
    common.setJ2EEService(&service);
    initialize("Shop", jdkHome());
  }

  // Sets only what these tests depend on: the work folder, the JDK's root and the unit name, from
  // which the EAR's name and the display name are taken.
  void initialize(const std::string& unitName, const std::string& jdk) {
    common.SetInitialize("/srv", work.string(), "", "", jdk, "", unitName, "", "", "", "", "", "");
  }

  std::string applicationXml() {
    return testsupport::readFile(work / "ear" / "META-INF" / "application.xml");
  }

  // Members are destroyed in reverse order, so common goes before the service whose address it was
  // given, and the temporary folder goes after both.
  testsupport::ScopedTempDir temp;
  // It is not handed to common, yet the prompts arrive here, so it has to exist before a test
  // makes a call that may ask.
  testsupport::RecordingUserInterface ui;
  FakeJ2EEService service;
  CDeployVeskCommon common;
  fs::path work;
};

// The archive is made inside the folder being packed, yet must not contain itself: WebJar.war is
// missing from the expected entries. Folders get entries of their own, the manifest is the jar
// tool's addition, and the blank in "Cart Servlet.class" must survive the command line.
TEST_F(ArchiveTest, GenerateJarPacksTheWholeFolderIntoAnArchiveInsideIt) {
  fs::path web = work / "classes" / "webapp";
  testsupport::writeFile(web / "index.jsp", "<html/>");
  testsupport::writeFile(web / "WEB-INF" / "web.xml", "<web-app/>");
  testsupport::writeFile(web / "WEB-INF" / "classes" / "com" / "acme" / "Cart Servlet.class", "\xca\xfe");
  common.GenerateJar("WebJar.war", web.string());

  EXPECT_THAT(
      archiveEntries((web / "WebJar.war").string()),
      UnorderedElementsAre("META-INF/", "META-INF/MANIFEST.MF", "index.jsp", "WEB-INF/", "WEB-INF/web.xml",
                           "WEB-INF/classes/", "WEB-INF/classes/com/", "WEB-INF/classes/com/acme/",
                           "WEB-INF/classes/com/acme/Cart Servlet.class"));
  // One run gives two entries, first the command and then the tool's output.
  ASSERT_EQ(service.log.size(), 2u);
  EXPECT_THAT(service.log[0],
              StartsWith(">>>exec: " + jdkHome() + "/bin/jar --create --verbose --file=WebJar.war "));
  EXPECT_NE(service.log[1].find("adding: index.jsp"), std::string::npos) << service.log[1];
  EXPECT_TRUE(ui.prompts.empty());
}

// Under the C locale (cron, a service, LC_ALL=C) the jar tool reads file names as ASCII: a
// user's folder or file named in UTF-8 must still be packed.
TEST_F(ArchiveTest, NonAsciiNamesArePackedUnderAnAsciiLocale) {
  // An empty LC_ALL counts as not set, and with LC_CTYPE and LANG out of the way the C locale
  // applies again, so the third round reaches it by another route.
  for (const char* locale : {"C", "POSIX", ""}) {
    SCOPED_TRACE(std::string("LC_ALL='") + locale + "'");
    const fs::path web = work / "J\u00fcrgens Gr\u00f6\u00dfe" / "webapp";
    testsupport::writeFile(web / "\u00dcbersicht.jsp", "<html/>");
    testsupport::writeFile(web / "index.jsp", "<html/>");
    {
      // The variables hold for the packing alone; the archive is read back after this block has
      // ended.
      const testsupport::ScopedVariable all("LC_ALL", locale);
      const testsupport::ScopedVariable type("LC_CTYPE", nullptr);
      const testsupport::ScopedVariable lang("LANG", nullptr);
      common.GenerateJar("B\u00fccher.war", web.string());
    }

    EXPECT_THAT(archiveEntries((web / "B\u00fccher.war").string()),
                UnorderedElementsAre("META-INF/", "META-INF/MANIFEST.MF", "index.jsp", "\u00dcbersicht.jsp"))
        << ::testing::PrintToString(service.log);
    EXPECT_TRUE(ui.prompts.empty());
    // Without this the next round would find the archive of the previous one in the folder it
    // packs.
    fs::remove_all(web.parent_path());
    service.log.clear();
  }
}

TEST_F(ArchiveTest, MissingJarToolPromptsAndYesStillRunsTheCommand) {
  // The blank in the path shows in the log, where the command has the tool's path in quotes.
  const std::string jdk = (temp.path() / "no jdk").string();
  initialize("Shop", jdk);
  // The first Yes answers the missing tool, the second the archive that was not made, and the No
  // is kept for the second GenerateJar below.
  ui.answers = {true, true, false};
  common.GenerateJar("EJBJar.jar", work.string());
  ASSERT_EQ(ui.prompts.size(), 2u);
  EXPECT_EQ(ui.prompts[0].text, "ERROR: Java tool: \"" + jdk +
                                    "/bin/jar\" not found. Is 'JDK Root Directory' set correctly?"
                                    "\r\n\r\n\r\nResume Deployment?\r\n\r\n");
  // The tool that could not be started made no archive, which the log and a question say.
  const std::string failure =
      "jar could not be started: No such file or directory: EJBJar.jar was not made in " + work.string();
  EXPECT_EQ(ui.prompts[1].text, failure + "\r\n\r\n\r\nResume Deployment?\r\n\r\n");
  // The command is logged although nothing could be started, followed by its empty output and the
  // error.
  EXPECT_THAT(service.log,
              ElementsAre(StartsWith(">>>exec: '" + jdk + "/bin/jar' --create --verbose --file=EJBJar.jar "),
                          "", "!!!error: " + failure));

  service.log.clear();
  // No to the first question stops before the command is logged or run.
  EXPECT_THROW(common.GenerateJar("EJBJar.jar", work.string()), platform::ProcessEnded);
  EXPECT_TRUE(service.log.empty());
}

// A jar tool that refuses its work is reported as a failing script is.
TEST_F(ArchiveTest, AJarToolThatFailsSaysTheArchiveWasNotMadeAndAsks) {
  const fs::path jdk = temp.path() / "jdk";
  testsupport::writeFile(jdk / "bin" / "jar", "#!/bin/sh\necho 'jar: no space left on device' >&2\nexit 1\n");
  fs::permissions(jdk / "bin" / "jar", fs::perms::owner_all);
  initialize("Shop", jdk.string());
  testsupport::writeFile(work / "classes" / "ejbClasses" / "a.class", "x");
  const std::string folder = (work / "classes" / "ejbClasses").string();
  // The tool exists this time, so each call asks one question, after the failure: Yes for the
  // first call, No for the second.
  ui.answers = {true, false};
  common.GenerateJar("EJBJar.jar", folder);
  const std::string failure = "jar exited with code 1: EJBJar.jar was not made in " + folder;
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.prompts[0].text, failure + "\r\n\r\n\r\nResume Deployment?\r\n\r\n");
  EXPECT_THAT(service.log, ElementsAre(StartsWith(">>>exec: " + jdk.string() + "/bin/jar --create "),
                                       "jar: no space left on device\n", "!!!error: " + failure));
  // No ends the deployment there.
  EXPECT_THROW(common.GenerateJar("EJBJar.jar", folder), platform::ProcessEnded);
}

// The jar tool writes an archive under a temporary name first: in the run's TEMP, never in
// /tmp, where a deployment has nothing to leave.
TEST_F(ArchiveTest, TheJarToolsTemporaryFileIsMadeInTemp) {
  const fs::path folder = work / "classes" / "webapp";
  testsupport::writeFile(folder / "index.jsp", "<html/>");
  // The process id keeps files that other processes create in /tmp from matching.
  const std::string archive = "Probe" + std::to_string(::getpid()) + ".war";
  // Without IN_NONBLOCK the read loop below would wait for further events once the queue is empty,
  // instead of ending.
  const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watcher, 0);
  const int tmp = ::inotify_add_watch(watcher, "/tmp", IN_CREATE | IN_MOVED_TO);
  // A watch covers one folder, not those below it. This one is on the parent of DeployTemp, so the
  // finished archive in webapp causes no event here.
  const int ours = ::inotify_add_watch(watcher, temp.path().c_str(), IN_CREATE | IN_MOVED_TO);
  ASSERT_GE(tmp, 0);
  ASSERT_GE(ours, 0);
  // Both watches must be in place before this call, as inotify reports nothing that happened
  // earlier.
  common.GenerateJar(archive, folder.string());
  std::map<int, std::vector<std::string>> made;  // by watch, the names that begin with the archive's
  // The buffer is read through inotify_event pointers and needs their alignment.
  alignas(inotify_event) char buffer[65536];
  for (ssize_t n; (n = ::read(watcher, buffer, sizeof buffer)) > 0;) {
    for (char* at = buffer; at < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      const std::string name = event->len ? event->name : "";
      if (name.starts_with(archive)) made[event->wd].push_back(name);
      // Events differ in length: a fixed header is followed by len bytes of name, padding
      // included. Stepping by the header alone would land inside a name.
      at += sizeof(inotify_event) + event->len;
    }
  }
  ::close(watcher);
  EXPECT_TRUE(fs::exists(folder / archive));
  EXPECT_THAT(made[tmp], ::testing::IsEmpty());
  // Proves that the watching works at all; without it the empty result for /tmp could mean that no
  // event was seen.
  EXPECT_THAT(made[ours], ::testing::Not(::testing::IsEmpty()));
}

// The extension is added unless the unit name already has it. The third name holds characters with
// a meaning to a shell and must come out as a plain file name.
TEST_F(ArchiveTest, EarIsNamedAfterTheUnitWithASingleExtension) {
  testsupport::writeFile(work / "ear" / "EJBJar.jar", "jar");
  const struct {
    std::string unit, archive;
  } cases[] = {{"Shop", "Shop.ear"}, {"Shop.ear", "Shop.ear"}, {"x; rm -rf ~", "x; rm -rf ~.ear"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    initialize(c.unit, jdkHome());
    common.CreateEARFile();
    fs::path ear = work / "ear" / c.archive;
    ASSERT_TRUE(fs::exists(ear));
    EXPECT_THAT(archiveEntries(ear.string()), ::testing::Contains("EJBJar.jar"));
    // The first two cases share the name Shop.ear, so a file left over would let the second pass
    // without being made.
    fs::remove(ear);
  }
}

// The name is checked before packing. Taken from the ear folder, "../../escaped.ear" would be a
// file beside DeployTemp, and "/tmp/abs.ear" ignores the ear folder altogether.
TEST_F(ArchiveTest, ArchiveNameLeadingOutsideIsRefused) {
  for (const std::string unit : {"../../escaped", "/tmp/abs", "a/../../b"}) {
    SCOPED_TRACE(unit);
    service.log.clear();
    ui.prompts.clear();
    initialize(unit, jdkHome());
    common.CreateEARFile();
    // A single entry means that the error was logged and the jar tool was not run.
    ASSERT_EQ(service.log.size(), 1u);
    EXPECT_TRUE(service.log[0].starts_with("!!!error: archive name '" + unit + ".ear' would lead outside"));
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_TRUE(ui.prompts[0].text.ends_with("Resume Deployment?\r\n\r\n"));
  }
  EXPECT_FALSE(fs::exists(temp.path() / "escaped.ear"));
  EXPECT_FALSE(fs::exists(temp.path() / "b.ear"));
}

// Compared character by character, so the CRLF line ends, the two blanks before "encoding" and the
// missing line end after the last tag all count.
const char* const kWarOnly13 =
    "<?xml version='1.0'  encoding='UTF-8'?>\r\n"
    "\r\n"
    "<!DOCTYPE application PUBLIC '-//Sun Microsystems, Inc.//DTD J2EE Application 1.3//EN' "
    "'http://java.sun.com/dtd/application_1_3.dtd'>\r\n"
    "<application>\r\n"
    "<display-name>Shop</display-name>\r\n"
    "<module>\r\n"
    "   <web>\r\n"
    "      <web-uri>WebJar.war</web-uri>\r\n"
    "      <context-root>shop</context-root>\r\n"
    "   </web>\r\n"
    "</module>\r\n"
    "</application>";

// A unit name with a folder separator ("shop/v2") names an archive in a folder that is not
// there: said before the jar tool runs, instead of the tool's stack trace.
TEST_F(ArchiveTest, AnArchiveNameWithAFolderSeparatorIsRefusedBeforeTheJarToolRuns) {
  // "shop/v2" stays below the ear folder, so it is not refused as leading outside but with a
  // message of its own. A backslash is refused too, though Linux allows it in a file name.
  for (const std::string unit : {"shop/v2", "shop\\v2"}) {
    SCOPED_TRACE(unit);
    service.log.clear();
    ui.prompts.clear();
    initialize(unit, jdkHome());
    common.CreateEARFile();
    const std::string message = "the archive name '" + unit +
                                ".ear' holds a folder separator, which no archive's file name can; "
                                "give 'Deployment Unit Name' without '/' and '\\' - not packed";
    EXPECT_THAT(service.log, ElementsAre("!!!error: " + message));
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_EQ(ui.prompts[0].text, message + "\r\n\r\n\r\nResume Deployment?\r\n\r\n");
  }
}

// An empty name for the EJB archive leaves that module out, and the context root is written as
// given, with no slash added.
TEST_F(ArchiveTest, ApplicationXmlWithOnlyAWebModule) {
  common.setRootContext("shop");
  common.CreateApplicationXml("WebJar.war", "", "1.3", "Weblogic");
  EXPECT_EQ(applicationXml(), kWarOnly13);
  const std::string path = (work / "ear" / "META-INF" / "application.xml").string();
  EXPECT_THAT(service.log, ElementsAre("writing " + path + " deployment descriptor..."));
}

// For WebSphere the application and its modules carry ids. Version 1.2 also has a DTD address of
// another form than 1.3, and the encoding in the first line is the service's.
TEST_F(ArchiveTest, ApplicationXmlForWebSphereWithBothModules) {
  service.encoding = "ISO-8859-1";
  common.setRootContext("/shop");
  common.CreateApplicationXml("WebJar.war", "DEPLOYABLE_EJBJar.jar", "1.2", "WebSphere");
  EXPECT_EQ(applicationXml(),
            "<?xml version='1.0'  encoding='ISO-8859-1'?>\r\n"
            "\r\n"
            "<!DOCTYPE application PUBLIC '-//Sun Microsystems, Inc.//DTD J2EE Application 1.2//EN' "
            "'http://java.sun.com/j2ee/dtds/application_1_2.dtd'>\r\n"
            "<application id='Application_ID'>\r\n"
            "<display-name>Shop</display-name>\r\n"
            "<module id='WebModule_1'>\r\n"
            "   <web>\r\n"
            "      <web-uri>WebJar.war</web-uri>\r\n"
            "      <context-root>/shop</context-root>\r\n"
            "   </web>\r\n"
            "</module>\r\n"
            "<module id='EjbModule_1'>\r\n"
            "    <ejb>DEPLOYABLE_EJBJar.jar</ejb>\r\n"
            "</module>\r\n"
            "</application>");
}

// In element text "&", "<" and ">" are replaced, while quotes and apostrophes stay as they are.
// The root context "a&b" does not appear, because there is no web module to hold it.
TEST_F(ArchiveTest, ApplicationXmlEscapesMarkupInValuesOnly) {
  initialize("Shop & Co <EU>", jdkHome());
  common.setRootContext("a&b");
  common.CreateApplicationXml("", "it's \"x\".jar", "1.3", "SunRI");
  EXPECT_EQ(applicationXml(),
            "<?xml version='1.0'  encoding='UTF-8'?>\r\n"
            "\r\n"
            "<!DOCTYPE application PUBLIC '-//Sun Microsystems, Inc.//DTD J2EE Application 1.3//EN' "
            "'http://java.sun.com/dtd/application_1_3.dtd'>\r\n"
            "<application>\r\n"
            "<display-name>Shop &amp; Co &lt;EU&gt;</display-name>\r\n"
            "<module>\r\n"
            "    <ejb>it's \"x\".jar</ejb>\r\n"
            "</module>\r\n"
            "</application>");
}

// Neither archive has been made here, and the call leaves no file and no log entry behind.
TEST_F(ArchiveTest, NoApplicationXmlWithoutValidModules) {
  common.CreateApplicationDescriptor("EJBJar.jar", "WebJar.war", "1.3", "SunRI");
  EXPECT_FALSE(fs::exists(work / "ear" / "META-INF" / "application.xml"));
  EXPECT_TRUE(service.log.empty());
}

TEST_F(ArchiveTest, TheServerCheckUsesLinuxNamesAndAsksOnceNamingTheHomeRow) {
  fs::path home = temp.path() / "was";
  testsupport::writeFile(home / "bin" / "EJBDeploy.sh", "");
  testsupport::writeFile(home / "bin" / "tool", "");
  testsupport::writeFile(home / "bin" / "file", "");
  const std::string h = home.string();
  // The names are given in Windows form and looked up in Linux form: backslashes become slashes,
  // ".bat" becomes ".sh" and ".exe" is dropped. A row without a file name asks for the home folder
  // itself, which must then be a directory.
  const struct {
    const char* file;  // below the home folder; "" for the folder itself
    std::string home;
    bool present;
    std::string question;  // "" when none
  } checks[] = {
      {"bin\\EJBDeploy.bat", h, true, ""},
      {"bin/tool.exe", h, true, ""},
      {"lib\\weblogic.jar", h, false, "ERROR: Server file: \"" + h + "/lib/weblogic.jar\" not found."},
      {"bin", h, false, "ERROR: Server file: \"" + h + "/bin\" not found."},  // a folder is no tool
      {"", h + "\\bin", true, ""},
      {"", h + "\\bin\\file", false, "ERROR: Directory: \"" + h + "/bin/file\" not found."},
  };
  for (const auto& c : checks) {
    SCOPED_TRACE(c.file);
    ui.prompts.clear();
    const ServerFile server{"WebSphere Home Directory", c.file};
    // Both calls give the same answer, but this one asks nothing: the single prompt expected below
    // comes from isServerAvailable.
    EXPECT_EQ(CDeployVeskCommon::hasServerFile(c.home, server), c.present);
    EXPECT_EQ(common.isServerAvailable(c.home, server), c.present);
    // Each check sets this afresh, so a row that succeeds after a failed one finds it empty again.
    EXPECT_EQ(common.serverMissing().empty(), c.present);
    if (c.present) {
      EXPECT_TRUE(ui.prompts.empty());
    } else {
      ASSERT_EQ(ui.prompts.size(), 1u);
      EXPECT_EQ(ui.prompts[0].text, c.question +
                                        " Is 'WebSphere Home Directory' set correctly?"
                                        "\r\n\r\n\r\nResume Deployment?\r\n\r\n");
    }
  }
  // A target that looks for nothing finds it; No to the question ends the deployment.
  EXPECT_TRUE(common.isServerAvailable(h + "/none", ServerFile{}));
  ui.defaultAnswer = false;
  EXPECT_THROW(common.isServerAvailable(h + "/none", ServerFile{"Web Server Home Directory", ""}),
               platform::ProcessEnded);
}

}  // namespace

namespace {

// The first name is looked for in classes/webapp and the second in classes/ejbClasses; an empty
// name means there is no such archive, and nothing is asked about it.
TEST_F(ArchiveTest, Copy2EarCopiesTheNamedArchivesAndSkipsEmptyNames) {
  testsupport::writeFile(work / "classes" / "webapp" / "WebJar.war", "war");
  testsupport::writeFile(work / "classes" / "ejbClasses" / "DEPLOYABLE_EJBJar.jar", "jar");
  common.Copy2Ear("WebJar.war", "");
  EXPECT_TRUE(fs::exists(work / "ear" / "WebJar.war"));
  EXPECT_FALSE(fs::exists(work / "ear" / "DEPLOYABLE_EJBJar.jar"));
  common.Copy2Ear("", "DEPLOYABLE_EJBJar.jar");
  EXPECT_EQ(testsupport::readFile(work / "ear" / "DEPLOYABLE_EJBJar.jar"), "jar");
  EXPECT_TRUE(ui.prompts.empty());

  // A name leading outside is refused before anything is read or written.
  testsupport::writeFile(temp.path() / "outside.war", "x");
  // From classes/webapp the three steps up lead to the file just written, so the refusal is due to
  // the name and not to a missing file.
  common.Copy2Ear("../../../outside.war", "");
  EXPECT_FALSE(fs::exists(work / "ear" / "outside.war"));
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_TRUE(service.log.back().starts_with("!!!error: archive name '../../../outside.war'"));
}

// The question names the folder that was searched, so the user can see which packing step left no
// archive.
TEST_F(ArchiveTest, Copy2EarOfAMissingArchivePromptsWithItsPath) {
  common.Copy2Ear("", "DEPLOYABLE_EJBJar.jar");
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_NE(ui.prompts[0].text.find("classes/ejbClasses/DEPLOYABLE_EJBJar.jar not found"), std::string::npos)
      << ui.prompts[0].text;
}

}  // namespace

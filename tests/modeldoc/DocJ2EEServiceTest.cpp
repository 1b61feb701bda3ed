/*
 * Checks the services answered from an XML model document: questions about its elements,
 * descriptors written in the right encoding, logging, recorded calls, and the shell that hands out
 * services by GUID. The service is taken from a fixture, built over a parsed document or reached
 * through QueryService on a provider's shell. Listeners and the provider factory are set through
 * free functions and outlive the objects of a test, so a test that sets one clears it again. The
 * last tests plant something at the log's path and compare what standard error then says.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/Host.h"
#include "modeldoc/DocJ2EEService.h"
#include "modeldoc/DocShellProvider.h"
#include "modeldoc/ModelDocument.h"
#include "platform/DeployError.h"
#include "support/DocumentFixture.h"
#include "support/TestSupport.h"

namespace {

using testsupport::DocumentFixture;

// Code gives its own path, project and folders while Web gives none, so both the stated and the
// fallback answers can be asked for. A2 names Cart twice: as supplier of its first end and as
// class of its second.
const char* const kDoc = R"(<models>
  <model name="Code" kinds="Java" project="ShopProject" projectRoot="root" outputLocation="root/out" path="/models/code.mdx">
    <class name="Servlet"/>
    <component name="Cart" stereotype="EJBSessionBean"/>
    <component name="Catalog" stereotype="EJBSessionBean"/>
    <association name="A1" stereotype="EJBReference"><end supplier="Servlet"/><end supplier="Cart"/></association>
    <association name="A2"><end supplier="Cart"/><end supplier="Catalog" class="Cart"/></association>
  </model>
  <model name="Web" stereotype="VirtualDirectory" kinds="Web"><class name="index.jsp"/></model>
  <selection><element ref="Web::index.jsp"/><element ref="Code::Cart"/></selection>
</models>)";

TEST(DocJ2EEServiceTest, AnswersSelectionAssociationsAndProjectQuestions) {
  testsupport::ScopedTempDir dir;
  DocumentFixture fx(kDoc, dir.path());
  auto& s = fx.j2ee();
  // Ids come in the order of the selection section, Web before Code although the models stand the
  // other way round, and each is followed by a semicolon, the last one too.
  EXPECT_EQ(s.getKelmSelection(), fx.id("Web::index.jsp") + ";" + fx.id("Code::Cart") + ";");
  // An association counts once per element, even when the element is at both of its ends.
  EXPECT_EQ(s.getAssociationsForElement(fx.id("Code::Cart")),
            fx.id("Code::A1") + ";" + fx.id("Code::A2") + ";");
  EXPECT_EQ(s.getAssociationsForElement(fx.id("Code::Catalog")), fx.id("Code::A2") + ";");
  EXPECT_EQ(s.getAssociationsForElement("{nothing}"), "");
  EXPECT_EQ(s.getJavaProjectName("/models/code.mdx"), "ShopProject");
  // Both projectRoot and outputLocation are relative to the document's base folder. The output
  // folder is therefore root/out and not root/root/out, and its answer ends with a slash while the
  // root's does not.
  EXPECT_EQ(s.getProjectRootDirectory("/models/code.mdx"), (dir.path() / "root").string());
  EXPECT_EQ(s.findOutputLocationforCodeModel("/models/code.mdx"), (dir.path() / "root/out").string() + "/");
  // Web has no path, so one is made from the document's name, a # and the model's name. That
  // string is then the key for the questions below, where the model's name answers for the project
  // and the base folder for the root.
  const std::string webPath = fx.models()[1]->getPath();
  EXPECT_EQ(webPath, "fixture.xml#Web");
  EXPECT_EQ(s.getJavaProjectName(webPath), "Web");
  EXPECT_EQ(s.getProjectRootDirectory(webPath), dir.str());
  EXPECT_EQ(s.getProjectRootDirectory("unknown"), "");
  EXPECT_EQ(s.getXMLEncoding(), "UTF-8");
}

TEST(DocJ2EEServiceTest, PrintDescriptorWritesInTheDocumentsEncodingIntoAnExistingFolder) {
  testsupport::ScopedTempDir dir;
  // The text is handed over as UTF-8, in which the accented letter is the two bytes C3 A9. The CR
  // LF must reach the file as it is.
  const std::string text = "<a>Caf\xC3\xA9</a>\r\n";
  {
    DocumentFixture fx("<models/>");
    fx.j2ee().printDescriptor(dir.str() + "/utf8.xml", text);
    EXPECT_EQ(testsupport::readFile(dir.path() / "utf8.xml"), text);
    // The folder has to exist beforehand: the call throws and does not create it.
    EXPECT_THROW(fx.j2ee().printDescriptor(dir.str() + "/missing/x.xml", text), platform::DeployError);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
  }
  DocumentFixture latin("<models encoding='ISO-8859-1'/>");
  EXPECT_EQ(latin.j2ee().getXMLEncoding(), "ISO-8859-1");
  // In ISO-8859-1 the same letter is the single byte E9, so the file is one byte shorter than the
  // text.
  latin.j2ee().printDescriptor(dir.str() + "\\latin.xml", text);  // "\" is a separator too
  EXPECT_EQ(testsupport::readFile(dir.path() / "latin.xml"), "<a>Caf\xE9</a>\r\n");
  try {
    // These three bytes are the euro sign in UTF-8. ISO-8859-1 has no byte for it, and the call
    // has to throw rather than write a substitute.
    latin.j2ee().printDescriptor(dir.str() + "/euro.xml", "\xE2\x82\xAC");
    ADD_FAILURE() << "wrote a character Latin-1 does not have";
  } catch (const platform::DeployError& e) {
    EXPECT_NE(e.description().find("has no form in that encoding"), std::string::npos) << e.description();
  }
}

// A descriptor whose declaration names its encoding (a user's tag library in Latin-1 under a
// UTF-8 model, saved from the editor) is written in that one: its bytes match its declaration.
TEST(DocJ2EEServiceTest, PrintDescriptorFollowsTheEncodingTheTextDeclares) {
  testsupport::ScopedTempDir dir;
  // Each case sets the declaration against the model's encoding. A model without an encoding means
  // UTF-8, yet the Latin-1 declaration turns C3 A9 into E9; under the Latin-1 model the UTF-8
  // declaration keeps both bytes. The two cases also cover both kinds of quotes.
  const struct {
    const char* model;
    std::string text, written;
  } cases[] = {
      {"<models/>", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a>Caf\xC3\xA9</a>\r\n",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a>Caf\xE9</a>\r\n"},
      {"<models encoding='ISO-8859-1'/>", "<?xml version='1.0' encoding='UTF-8'?>\r\n<a>Caf\xC3\xA9</a>\r\n",
       "<?xml version='1.0' encoding='UTF-8'?>\r\n<a>Caf\xC3\xA9</a>\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    DocumentFixture fx(c.model);
    // Both rounds write the same x.tld, so the second call must replace the first content, not add
    // to it.
    fx.j2ee().printDescriptor(dir.str() + "/x.tld", c.text);
    EXPECT_EQ(testsupport::readFile(dir.path() / "x.tld"), c.written);
  }
}

TEST(DocJ2EEServiceTest, WriteLogReachesTheLogFileAndTheListener) {
  testsupport::ScopedTempDir dir;
  auto doc = modeldoc::ModelDocument::parse("<models/>", "m.xml", "");
  modeldoc::DocJ2EEService s(*doc);
  EXPECT_EQ(s.logFile(), dir.str() + "/j2eedeploy.log");  // TEMP points at dir
  s.setEchoToStderr(false);
  std::vector<std::string> seen;
  // The listener holds a reference to seen and must be taken away before seen goes out of scope.
  // After that "third" still reaches the file but no longer the list.
  modeldoc::setLogListener([&](const std::string& entry) { seen.push_back(entry); });
  s.WriteLog("+++ first");
  s.WriteLog("second\r\nline");
  modeldoc::setLogListener(nullptr);
  s.WriteLog("third");
  EXPECT_EQ(seen, (std::vector<std::string>{"+++ first", "second\r\nline"}));
  const std::string log = testsupport::readFile(dir.path() / "j2eedeploy.log");
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // file begins with the heading.
  EXPECT_EQ(log.rfind("---- ", 0), 0u);
  // One heading, ending in the document's name, stands before all three entries. Each entry gets a
  // newline at its end, and the CR LF inside the second is kept.
  EXPECT_NE(log.find(" m.xml\n+++ first\nsecond\r\nline\nthird\n"), std::string::npos) << log;
}

TEST(DocJ2EEServiceTest, WritingOperationsAndHelpAreRecorded) {
  DocumentFixture fx("<models/>");
  testsupport::ScopedTempDir w;  // the writing operations write below it
  std::string topic;
  modeldoc::setHelpListener([&](const std::string& t) { topic = t; });
  fx.j2ee().SetElement("{B}");
  fx.j2ee().deploy(w.str() + "/ejb", "SunRI");
  fx.j2ee().generateSunDeploymentDescriptor("{A};", w.str() + "/ear/META-INF", "jdbc/x", true, "shop");
  fx.j2ee().modifyWebSphereMapforBean("{A};", w.str() + "\\\\META-INF");
  fx.j2ee().displayDeploymentHelp("jee_edit_props_dlg");
  modeldoc::setHelpListener(nullptr);
  EXPECT_EQ(topic, "jee_edit_props_dlg");
  const auto& calls = fx.j2ee().calls();
  // Calls are recorded in order, SetElement at 0 and the help request at 4. The assertion stops
  // the test before the indexes below could run past the end.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[1].operation, "deploy");
  EXPECT_EQ(calls[1].arguments, (std::vector<std::string>{w.str() + "/ejb", "SunRI"}));
  // Arguments are kept as text, so the boolean, fourth in the call and thus at index 3, is stored
  // as "True".
  EXPECT_EQ(calls[2].arguments[3], "True");
}

TEST(DocShellProviderTest, TheInstalledHostOpensTheDocumentAndOffersTheServices) {
  testsupport::ScopedTempDir dir;
  const auto file = dir.path() / "m.xml";
  testsupport::writeFile(file, "<models><model name='M'/></models>");
  // The document is read when a provider is created, not here: rewriting the file further down
  // changes what the next createShellProvider meets.
  modeldoc::installModelDocumentHost(file.string());
  EXPECT_THROW(host::createShellProvider("Other.Provider"), platform::DeployError);
  auto provider = host::createShellProvider("VTShellProvider.ShellProvider");
  host::Shell* shell = provider->getShell();
  // QueryService returns a general pointer, and the cast shows that the object really has the
  // wanted interface; a null result would fail the check as well. VTGuid takes the GUID with
  // braces, as here, or without them and in small letters, as in the next query.
  EXPECT_NE(dynamic_cast<host::J2EEService*>(
                shell->QueryService(shell->VTGuid("{F791F4E1-6944-4025-B4A5-61043AEC2ADD}"))),
            nullptr);
  auto* packages = dynamic_cast<host::PackageService*>(
      shell->QueryService(shell->VTGuid("2b1dc892-6238-11d3-b978-00104b9be471")));
  ASSERT_NE(packages, nullptr);
  EXPECT_NO_THROW(packages->getPackages()->Find("Vantrel Kelm"));
  EXPECT_THROW(packages->getPackages()->Find("Other Tool"), platform::DeployError);
  auto* app = dynamic_cast<host::Application*>(
      shell->QueryService(shell->VTGuid("27F15062-DCD1-11D2-8D39-00105A133BD7")));
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->getModelServer()->getOpenModels().size(), 1u);
  // An unknown service is answered with null, whereas an unknown package or provider name throws.
  EXPECT_EQ(shell->QueryService(shell->VTGuid("00000000-0000-0000-0000-000000000000")), nullptr);

  // A bad document stops the connection, naming the file and line.
  testsupport::writeFile(file, "<models>\n<model/>\n</models>");
  try {
    host::createShellProvider("VTShellProvider.ShellProvider");
    ADD_FAILURE() << "connected to a bad document";
  } catch (const platform::DeployError& e) {
    EXPECT_EQ(e.description(), file.string() + ":2: <model> needs a non-empty 'name' attribute");
  }
  // Without this, later tests in the same process would still connect through this test's file.
  host::setShellProviderFactory(nullptr);
}

TEST(DocShellProviderTest, ActionContextsHoldOneActionAndReopen) {
  // The shell, manager and context below are plain pointers reached through this provider, so it
  // has to live to the end of the test.
  auto provider =
      std::make_unique<modeldoc::DocShellProvider>(modeldoc::ModelDocument::parse("<models/>", "m", ""));
  host::Shell* shell = provider->getShell();
  auto* app = dynamic_cast<host::Application*>(
      shell->QueryService(shell->VTGuid("27F15062-DCD1-11D2-8D39-00105A133BD7")));
  host::ActionManager* manager = app->getModelServer()->getActionManager();
  host::ActionContext* ctx = manager->createActionContext("Deployment Addin", "d", "", 0);
  EXPECT_TRUE(ctx->isContextOpen());
  ctx->beginAction(host::kReadAction, "", 0);
  EXPECT_TRUE(ctx->isActionActive(host::kReadAction));
  EXPECT_FALSE(ctx->isActionActive(host::kWriteAction));
  EXPECT_TRUE(manager->isManagerActionActive(host::kReadAction));
  // A context holds one action at a time: even one of another kind is refused until endAction is
  // called.
  EXPECT_THROW(ctx->beginAction(host::kWriteAction, "", 0), platform::DeployError);
  ctx->endAction();
  ctx->closeContext();
  EXPECT_FALSE(ctx->isContextOpen());
  EXPECT_FALSE(manager->isManagerActionActive(host::kReadAction));
  // Beginning an action on a closed context opens it again, and the manager's answer follows the
  // context's.
  ctx->beginAction(host::kWriteAction, "", 0);
  EXPECT_TRUE(ctx->isContextOpen());
  EXPECT_TRUE(manager->isManagerActionActive(host::kWriteAction));
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// One entry logged with the log file's place prepared by plant; what standard error said.
std::string logWithPlanted(const fs::path& log, const std::function<void()>& plant) {
  // Clears what an earlier case left. Removing a symbolic or hard link takes away only that name,
  // so the victim file stays. With the error code a failure does not throw.
  std::error_code ec;
  fs::remove_all(log, ec);
  plant();
  auto doc = modeldoc::ModelDocument::parse("<models/>", "m.xml", "");
  modeldoc::DocJ2EEService service(*doc);
  service.setLogFile(log.string());
  service.setEchoToStderr(false);
  // The echo is already off, so what is captured is the service's own complaint and not the
  // entries.
  testing::internal::CaptureStderr();
  // Two entries are written while the callers expect the complaint once, so it must not be
  // repeated for each entry.
  service.WriteLog("+++ first");
  service.WriteLog("+++ second");
  return testing::internal::GetCapturedStderr();
}

// The log's fixed name in a shared folder is a place anyone can plant something at.
TEST(DocJ2EEServiceTest, TheLogFileIsWrittenOnlyWhenItIsThisUsersPlainFile) {
  testsupport::ScopedTempDir dir;
  const fs::path log = dir.path() / "j2eedeploy.log", victim = dir.path() / "victim";
  testsupport::writeFile(victim, "precious\n");
  const struct {
    const char* name;
    std::function<void()> plant;
    const char* reason;
  } cases[] = {
      {"a link to another file", [&] { fs::create_symlink(victim, log); }, "it is a symbolic link"},
      {"a link to nowhere", [&] { fs::create_symlink(dir.path() / "made", log); }, "it is a symbolic link"},
      {"a second name of another file", [&] { fs::create_hard_link(victim, log); },
       "it has other names (hard links)"},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0); }, "it is not a regular file"},
      {"a folder", [&] { fs::create_directory(log); }, "it is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(logWithPlanted(log, c.plant),
              "j2eedeploy: the log file " + log.string() + " is not written: " + c.reason + "\n");
    // Writing through either kind of link to the victim would change this text, and opening the
    // dangling link with creation allowed would make its target, "made".
    EXPECT_EQ(testsupport::readFile(victim), "precious\n");
    EXPECT_FALSE(fs::exists(dir.path() / "made"));
  }

  // With nothing planted the service creates the file itself, readable and writable by the owner
  // alone (0600), and has nothing to complain about.
  EXPECT_EQ(logWithPlanted(log, [] {}), "");
  EXPECT_EQ((fs::status(log).permissions() & fs::perms::all), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_NE(testsupport::readFile(log).find(" m.xml\n+++ first\n+++ second\n"), std::string::npos);
}

TEST(DocJ2EEServiceTest, AnotherUsersLogFileIsNotWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user here";
  testsupport::ScopedTempDir dir;
  const fs::path log = dir.path() / "j2eedeploy.log";
  // A failing ASSERT_EQ returns from this lambda only; the rest of logWithPlanted still runs.
  const std::string err = logWithPlanted(log, [&] {
    testsupport::writeFile(log, "theirs\n");
    ASSERT_EQ(::chown(log.c_str(), 65534, 65534), 0);
  });
  // Root could write the file whoever owns it, so only a check of the owner can lead to this
  // refusal.
  EXPECT_EQ(err,
            "j2eedeploy: the log file " + log.string() + " is not written: it belongs to another user\n");
  EXPECT_EQ(testsupport::readFile(log), "theirs\n");
}

// The echo on standard error cannot steer the terminal; the file keeps the entry as it is.
TEST(DocJ2EEServiceTest, TheEchoOnStandardErrorIsEscaped) {
  testsupport::ScopedTempDir dir;
  auto doc = modeldoc::ModelDocument::parse("<models/>", "m.xml", "");
  modeldoc::DocJ2EEService service(*doc);
  testing::internal::CaptureStderr();
  service.WriteLog("     >>>getting /w/\x1b[2Jx.class\r\ntool output\r\n");
  // The escape byte 1B comes out as the four characters \x1b, while CR and LF pass unchanged. The
  // last newline is the one added after the entry.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "     >>>getting /w/\\x1b[2Jx.class\r\ntool output\r\n\n");
  EXPECT_NE(testsupport::readFile(dir.path() / "j2eedeploy.log").find("/w/\x1b[2Jx.class\r\n"),
            std::string::npos);
}

}  // namespace

// The stand-in WebSphere tools refuse what the real ones refuse, so that a deployment the tests
// see succeed would get past the real tools' checks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/Spawn.h"
#include "support/TestJdk.h"
#include "support/TestSupport.h"
#include "support/WebSphereHome.h"
#include "targets/TargetHarness.h"
#include "tools/BatchTemplate.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using Entries = std::map<std::string, std::string>;

// The ids here are what the other fixtures point at: ejb-jar_ID on the root and Account on the
// entity. Renaming either one breaks the hrefs of ejbBinding() and of the mappings in the tests.
// The home, remote and ejb-class names each have a class entry in beanArchive().
const char* const kEjbJarXml = R"(<?xml version="1.0"?>
<ejb-jar id="ejb-jar_ID"><enterprise-beans>
  <entity id="Account"><ejb-name>Account</ejb-name><home>a.AccountHome</home><remote>a.Account</remote>
    <ejb-class>a.AccountBean</ejb-class><persistence-type>Container</persistence-type>
    <prim-key-class>java.lang.String</prim-key-class><cmp-field><field-name>id</field-name></cmp-field>
  </entity>
</enterprise-beans></ejb-jar>
)";

// A binding whose hrefs name ids of ejb-jar.xml; bean is the fragment its bean binding names.
std::string ejbBinding(const std::string& bean = "Account",
                       const std::string& file = "META-INF/ejb-jar.xml") {
  // Only the bean's href is built from the parameters; the ejbJar href stays fixed on the root id,
  // so a test that passes other values spoils exactly one reference. With "Other" the bean href
  // becomes META-INF/ejb-jar.xml#Other while the rest of the binding still resolves.
  return "<ejbbnd:EJBJarBinding xmi:id=\"ejb-jar_ID_Bnd\"><ejbJar href=\"META-INF/ejb-jar.xml#ejb-jar_ID\"/>"
         "<ejbBindings xmi:id=\"EnterpriseBeanBinding_1\" jndiName=\"a/Account\"><enterpriseBean href=\"" +
         file + "#" + bean + "\"/></ejbBindings></ejbbnd:EJBJarBinding>";
}

// The archive that the refusal tests start from. It comes back by value, so a test can erase or
// overwrite entries in its own copy. The class entries hold just an "x" and no bytecode, so what
// counts in these tests is that the names in ejb-jar.xml have an entry.
Entries beanArchive() {
  return {{"META-INF/ejb-jar.xml", kEjbJarXml},
          {"META-INF/ibm-ejb-jar-bnd.xmi", ejbBinding()},
          {"a/Account.class", "x"},
          {"a/AccountHome.class", "x"},
          {"a/AccountBean.class", "x"}};
}

// What one call of a tool left behind. exitCode is -1 when the shell did not end by a normal exit,
// which no expected code in this file equals.
struct ToolRun {
  int exitCode;
  std::string out, err;
};

// Gives each test its own temporary folder with a WebSphere home in it and a work folder beside
// it. Tests pack archives into the work folder with archive() and then start a tool there with
// run(), so the tool's arguments can be plain file names.
class WebSphereStandinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp returns from it at once and keeps the test body from running, so a machine
    // without the home or the JDK reports skipped tests rather than failed ones.
    if (!home.built()) GTEST_SKIP() << home.skipReason();
    if (packagingtest::jdkHome().empty()) GTEST_SKIP() << "no JDK with a jar tool here";
    // archive() writes into this folder and run() changes into it, so it has to exist before the
    // test body starts.
    fs::create_directories(work);
  }

  // An archive in the work folder holding these entries.
  void archive(const std::string& name, const Entries& entries) {
    // The name is relative to the work folder, the same folder run() changes into; "EJBJar.jar"
    // packed here is therefore "EJBJar.jar" on the tool's command line.
    targettest::packArchive(work / name, entries);
  }

  // Runs the tool through the shell with its three streams tied to files, then reads the two
  // output files back. The files lie beside the work folder, not in it, so they do not mix with
  // what the tool itself leaves there. Each run overwrites them, which is why their text is copied
  // into the result.
  ToolRun run(const std::string& tool, const std::vector<std::string>& args, const std::string& input = "") {
    const fs::path out = temp.path() / "out", err = temp.path() / "err", in = temp.path() / "in";
    // Written even when input is empty: the shell opens the file for "<" before it starts the
    // tool, and without the file the tool would not run at all.
    testsupport::writeFile(in, input);
    std::vector<std::string> command = {(home.path() / "bin" / tool).string()};
    command.insert(command.end(), args.begin(), args.end());
    // The && keeps the tool from running in the wrong folder if cd fails; the exit code is then
    // the one of cd. The redirections belong to the tool's command and not to cd.
    const std::string line =
        "cd " + batchtemplate::commandLine({work.string()}) + " && " + batchtemplate::commandLine(command) +
        " <" + batchtemplate::commandLine({in.string()}) + " >" + batchtemplate::commandLine({out.string()}) +
        " 2>" + batchtemplate::commandLine({err.string()});
    // std::system returns a wait status, not the exit code. A tool that exits with 2 typically
    // gives 512 here, and WEXITSTATUS turns that back into 2.
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testsupport::readFile(out),
            testsupport::readFile(err)};
  }

  // Must stay the first member: home and work are built from its path, and members are initialized
  // in the order of their declaration. It is also destroyed last, after the home that lives inside
  // it.
  testsupport::ScopedTempDir temp;
  webspheretest::Home home{temp.path() / "was"};
  fs::path work = temp.path() / "work";
};

// A run the tool refuses: with the exit code and one line on standard error naming the problem.
struct Refusal {
  // Labels the case in the trace of a failed expectation; it is not compared with anything.
  const char* name;
  std::vector<std::string> args;
  // In the tables below, 1 goes with an archive or class path entry that is turned down and 2 with
  // a command line that is wrong.
  int code;
  // A part of the message, not the whole line, so a case can leave out the words around it.
  std::string problem;
};

// Uses EXPECT throughout, so a case that fails does not stop the loops that call this and the
// remaining cases still run.
void expectRefused(const ToolRun& r, const Refusal& refusal) {
  EXPECT_EQ(r.exitCode, refusal.code) << r.err;
  EXPECT_THAT(r.err, HasSubstr(refusal.problem));
  // Counts line ends, so the message has to be exactly one finished line. A stack trace or a
  // second message gives more than 1, and a message without its closing newline gives 0.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// Follows one deployment from the command line to the output jar and to the record the home keeps
// of it, then repeats it with an archive that brings its own mapping.
TEST_F(WebSphereStandinsTest, EjbDeployWritesTheDeployableJarWithATopDownMapping) {
  archive("EJBJar.jar", beanArchive());
  const std::string j2ee = (home.path() / "lib" / "j2ee.jar").string();
  // The jar names are relative to the work folder, while the class path entry is absolute. The
  // text on standard input is there to show up in the record checked below.
  const ToolRun r =
      run("EJBDeploy.sh", {"EJBJar.jar", "tmp", "out.jar", "-cp", j2ee, "-codegen"}, "ignored\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Asks for the archive's own entries as well as the generated ones, so a jar that holds just the
  // mapping, schema and DDL would fail.
  EXPECT_THAT(packagingtest::archiveEntries((work / "out.jar").string()),
              IsSupersetOf({"META-INF/ejb-jar.xml", "a/AccountBean.class", "META-INF/Map.mapxmi",
                            "META-INF/Schema/Schema.dbxmi", "META-INF/Table.ddl"}));
  EXPECT_FALSE(fs::exists(work / "tmp"));  // the tool's own working folder is gone again
  const auto calls = home.calls();
  // Fatal on purpose, because the next statement indexes the first call.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0],
            (webspheretest::ToolCall{
                "EJBDeploy.sh", work.string(), {"EJBJar.jar", "tmp", "out.jar", "-cp", j2ee, "-codegen"}}));
  // The newline in front pins the text to the start of a line of the record.
  EXPECT_THAT(testsupport::readFile(home.path() / "calls.txt"), HasSubstr("\nstdin=ignored\n"));

  // An archive that carries a mapping is deployed with it.
  Entries mapped = beanArchive();
  // The href names the entity id of kEjbJarXml. The same mapping with #Other is refused in the
  // next test.
  mapped["META-INF/Map.mapxmi"] = "<map><inputs href=\"META-INF/ejb-jar.xml#Account\"/></map>";
  archive("Mapped.jar", mapped);
  // Runs without -cp and -codegen, so both have to be optional. The output text below tells this
  // path from the top-down one, since the exit code is 0 in both.
  const ToolRun withMap = run("EJBDeploy.sh", {"Mapped.jar", "tmp", "out2.jar"});
  ASSERT_EQ(withMap.exitCode, 0) << withMap.err;
  EXPECT_THAT(withMap.out, HasSubstr("with the mapping of the archive"));
}

// Each archive is beanArchive() with one thing spoiled, so a refusal can be traced to that one
// thing. A new case should keep to this, or an earlier check may answer in place of the one meant.
TEST_F(WebSphereStandinsTest, EjbDeployRefusesWhatTheRealToolRefuses) {
  Entries malformed = beanArchive();
  // Two elements are opened and neither is closed.
  malformed["META-INF/ejb-jar.xml"] = "<ejb-jar><enterprise-beans>";
  Entries noBeanClass = beanArchive();
  noBeanClass.erase("a/AccountBean.class");
  Entries strayMapping = beanArchive();
  strayMapping["META-INF/Map.mapxmi"] = "<map><inputs href=\"META-INF/ejb-jar.xml#Other\"/></map>";
  Entries textBinding = beanArchive();
  textBinding["META-INF/ibm-ejb-jar-bnd.xmi"] = "jndiName=a/Account";
  Entries strayBinding = beanArchive();
  strayBinding["META-INF/ibm-ejb-jar-bnd.xmi"] = ejbBinding("Other");
  Entries lostBinding = beanArchive();
  lostBinding["META-INF/ibm-ejb-jar-bnd.xmi"] = ejbBinding("Account", "META-INF/ejb-jars.xml");
  Entries strayExtension = beanArchive();
  // Points at ejb-jar while the root's id is ejb-jar_ID, so an id has to match as a whole and not
  // just by its beginning.
  strayExtension["META-INF/ibm-ejb-jar-ext.xmi"] =
      "<ejbext:EJBJarExtension xmi:id=\"x\"><ejbJar "
      "href=\"META-INF/ejb-jar.xml#ejb-jar\"/></ejbext:EJBJarExtension>";
  archive("malformed.jar", malformed);
  archive("noclass.jar", noBeanClass);
  archive("stray.jar", strayMapping);
  archive("textbinding.jar", textBinding);
  archive("straybinding.jar", strayBinding);
  archive("lostbinding.jar", lostBinding);
  archive("strayextension.jar", strayExtension);
  // The unspoiled archive serves the cases where the command line is at fault.
  archive("good.jar", beanArchive());
  const Refusal cases[] = {
      {"missing archive", {"none.jar", "tmp", "out.jar"}, 1, "none.jar: no such archive"},
      {"not well-formed", {"malformed.jar", "tmp", "out.jar"}, 1, "META-INF/ejb-jar.xml is not well-formed"},
      {"class not held",
       {"noclass.jar", "tmp", "out.jar"},
       1,
       "names ejb-class a.AccountBean, which the archive"},
      {"mapping of another bean", {"stray.jar", "tmp", "out.jar"}, 1, "Map.mapxmi maps Other"},
      // The extension and binding files are opened as the real tool opens them.
      {"binding of text",
       {"textbinding.jar", "tmp", "out.jar"},
       1,
       "META-INF/ibm-ejb-jar-bnd.xmi is not well-formed"},
      {"binding of a bean ejb-jar.xml lacks",
       {"straybinding.jar", "tmp", "out.jar"},
       1,
       "ibm-ejb-jar-bnd.xmi points at META-INF/ejb-jar.xml#Other, but META-INF/ejb-jar.xml has no id Other"},
      {"binding into a file the archive lacks",
       {"lostbinding.jar", "tmp", "out.jar"},
       1,
       "META-INF/ibm-ejb-jar-bnd.xmi points into META-INF/ejb-jars.xml, which the archive does not hold"},
      {"extension of an id ejb-jar.xml lacks",
       {"strayextension.jar", "tmp", "out.jar"},
       1,
       "ibm-ejb-jar-ext.xmi points at META-INF/ejb-jar.xml#ejb-jar, but META-INF/ejb-jar.xml has no id "
       "ejb-jar"},
      {"class path entry missing",
       {"good.jar", "tmp", "out.jar", "-cp", "/nowhere/j2ee.jar"},
       1,
       "class path entry /nowhere/j2ee.jar does not exist"},
      {"unknown option", {"good.jar", "tmp", "out.jar", "-appname", "x"}, 2, "unknown option -appname"},
      {"no output named", {"good.jar", "tmp"}, 2, "usage:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectRefused(run("EJBDeploy.sh", c.args), c);
    // A refused run must not leave an output jar. The cases share one work folder, so a jar left
    // by one of them would also fail the cases after it.
    EXPECT_FALSE(fs::exists(work / "out.jar"));
  }
}

// Enterprise archives are built from the inside out: the modules are packed first, read back as
// bytes and stored as entries of the .ear. One good archive is installed, then each spoiled one is
// refused.
TEST_F(WebSphereStandinsTest, AppInstallInstallsWhatApplicationXmlNamesAndRefusesTheRest) {
  // Names exactly two modules, w.war and e.jar. The archives below therefore store their modules
  // under these two names, whatever the file was called in the work folder.
  const std::string application =
      "<application><display-name>a</display-name><module><web><web-uri>w.war</web-uri>"
      "<context-root>a</context-root></web></module><module><ejb>e.jar</ejb></module></application>";
  archive("e.jar", beanArchive());
  archive("w.war", {{"WEB-INF/web.xml", "<web-app/>"}});
  archive("nowebxml.war", {{"index.html", "<html/>"}});
  Entries noClass = beanArchive();
  // Takes out the home class, where the EJBDeploy test takes out the bean class, so the expected
  // message speaks of "home" here.
  noClass.erase("a/AccountHome.class");
  archive("noclass.jar", noClass);
  const std::string e = testsupport::readFile(work / "e.jar"), w = testsupport::readFile(work / "w.war");
  archive("app.ear", {{"META-INF/application.xml", application}, {"w.war", w}, {"e.jar", e}});
  // Leaves out e.jar, which application.xml still names.
  archive("nomodule.ear", {{"META-INF/application.xml", application}, {"w.war", w}});
  // The spoiled jar goes in under the name e.jar, so the lookup of the module succeeds and the
  // refusal has to come from looking inside it.
  archive("badejb.ear", {{"META-INF/application.xml", application},
                         {"w.war", w},
                         {"e.jar", testsupport::readFile(work / "noclass.jar")}});
  archive("badweb.ear", {{"META-INF/application.xml", application},
                         {"w.war", testsupport::readFile(work / "nowebxml.war")},
                         {"e.jar", e}});
  archive("noapp.ear", {{"w.war", w}});
  // The application's, the web module's and the EJB module's extension and binding files.
  archive("textext.ear", {{"META-INF/application.xml", application},
                          {"META-INF/ibm-application-ext.xmi", "<ext"},
                          {"w.war", w},
                          {"e.jar", e}});
  archive("strayext.ear",
          {{"META-INF/application.xml", application},
           {"META-INF/ibm-application-ext.xmi",
            "<applicationext:ApplicationExtension xmi:id=\"x\"><application "
            "href=\"META-INF/application.xml#Application_ID\"/></applicationext:ApplicationExtension>"},
           {"w.war", w},
           {"e.jar", e}});
  // The root of web.xml does carry an id, WebApp, but the binding asks for Shop; the refusal is
  // about the wrong id, not about a file without ids.
  archive("straybnd.war", {{"WEB-INF/web.xml", "<web-app id=\"WebApp\"/>"},
                           {"WEB-INF/ibm-web-bnd.xmi",
                            "<webappbnd:WebAppBinding xmi:id=\"b\"><webapp "
                            "href=\"WEB-INF/web.xml#Shop\"/></webappbnd:WebAppBinding>"}});
  archive("straybnd.ear", {{"META-INF/application.xml", application},
                           {"w.war", testsupport::readFile(work / "straybnd.war")},
                           {"e.jar", e}});
  Entries strayBean = beanArchive();
  strayBean["META-INF/ibm-ejb-jar-bnd.xmi"] = ejbBinding("Other");
  archive("straybean.jar", strayBean);
  archive("straybean.ear", {{"META-INF/application.xml", application},
                            {"w.war", w},
                            {"e.jar", testsupport::readFile(work / "straybean.jar")}});

  // The server name holds a space and has to reach the tool as one argument. Split in two,
  // "Server" would stand where an option is expected.
  const ToolRun ok =
      run("SEAppInstall.sh", {"-install", "app.ear", "-nodeName", "n", "-serverName", "Default Server",
                              "-ejbdeploy", "false", "-interactive", "false"});
  ASSERT_EQ(ok.exitCode, 0) << ok.err;
  // The installed application is a folder named after the archive, with the entries of the archive
  // inside.
  EXPECT_TRUE(fs::exists(home.path() / "installedApps" / "app.ear" / "META-INF" / "application.xml"));
  EXPECT_TRUE(fs::exists(home.path() / "installedApps" / "app.ear" / "e.jar"));

  // The first group fails on the archive and expects 1. The last two use the good app.ear, so just
  // their options can be the reason for the 2.
  const Refusal cases[] = {
      {"missing archive", {"-install", "none.ear"}, 1, "none.ear: no such enterprise archive"},
      {"no application.xml", {"-install", "noapp.ear"}, 1, "no META-INF/application.xml"},
      {"module not held",
       {"-install", "nomodule.ear"},
       1,
       "names the EJB module e.jar, which the archive does not"},
      {"EJB module refused", {"-install", "badejb.ear"}, 1, "the EJB module e.jar: ejb-jar.xml names home"},
      {"web module without web.xml",
       {"-install", "badweb.ear"},
       1,
       "the web module w.war has no WEB-INF/web.xml"},
      {"application extension of text",
       {"-install", "textext.ear"},
       1,
       "META-INF/ibm-application-ext.xmi is not well-formed"},
      {"application extension of an id application.xml lacks",
       {"-install", "strayext.ear"},
       1,
       "META-INF/ibm-application-ext.xmi points at META-INF/application.xml#Application_ID, but "
       "META-INF/application.xml has no id Application_ID"},
      {"web binding of an id web.xml lacks",
       {"-install", "straybnd.ear"},
       1,
       "the web module w.war: WEB-INF/ibm-web-bnd.xmi points at WEB-INF/web.xml#Shop, but WEB-INF/web.xml "
       "has no "
       "id Shop"},
      {"EJB binding of a bean ejb-jar.xml lacks",
       {"-install", "straybean.ear"},
       1,
       "the EJB module e.jar: META-INF/ibm-ejb-jar-bnd.xmi points at META-INF/ejb-jar.xml#Other"},
      {"not a Boolean", {"-install", "app.ear", "-ejbdeploy", "no"}, 2, "-ejbdeploy takes true or false"},
      {"unknown option", {"-install", "app.ear", "-appname", "a"}, 2, "unknown option -appname"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectRefused(run("SEAppInstall.sh", c.args), c);
  }
}

}  // namespace

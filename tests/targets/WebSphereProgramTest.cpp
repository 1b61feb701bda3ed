// WebSphere deployments of the bundled sample through the command line: the real program, the
// real jar tool and the stand-in WebSphere home whose tools check and record like the real ones.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <regex>
#include <set>

#include "platform/Spawn.h"
#include "support/GrammarAgreement.h"
#include "support/ProgramRun.h"
#include "support/TestJdk.h"
#include "support/TestSupport.h"
#include "support/WebSphereHome.h"
#include "support/XmlCheck.h"
#include "tools/XmlValidation.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::UnorderedElementsAreArray;
using testsupport::expectInOrder;
using webspheretest::ToolCall;

// Every run names this target, also the version-less test, which changes only the class that
// quaylo.xml gives for it.
const char* const kTarget = "WebSphere 4.0";

std::string shopModel() { return testsupport::sourcePath("examples/shop/model.xml").string(); }

// The files of an archive, without its folder entries.
std::vector<std::string> filesOf(const fs::path& archive) {
  // Folder entries are told by their trailing slash. The order is the archive's own, so the tests
  // compare the names without regard to order.
  std::vector<std::string> files;
  for (const std::string& entry : packagingtest::archiveEntries(archive.string()))
    if (!entry.ends_with("/")) files.push_back(entry);
  return files;
}

// Keeps the path beside the document so that a failed check can name the file. It is handed around
// by pointer because a pugi::xml_document cannot be copied.
struct Xml {
  fs::path file;
  pugi::xml_document doc;
};

// A file that does not parse fails the test but does not end it: the result is never null, and
// later lookups in it simply find less.
std::unique_ptr<Xml> parse(const fs::path& file) {
  auto xml = std::make_unique<Xml>();
  xml->file = file;
  EXPECT_TRUE(testsupport::parsesAsXml(testsupport::readFile(file), xml->doc)) << file;
  return xml;
}

// Every "id" the document carries: what an href fragment into it may name.
std::set<std::string> idsOf(const Xml& xml) {
  std::set<std::string> ids;
  // Only the plain "id" attribute counts, not "xmi:id", so this is meant for the descriptors
  // pointed at and not for the XMI files that do the pointing.
  for (const pugi::xpath_node& node : xml.doc.select_nodes("//*[@id]"))
    ids.insert(node.node().attribute("id").value());
  return ids;
}

// Every xmi:id "Name_N" counts from 1 for its Name: each file numbers its own.
void expectNumberedFromOne(const Xml& xmi) {
  std::map<std::string, int> lowest;
  // The first group is greedy, so the number is what follows the last underscore: "A_1_2" gives
  // the name "A_1" and the number 2.
  const std::regex numbered("(.+)_([0-9]+)");
  // pugixml does not resolve namespaces; the attribute is matched by its literal prefixed name.
  for (const pugi::xpath_node& node : xmi.doc.select_nodes("//*[@xmi:id]")) {
    std::smatch m;
    const std::string id = node.node().attribute("xmi:id").value();
    // An id without a number at its end takes no part in the check.
    if (!std::regex_match(id, m, numbered)) continue;
    const int n = std::stoi(m[2]);
    // emplace leaves an existing entry alone, so the next line has to lower it. With X_2, X_1 and
    // Y_3 in this order, X is entered as 2 and lowered to 1, while Y stays at 3 and fails below.
    auto [it, added] = lowest.emplace(m[1], n);
    if (!added && n < it->second) it->second = n;
  }
  // Only the lowest number of each name is compared; a gap further up is accepted.
  for (const auto& [name, n] : lowest) EXPECT_EQ(n, 1) << xmi.file << ": " << name;
}

// Every href into `target` names an id that the target carries; answers how many there are.
int expectHrefsResolve(const Xml& xmi, const std::string& target, const Xml& targetXml) {
  const std::set<std::string> ids = idsOf(targetXml);
  // The "#" belongs to the prefix, so what is left of the href is the bare id:
  // "WEB-INF/web.xml#shop" leaves "shop".
  const std::string prefix = target + "#";
  int hrefs = 0;
  for (const pugi::xpath_node& node : xmi.doc.select_nodes("//*[@href]")) {
    const std::string href = node.node().attribute("href").value();
    // Pointers into other files are neither checked nor counted.
    if (!href.starts_with(prefix)) continue;
    ++hrefs;
    EXPECT_TRUE(ids.count(href.substr(prefix.size()))) << xmi.file << " points at " << href;
  }
  // Callers compare the count because a file without a single pointer would pass the loop above.
  return hrefs;
}

// Valid against its grammar: the DTD where a catalog names it, else the system's table of it.
void expectValid(const fs::path& file) {
  // Two separate expectations: a result without errors proves little if no grammar was applied, so
  // the check must also report that it validated.
  const xmlvalidation::Result result = testsupport::checkDescriptorFile(file.string());
  EXPECT_TRUE(result.ok()) << result.describe(file.string());
  EXPECT_TRUE(result.validated) << file << " was not checked against its grammar";
}

// One deployment of the sample through the real program.
class Deployment {
 public:
  // An empty path leaves the runner's own program in place; a test gives one to run a changed
  // installation.
  explicit Deployment(const fs::path& program = {}) {
    if (!program.empty()) runner.program = program;
  }

  // The text passed in must be empty, because the answer is read from it at the end. When several
  // things are missing, the last one found is the reason given.
  bool canRun(std::string& why) const {
    if (!home.built()) why = home.skipReason();
    if (packagingtest::jdkHome().empty()) why = "no JDK with a jar tool here";
    if (!fs::exists(testsupport::sourcePath("examples/shop/classes")))
      why = "the sample's classes are not built (target shop_classes)";
    return why.empty();
  }

  void run(const std::vector<std::string>& options) {
    std::vector<std::string> args = {"--model",
                                     shopModel(),
                                     "--batch",
                                     "--target",
                                     kTarget,
                                     "--set",
                                     "WebSphere Home Directory=" + home.path().string(),
                                     "--set",
                                     "JDK Root Directory=" + packagingtest::jdkHome()};
    args.insert(args.end(), options.begin(), options.end());
    result = runner.run(args);
  }

  fs::path work() const { return runner.workDir(); }
  fs::path ejbClasses() const { return work() / "classes" / "ejbClasses"; }
  fs::path webInf() const { return work() / "classes" / "webapp" / "WEB-INF"; }
  fs::path ear() const { return work() / "ear"; }
  std::string jar() const { return packagingtest::jdkHome() + "/bin/jar"; }

  // Unpacks the archive into a folder of its own outside the working directory.
  fs::path unpack(const fs::path& archive, const std::string& name) const {
    // Each archive needs a name of its own, otherwise the files of two would mix in one folder and
    // a missing one could go unnoticed.
    const fs::path folder = runner.temp() / "unpacked" / name;
    fs::create_directories(folder);
    // The jar tool extracts into its current folder, so the target is passed as the working
    // directory and the archive's path has to be absolute.
    spawn::runProcess({jar(), "xf", archive.string()}, folder.string());
    return folder;
  }

  // The expected record of the EJB deploy step, compared in full with what the home recorded. The
  // two jar names are relative while the other paths are absolute, and extra arguments would go at
  // the end.
  ToolCall ejbDeployCall(std::vector<std::string> extra = {}) const {
    std::vector<std::string> args = {"EJBJar.jar",
                                     (work() / "ejbdeploy").string(),
                                     "DEPLOYABLE_EJBJar.jar",
                                     "-dbvendor",
                                     "DB2UDB_V72",
                                     "-cp",
                                     (home.path() / "lib" / "j2ee.jar").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return {"EJBDeploy.sh", ejbClasses().string(), args};
  }
  // The arguments are the same for every kind of module, since a lone WAR or JAR is wrapped in an
  // EAR too; only the archive's name differs.
  ToolCall installCall(const std::string& earName) const {
    return {"SEAppInstall.sh",
            work().string(),
            {"-install", (ear() / earName).string(), "-nodeName", "localhost", "-serverName",
             "Default Server", "-ejbdeploy", "false", "-interactive", "false"}};
  }

  // Must be declared before home, whose initializer asks it for the temporary folder: members are
  // built in the order of their declaration.
  testsupport::ProgramRunner runner;
  webspheretest::Home home{runner.temp() / "was"};
  testsupport::ProgramResult result;
};

// A macro and not a function because GTEST_SKIP returns from the function it stands in, which has
// to be the test itself. Each use starts with an empty text, as canRun() needs.
#define SKIP_UNLESS_RUNNABLE(deployment)                \
  do {                                                  \
    std::string why;                                    \
    if (!(deployment).canRun(why)) GTEST_SKIP() << why; \
  } while (0)

// The whole application: the web module with its servlets and pages, the EJB 1.1 bean, the
// editor step; a unit name with blanks around it and a data source name that needs escaping.
TEST(WebSphereProgram, EarOfTheWholeSample) {
  Deployment d;
  SKIP_UNLESS_RUNNABLE(d);
  d.run({"--module", "EAR", "--select", "all", "--edit-xml", "--set", "Deployment Unit Name= shop ", "--set",
         "Data Source Name=jdbc/Shop&Co"});
  // Ends the test here on failure, with the program's output in the message, since everything
  // below reads files that a finished run leaves behind.
  ASSERT_EQ(d.result.exitCode, 0) << d.result.err << d.result.log;
  // In batch mode a question is answered by the program, which notes it with "(answered"; its
  // absence means that nothing was asked.
  EXPECT_THAT(d.result.err, ::testing::Not(::testing::HasSubstr("(answered")));

  const std::string work = d.work().string();
  // The order follows what each step needs: descriptors are written before the archive that packs
  // them, EJB deploy works on the finished EJBJar.jar, and the EAR is packed once both modules are
  // there.
  expectInOrder(d.result.log,
                {"+++ Cleaning temporary folder...\n",
                 "---------------\n",
                 "Deploying to Websphere 4.0...\n",
                 "+++ Creating temporary folders and Gathering artifacts...\n",
                 "Creating web.xml file...\n",
                 "Creating WebSphere XMI Web Descriptor files...\n",
                 "     >>>getting ",
                 "WARNING: web.xml leaves out the filter (com.acme.shop.web.AuditFilter): the server runs "
                 "Servlet 2.2, which has no filter\n",
                 "writing " + work + "/classes/webapp/WEB-INF/web.xml deployment descriptor...\n",
                 "writing ibm-web-bnd.xmi deployment descriptor...\n",
                 "writing ibm-web-ext.xmi deployment descriptor...\n",
                 "creating ejb-jar.xml file...\n",
                 "writing " + work + "/classes/ejbClasses/META-INF/ejb-jar.xml deployment descriptor...\n",
                 "creating Websphere XMI Descriptors...\n",
                 "writing ibm-ejb-jar-ext.xmi deployment descriptor...\n",
                 "writing ibm-ejb-jar-bnd.xmi deployment descriptor...\n",
                 "writing " + work + "/ear/META-INF/application.xml deployment descriptor...\n",
                 "launching XML deployment descriptor editor...\n",
                 "Create Web Archive File (WAR)...\n",
                 ">>>exec: " + d.jar() + " --create --verbose --file=WebJar.war ",
                 "building JAR...\n",
                 ">>>exec: " + d.jar() + " --create --verbose --file=EJBJar.jar ",
                 "running EJB Deploy...\n",
                 "     +++deployable JAR can be found in: EJBJar.jar\n",
                 ">>>exec: /bin/sh " + work + "/ws40_compile.sh\n",
                 "creating Websphere XMI Application Descriptor...\n",
                 "writing ibm-application-ext.xmi deployment descriptor...\n",
                 ">>>exec: " + d.jar() + " --create --verbose --file=shop.ear ",
                 "deploying the EAR...\n",
                 ">>>exec: /bin/sh " + work + "/ws40_deploy_ear.sh\n"});
  EXPECT_THAT(d.result.log, ::testing::Not(::testing::HasSubstr("!!!error")));
  // The one bean has no table: the plain compile, and the host is not asked about mappings.
  EXPECT_THAT(d.result.log, ::testing::Not(::testing::HasSubstr("modifyWebSphereMapforBean")));
  EXPECT_FALSE(fs::exists(d.work() / "ws40_codegen.sh"));
  // Without a window the editor step lists the descriptors it would open.
  expectInOrder(
      d.result.err,
      {"the descriptors are used as generated:\n", (d.ejbClasses() / "META-INF" / "ejb-jar.xml").string(),
       (d.webInf() / "web.xml").string(), (d.ear() / "META-INF" / "application.xml").string()});

  // ElementsAre accepts neither another order nor a third call, so each tool ran exactly once and
  // the EJB step came first.
  EXPECT_THAT(d.home.calls(), ElementsAre(d.ejbDeployCall(), d.installCall("shop.ear")));
  EXPECT_TRUE(fs::exists(d.home.path() / "installedApps" / "shop.ear" / "META-INF" / "application.xml"));

  // The archives, each as the next step takes it in.
  EXPECT_THAT(
      filesOf(d.ear() / "shop.ear"),
      UnorderedElementsAreArray({"META-INF/MANIFEST.MF", "META-INF/application.xml",
                                 "META-INF/ibm-application-ext.xmi", "WebJar.war", "DEPLOYABLE_EJBJar.jar"}));
  // The modules are then unpacked from this copy and not taken from the working directory, so the
  // checks below see what the server would receive.
  const fs::path ear = d.unpack(d.ear() / "shop.ear", "ear");
  // A sample of the content is enough here, whereas the EAR's list above must match completely.
  EXPECT_THAT(filesOf(ear / "WebJar.war"),
              IsSupersetOf({"WEB-INF/web.xml", "WEB-INF/ibm-web-bnd.xmi", "WEB-INF/ibm-web-ext.xmi",
                            "index.jsp", "welcome.html", "catalog/list.jsp", "cart/view.jsp",
                            "styles/shop.css", "WEB-INF/classes/com/acme/shop/web/CatalogServlet.class"}));
  EXPECT_THAT(
      filesOf(ear / "DEPLOYABLE_EJBJar.jar"),
      IsSupersetOf({"META-INF/ejb-jar.xml", "META-INF/ibm-ejb-jar-ext.xmi", "META-INF/ibm-ejb-jar-bnd.xmi",
                    "com/acme/shop/legacy/AccountBean.class", "com/acme/shop/legacy/Account.class",
                    "com/acme/shop/legacy/AccountHome.class", "META-INF/Table.ddl"}));
  const fs::path war = d.unpack(ear / "WebJar.war", "war");
  const fs::path jar = d.unpack(ear / "DEPLOYABLE_EJBJar.jar", "jar");

  // The descriptors inside them: valid, and every pointer between them names an id there.
  // web.xml is Servlet 2.2's: the sample's filter and listener stay out of it.
  expectValid(war / "WEB-INF" / "web.xml");
  expectValid(ear / "META-INF" / "application.xml");
  expectValid(jar / "META-INF" / "ejb-jar.xml");
  const auto webXml = parse(war / "WEB-INF" / "web.xml");
  // child() gives an empty node, which counts as false, when the web-app has no direct child of
  // that name.
  for (const char* newer : {"filter", "filter-mapping", "listener", "ejb-local-ref"})
    EXPECT_FALSE(webXml->doc.child("web-app").child(newer)) << newer;
  const auto ejbJar = parse(jar / "META-INF" / "ejb-jar.xml");
  const auto application = parse(ear / "META-INF" / "application.xml");
  // The unit name was given as " shop " with blanks; the id, the display name and the EAR's file
  // name all carry it trimmed.
  EXPECT_STREQ(webXml->doc.child("web-app").attribute("id").value(), "shop");
  EXPECT_STREQ(application->doc.select_node("//display-name").node().text().get(), "shop");
  const auto webBnd = parse(war / "WEB-INF" / "ibm-web-bnd.xmi");
  const auto webExt = parse(war / "WEB-INF" / "ibm-web-ext.xmi");
  const auto ejbExt = parse(jar / "META-INF" / "ibm-ejb-jar-ext.xmi");
  const auto ejbBnd = parse(jar / "META-INF" / "ibm-ejb-jar-bnd.xmi");
  const auto appExt = parse(ear / "META-INF" / "ibm-application-ext.xmi");
  // Each file is checked by itself, so numbering that ran on from one file into the next would
  // fail in the later one.
  for (const Xml* xmi : {webBnd.get(), webExt.get(), ejbExt.get(), ejbBnd.get(), appExt.get()})
    expectNumberedFromOne(*xmi);
  EXPECT_EQ(expectHrefsResolve(*webBnd, "WEB-INF/web.xml", *webXml), 2);  // the web-app, ejb/Catalog
  EXPECT_EQ(expectHrefsResolve(*webExt, "WEB-INF/web.xml", *webXml), 4);  // the web-app, three pages
  // For the EJB files it is enough that there are pointers and that each resolves; their number is
  // not fixed here.
  EXPECT_GT(expectHrefsResolve(*ejbExt, "META-INF/ejb-jar.xml", *ejbJar), 0);
  EXPECT_GT(expectHrefsResolve(*ejbBnd, "META-INF/ejb-jar.xml", *ejbJar), 0);
  EXPECT_EQ(expectHrefsResolve(*appExt, "META-INF/application.xml", *application), 1);
  // The parser has already turned the entity back into "&", so this compares the name as entered.
  // An unescaped "&" in the file would show up as a different value or a parse error.
  EXPECT_STREQ(ejbBnd->doc.select_node("//defaultDatasource").node().attribute("jndiName").value(),
               "jdbc/Shop&Co");
}

// Only the web module, with the modelling tool's selection (one page) and no unit name.
TEST(WebSphereProgram, WarWithoutAUnitName) {
  Deployment d;
  SKIP_UNLESS_RUNNABLE(d);
  // Nothing follows the equals sign, so the unit name is set to empty text, and the checks below
  // expect VeskJar in its place. Without --select the model's own selection is used.
  d.run({"--module", "WAR", "--set", "Deployment Unit Name="});
  ASSERT_EQ(d.result.exitCode, 0) << d.result.err << d.result.log;

  expectInOrder(d.result.log,
                {"Creating web.xml file...\n", "writing ibm-web-ext.xmi deployment descriptor...\n",
                 "Create Web Archive File (WAR)...\n", "building JAR...\n",
                 ">>>exec: " + d.jar() + " --create --verbose --file=EJBJar.jar ",
                 "creating Websphere XMI Application Descriptor...\n", "deploying the WAR...\n"});
  for (const char* absent : {"creating ejb-jar.xml file...", "creating Websphere XMI Descriptors...",
                             "running EJB Deploy...", "!!!error"})
    EXPECT_THAT(d.result.log, ::testing::Not(::testing::HasSubstr(absent)));
  // The JAR step runs for a lone WAR as well and leaves this archive, but with no EJB descriptors
  // in the folder and no EJB deploy step there is no deployable JAR, and the EAR holds only the
  // WAR.
  EXPECT_TRUE(fs::exists(d.ejbClasses() / "EJBJar.jar"));
  for (const char* absent : {"META-INF/ejb-jar.xml", "META-INF/ibm-ejb-jar-ext.xmi",
                             "META-INF/ibm-ejb-jar-bnd.xmi", "DEPLOYABLE_EJBJar.jar"})
    EXPECT_FALSE(fs::exists(d.ejbClasses() / absent)) << absent;
  // The install is the only tool call: there is no bean to run EJB deploy for.
  EXPECT_THAT(d.home.calls(), ElementsAre(d.installCall("VeskJar.ear")));

  EXPECT_THAT(filesOf(d.ear() / "VeskJar.ear"),
              UnorderedElementsAreArray({"META-INF/MANIFEST.MF", "META-INF/application.xml",
                                         "META-INF/ibm-application-ext.xmi", "WebJar.war"}));
  const fs::path ear = d.unpack(d.ear() / "VeskJar.ear", "ear");
  const fs::path war = d.unpack(ear / "WebJar.war", "war");
  expectValid(war / "WEB-INF" / "web.xml");
  expectValid(ear / "META-INF" / "application.xml");
  const auto webXml = parse(war / "WEB-INF" / "web.xml");
  const auto application = parse(ear / "META-INF" / "application.xml");
  // VeskJar names the application, the web-app and the fragment the web XMI files point at.
  EXPECT_STREQ(webXml->doc.child("web-app").attribute("id").value(), "VeskJar");
  EXPECT_STREQ(application->doc.select_node("//display-name").node().text().get(), "VeskJar");
  // Only the web module may be listed, since the EAR contains no JAR that a second entry could
  // name.
  EXPECT_EQ(application->doc.select_nodes("//module").size(), 1u);
  const auto webBnd = parse(war / "WEB-INF" / "ibm-web-bnd.xmi");
  const auto webExt = parse(war / "WEB-INF" / "ibm-web-ext.xmi");
  EXPECT_STREQ(webBnd->doc.select_node("//webapp").node().attribute("href").value(),
               "WEB-INF/web.xml#VeskJar");
  // XPath names are case-sensitive: the element is webapp in the binding file and webApp in the
  // extension file.
  EXPECT_STREQ(webExt->doc.select_node("//webApp").node().attribute("href").value(),
               "WEB-INF/web.xml#VeskJar");
  for (const Xml* xmi : {webBnd.get(), webExt.get()}) expectNumberedFromOne(*xmi);
  // One pointer fewer than for the whole sample: the web-app is left, and the one for ejb/Catalog
  // does not occur.
  EXPECT_EQ(expectHrefsResolve(*webBnd, "WEB-INF/web.xml", *webXml), 1);
  EXPECT_EQ(expectHrefsResolve(*webExt, "WEB-INF/web.xml", *webXml), 2);  // the web-app, index.jsp
}

// Only the EJB module: no web descriptors and no WAR anywhere.
TEST(WebSphereProgram, EjbJarOfTheSample) {
  Deployment d;
  SKIP_UNLESS_RUNNABLE(d);
  d.run({"--module", "EJB-JAR", "--select", "all", "--set", "Deployment Unit Name=shop"});
  ASSERT_EQ(d.result.exitCode, 0) << d.result.err << d.result.log;

  expectInOrder(
      d.result.log,
      {"creating ejb-jar.xml file...\n", "creating Websphere XMI Descriptors...\n", "building JAR...\n",
       "running EJB Deploy...\n", ">>>exec: /bin/sh " + d.work().string() + "/ws40_compile.sh\n",
       "creating Websphere XMI Application Descriptor...\n", "deploying the JAR...\n"});
  for (const char* absent : {"Creating web.xml file...", "Create Web Archive File (WAR)...", "!!!error"})
    EXPECT_THAT(d.result.log, ::testing::Not(::testing::HasSubstr(absent)));
  // The log shows which steps were announced; this looks at the folder itself, where no web
  // descriptor may have been written either.
  for (const char* absent : {"web.xml", "ibm-web-bnd.xmi", "ibm-web-ext.xmi"})
    EXPECT_FALSE(fs::exists(d.webInf() / absent)) << absent;
  EXPECT_FALSE(fs::exists(d.work() / "classes" / "webapp" / "WebJar.war"));
  // The same two calls as for the whole application, because a lone EJB module is also compiled
  // first and then installed inside an EAR.
  EXPECT_THAT(d.home.calls(), ElementsAre(d.ejbDeployCall(), d.installCall("shop.ear")));

  EXPECT_THAT(filesOf(d.ear() / "shop.ear"),
              UnorderedElementsAreArray({"META-INF/MANIFEST.MF", "META-INF/application.xml",
                                         "META-INF/ibm-application-ext.xmi", "DEPLOYABLE_EJBJar.jar"}));
  const fs::path ear = d.unpack(d.ear() / "shop.ear", "ear");
  expectValid(ear / "META-INF" / "application.xml");
  const auto application = parse(ear / "META-INF" / "application.xml");
  EXPECT_EQ(application->doc.select_nodes("//module").size(), 1u);
  // The application must name the JAR that EJB deploy produced, not the EJBJar.jar it was made
  // from, as only the former is packed in the EAR.
  EXPECT_STREQ(application->doc.select_node("//ejb").node().text().get(), "DEPLOYABLE_EJBJar.jar");
}

// The version-less form runs no EJB deploy step, so the EAR step misses the deployable JAR and
// asks whether to go on; batch mode answers No.
TEST(WebSphereProgram, WithoutAVersionNoDeployableJarIsMade) {
  // Declared before the Deployment that runs the program in it, so it is destroyed after it.
  testsupport::ScopedTempDir folder(false);
  const fs::path built = fs::path(DEPLOY_PROGRAM).parent_path();
  // The program is copied together with the files it is used with, so that one of them can be
  // changed without touching the build folder that the other tests run from.
  fs::copy_file(DEPLOY_PROGRAM, folder.path() / "j2eedeploy");
  for (const char* file : {"KorvexJ2eeAddinUI.en.txt", "KorvexJ2eeAddinUI.de.txt", "scripts", "Icons"})
    fs::copy(built / file, folder.path() / file, fs::copy_options::recursive);
  const std::string quaylo = testsupport::readFile(built / "quaylo.xml");
  const std::string websphere4 = "<class>deploy.websphere4</class>";
  // If the entry were not there, find() would answer npos and the replace below would throw; this
  // ends the test with a clear failure instead.
  ASSERT_NE(quaylo.find(websphere4), std::string::npos);
  // The replacement works on a copy because the text read is const; the position found in the
  // original is valid in the copy, and only the first occurrence is changed.
  testsupport::writeFile(folder.path() / "quaylo.xml",
                         std::string(quaylo).replace(quaylo.find(websphere4), websphere4.size(),
                                                     "<class>deploy.websphere35</class>"));

  Deployment d(folder.path() / "j2eedeploy");
  SKIP_UNLESS_RUNNABLE(d);
  d.run({"--module", "EAR", "--select", "all", "--set", "Deployment Unit Name=shop"});
  // The refusal to resume shows in the exit code: 3 here, where the completed deployments of the
  // other tests end with 0.
  EXPECT_EQ(d.result.exitCode, 3) << d.result.err;

  const std::string missing = (d.ejbClasses() / "DEPLOYABLE_EJBJar.jar").string();
  // The error output carries the question and its automatic answer after the message, while the
  // log below is checked for the message alone.
  expectInOrder(d.result.err,
                {"ERROR - file: " + missing + " not found", "Resume Deployment?", "(answered No)"});
  expectInOrder(d.result.log, {"Deploying to Websphere 4.0...\n", "building JAR...\n",
                               "creating Websphere XMI Application Descriptor...\n",
                               "ERROR - file: " + missing + " not found\n"});
  for (const char* absent : {"running EJB Deploy...", "deploying the EAR..."})
    EXPECT_THAT(d.result.log, ::testing::Not(::testing::HasSubstr(absent)));
  // Neither tool was reached: this form has no EJB deploy step, and the run stopped before the
  // install.
  EXPECT_TRUE(d.home.calls().empty());
}

}  // namespace

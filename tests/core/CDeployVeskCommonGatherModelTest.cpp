// Gathering from a model document: class files, web files and tag-library descriptors laid
// out in the working directory, the validity flags, the bean prompts and the web sinks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/CDeployVeskCommon.h"
#include "core/FakeHost.h"
#include "core/SelectionTree.h"
#include "core/WebDescriptorSinks.h"
#include "core/utils.h"
#include "modeldoc/DocJ2EEService.h"
#include "platform/ResourceStrings.h"
#include "platform/UserInterface.h"
#include "support/ModelFixture.h"
#include "support/ServerFacts.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

// Builds the XML of a component whose "resides" entries link it to its classes by name. The text
// is inserted without escaping, so names and stereotypes must not contain XML markup characters;
// properties is ready-made XML.
std::string component(const std::string& name, const std::string& stereotype,
                      const std::vector<std::string>& resides, const std::string& properties = "") {
  std::string text = "<component name=\"" + name + "\" stereotype=\"" + stereotype + "\">" + properties;
  for (const auto& c : resides) text += "<resides class=\"" + c + "\"/>";
  return text + "</component>\n";
}

// The text in inner becomes the body of the class element and carries properties or dependencies
// as ready-made XML. An empty stereotype makes a plain class.
std::string cls(const std::string& name, const std::string& stereotype = "", const std::string& inner = "") {
  return "<class name=\"" + name + "\" stereotype=\"" + stereotype + "\">" + inner + "</class>\n";
}

// Passed as the properties of a component. The shop's OrderEJB carries it as its CMP version.
const std::string kCmp2 = "<property set=\"J2EE\" name=\"EJBCmpVersion\" value=\"2.x\"/>";
const std::string kCmp1 = "<property set=\"J2EE\" name=\"EJBCmpVersion\" value=\"1.x\"/>";

// The shop: beans, a servlet with remote and local references, a plain class, a web model
// with a folder and a tag library.
std::string shopDocument() {
  // CartEJB has a remote pair of interfaces and OrderEJB a local one, so both kinds of reference
  // occur. The servlet's end of each association is not navigable; the tests expect the bean's
  // end, named "cart" or "order", to be reported to the sinks.
  std::string acme = cls("Cart", "EJBRemoteInterface") + cls("CartHome", "EJBSessionHomeInterface") +
                     cls("CartBean", "EJBImplementation") + cls("Order", "EJBLocalInterface") +
                     cls("OrderLocalHome", "EJBEntityLocalHomeInterface") +
                     cls("OrderBean", "EJBImplementation") +
                     component("CartEJB", "EJBSessionBean", {"Cart", "CartHome", "CartBean"}) +
                     component("OrderEJB", "EJBEntityBean", {"OrderBean", "Order", "OrderLocalHome"}, kCmp2) +
                     cls("CartServlet", "HttpServlet") +
                     "<association name=\"ToCart\" stereotype=\"EJBReference\">"
                     "<end name=\"servlet\" supplier=\"CartServlet\" navigable=\"false\"/>"
                     "<end name=\"cart\" supplier=\"CartEJB\"/></association>"
                     "<association name=\"ToOrder\" stereotype=\"EJBLocalReference\">"
                     "<end name=\"servlet\" supplier=\"CartServlet\" navigable=\"false\"/>"
                     "<end name=\"order\" supplier=\"OrderEJB\"/></association>"
                     "<package name=\"util\">" +
                     cls("Money") + "</package>";
  // The package " catalog " is named with blanks on purpose: qualified names in the tests must
  // keep them, while the folder on disk is expected without. The code model, the web model and the
  // tag library are separate models, so the page refers to the library by its name and gives the
  // uri on the dependency.
  return "<models>\n" +
         testsupport::javaCodeModel(
             "Shop", "<package name=\"com\"><package name=\"acme\">" + acme + "</package></package>") +
         "<model name=\"ShopWeb\" stereotype=\"VirtualDirectory\" kinds=\"Web\">"
         "<property set=\"Web\" name=\"Source Root\" value=\"web\"/>" +
         cls("index.jsp", "ServerPage",
             "<property set=\"Web\" name=\"File Name\" value=\"index.jsp\"/>"
             "<dependency stereotype=\"JSPUseTaglib\" supplier=\"ShopTags\">"
             "<property set=\"Web\" name=\"uri\" value=\"/WEB-INF/tlds/shop.tld\"/></dependency>") +
         "<package name=\" catalog \">" +
         cls("list.jsp", "ServerPage", "<property set=\"Web\" name=\"File Name\" value=\"list.jsp\"/>") +
         "</package>"
         "</model>\n"
         "<model name=\"ShopTags\" stereotype=\"JSPTaglib\">"
         "<property set=\"Web\" name=\"File Name\" value=\"shop.tld\"/>"
         "<property set=\"Web\" name=\"Source Root\" value=\"tld\"/></model>\n"
         "</models>\n";
}

// Records the calls of both sinks, in order, as text.
struct RecordingSinks : IWebDescriptorSink, IWebSphereWebSink {
  // One list serves both interfaces, so a test can check the order between the calls for web.xml
  // and those for WebSphere, not just the calls themselves.
  std::vector<std::string> calls;
  // A null element is written as "-", so a missing bean or interface shows in the comparison
  // instead of crashing the recorder.
  static std::string n(host::Element* e) { return e ? e->getName() : "-"; }
  void addServletFile(host::Element* c, const std::string& server) override {
    calls.push_back("servlet " + n(c) + " " + server);
  }
  void addJSPFile(const std::string& javaName, const std::string& server, host::Element* jsp,
                  CDeployVeskCommon&) override {
    calls.push_back("jsp " + javaName + " " + server + " " + n(jsp));
  }
  void addTagLibSupport(host::Element* jsp, const std::string& server, TreeNode* root,
                        CDeployVeskCommon&) override {
    calls.push_back("taglib " + n(jsp) + " " + server + " " + (root ? root->text : "-"));
  }
  void AddEjbRef(CDeployVeskCommon&, host::AssociationEnd* end, host::Element* bean, host::Element* component,
                 host::Element* home, const std::string& server) override {
    calls.push_back("ref " + n(end) + " " + n(bean) + " " + n(component) + " " + n(home) + " " + server);
  }
  // Only the page name matters to the tests, so the returned extension is empty.
  std::string addServletExtension(const std::string& page) override {
    calls.push_back("ws-extension " + page);
    return {};
  }
  void AddEjbRef(host::AssociationEnd* end) override { calls.push_back("ws-ref " + n(end)); }
};

// Holds a model document, the project folder with its sources and the working directory they are
// gathered into. The tests build the selection tree by hand, hand its category nodes to common and
// then gather. The project path is declared before the model fixture because the fixture is
// constructed with it.
class GatherModelTest : public ::testing::Test {
 protected:
  explicit GatherModelTest(const std::string& document = shopDocument())
      : project(temp.path() / "project"), fx(document, project) {
    work = temp.path() / "DeployTemp";
    common().SetInitialize("", work.string(), "", "", "", "", "Shop", "", "", "", "", "", "");
    // These texts are what the tests look for in log entries and messages, so that they do not
    // depend on a language. They must be set before gathering starts.
    platform::setResString(1, "CMP versions differ");
    platform::setResString(6, "Nothing selected");
    platform::setResString(15, "Deployment Wizard");
  }

  CDeployVeskCommon& common() { return fx.common; }
  const std::vector<std::string>& log() { return fx.j2ee().logEntries(); }

  // Writes a class file where the document's output location puts it.
  void classFile(const std::string& javaPath) {
    testsupport::writeFile(project / "classes" / javaPath, javaPath);
  }

  // The qualified name must exist in the document, since the node's key is made from the element's
  // id. The suffixes keep the keys of leaves and folders apart; some tests below use the bare id
  // as key and are gathered just the same.
  TreeNode* leaf(TreeNode* parent, const std::string& qualifiedName, bool ticked = true) {
    TreeNode* node = tree.add(parent, fx.id(qualifiedName) + "leaf", qualifiedName);
    node->checked = ticked;
    return node;
  }
  TreeNode* folder(TreeNode* parent, const std::string& qualifiedName) {
    return tree.add(parent, fx.id(qualifiedName) + "folder", qualifiedName);
  }

  // The category nodes, in use as the targets set them up.
  void useEjbTree(TreeNode* ejbs, TreeNode* javaClasses) {
    common().SetInitializeNodesForEJB(ejbs, javaClasses);
  }
  void useWebTree(TreeNode* javaClasses, TreeNode* servlets, TreeNode* webFiles) {
    common().SetInitializeNodesForWEB(javaClasses, servlets, webFiles);
  }

  // The two pages of the web model on disk, ticked in the Web Files category, gathered.
  TreeNode* gatheredWebFiles() {
    // The folder on disk is "catalog" without the blanks of the package name, so the page is found
    // only if gathering trims the name for the source path as well.
    testsupport::writeFile(project / "web" / "index.jsp", "index");
    testsupport::writeFile(project / "web" / "catalog" / "list.jsp", "list");
    TreeNode* webFiles = tree.add(nullptr, "Web Files", "Web Files");
    TreeNode* webModel = folder(webFiles, "ShopWeb");
    leaf(webModel, "ShopWeb::index.jsp");
    leaf(folder(webModel, "ShopWeb:: catalog "), "ShopWeb:: catalog ::list.jsp");
    TreeNode* none = nullptr;
    useWebTree(none, none, webFiles);
    std::string ejbFolder;
    // This call sets the validity flags but does not copy the pages: the tests that go on from
    // here find one log line per page, written by GatherWebArtifacts.
    common().GatherArtifacts(ejbFolder);
    return webFiles;
  }

  std::vector<std::string> filesBelow(const fs::path& dir) {
    std::vector<std::string> out;
    // The iterator lists files in no fixed order, so a test that expects several files has to
    // compare without regard to order. The folder itself must exist, or the iterator throws.
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_regular_file()) out.push_back(fs::relative(e.path(), dir).string());
    return out;
  }

  testsupport::ScopedTempDir temp;
  testsupport::RecordingUserInterface ui;
  fs::path project;
  testsupport::ModelFixture fx;
  SelectionTree tree;
  fs::path work;
};

// Covers both sides in one pass: a ticked bean and a plain class go to the EJB folder, a servlet
// class to the web module. Every class has a file on disk, so whatever is absent from the result
// was left out by the selection.
TEST_F(GatherModelTest, TickedBeansAndClassesLandInTheLayout) {
  for (const char* c :
       {"CartBean", "Cart", "CartHome", "OrderBean", "Order", "OrderLocalHome", "CartServlet"})
    classFile(std::string("com/acme/") + c + ".class");
  classFile("com/acme/util/Money.class");

  TreeNode* ejbs = tree.add(nullptr, "EJBs", "EJBs");
  TreeNode* model = folder(ejbs, "Shop");
  TreeNode* acme = folder(model, "Shop::com::acme");
  leaf(acme, "Shop::com::acme::CartEJB");
  // The class files of this bean exist too; only the missing tick keeps them out of the layout.
  leaf(acme, "Shop::com::acme::OrderEJB", false);
  leaf(acme, "Shop::com::acme::Cart");  // not a bean: not gathered from the EJBs category
  TreeNode* ejbJava = tree.add(nullptr, "Java Classes", "Java Classes");
  leaf(folder(ejbJava, "Shop::com::acme::util"), "Shop::com::acme::util::Money");
  useEjbTree(ejbs, ejbJava);
  TreeNode* servlets = tree.add(nullptr, "Servlets", "Servlets");
  leaf(servlets, "Shop::com::acme::CartServlet");
  TreeNode* none = nullptr;
  useWebTree(none, servlets, none);

  std::string ejbFolder;
  common().GatherArtifacts(ejbFolder);

  // The folder comes back through the parameter and ends in a slash, so callers can append a
  // relative path directly.
  EXPECT_EQ(ejbFolder, work.string() + "/classes/ejbClasses/");
  for (const char* f : {"classes/webapp/WEB-INF/lib", "classes/webapp/WEB-INF/classes", "ear/META-INF"})
    EXPECT_TRUE(fs::is_directory(work / f)) << f;
  EXPECT_THAT(filesBelow(work / "classes" / "ejbClasses"),
              UnorderedElementsAre("com/acme/CartBean.class", "com/acme/Cart.class",
                                   "com/acme/CartHome.class", "com/acme/util/Money.class"));
  EXPECT_THAT(filesBelow(work / "classes" / "webapp"),
              ElementsAre("WEB-INF/classes/com/acme/CartServlet.class"));
  // Each class file holds its own path as content, so this also shows that the right file was
  // copied under the name.
  EXPECT_EQ(testsupport::readFile(work / "classes/ejbClasses/com/acme/CartHome.class"),
            "com/acme/CartHome.class");
  // Each entry is preceded by a colon, the first one included. The implementation comes first,
  // then the remote and the home interface, although the component lists them in another order.
  // Money is absent, as it came from the Java Classes category and not from a bean.
  EXPECT_EQ(common().getBeanClassFiles(),
            ":com/acme/CartBean.class:com/acme/Cart.class:com/acme/CartHome.class");
  EXPECT_TRUE(common().isJarValid());
  EXPECT_TRUE(common().isWarValid());
  EXPECT_TRUE(ui.prompts.empty()) << ui.prompts[0].text;
}

// Cart.class is never written. The prompt must name it, and once it is answered the home interface
// must still be copied, so one missing file does not cut the bean short.
TEST_F(GatherModelTest, MissingClassFilePromptsAndGoesOnAfterYes) {
  classFile("com/acme/CartBean.class");
  classFile("com/acme/CartHome.class");
  TreeNode* ejbs = tree.add(nullptr, "EJBs", "EJBs");
  leaf(ejbs, "Shop::com::acme::CartEJB");
  TreeNode* none = nullptr;
  useEjbTree(ejbs, none);
  std::string ejbFolder;
  common().GatherArtifacts(ejbFolder);
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_NE(ui.prompts[0].text.find("classes/com/acme/Cart.class not found"), std::string::npos);
  EXPECT_TRUE(fs::exists(work / "classes/ejbClasses/com/acme/CartHome.class"));
}

TEST_F(GatherModelTest, NothingToDeployEndsWithTheLocalisedMessage) {
  TreeNode* ejbs = tree.add(nullptr, "EJBs", "EJBs");
  // An unticked bean and a ticked plain class: neither makes an EJB module, and no web category is
  // in use, so no module is left to deploy.
  leaf(ejbs, "Shop::com::acme::CartEJB", false);
  TreeNode* ejbJava = tree.add(nullptr, "Java Classes", "Java Classes");
  classFile("com/acme/util/Money.class");
  leaf(ejbJava, "Shop::com::acme::util::Money");  // plain classes alone make no archive
  useEjbTree(ejbs, ejbJava);
  std::string ejbFolder;
  // The fatal message ends the process, which the test sees as an exception. FAIL covers the case
  // that gathering simply returns.
  try {
    common().GatherArtifacts(ejbFolder);
    FAIL() << "the process went on";
  } catch (const platform::ProcessEnded& e) {
    EXPECT_NE(e.exitCode, 0);
  }
  // Exactly one message is shown, as an error and not as a question, because there is nothing to
  // resume.
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Nothing selected");
  EXPECT_EQ(ui.messages[0].title, "Deployment Wizard");
  EXPECT_EQ(ui.messages[0].icon, platform::MessageIcon::Error);
}

TEST_F(GatherModelTest, WebFilesCategorySetsWarValidAndWebGatheringCopiesTheFiles) {
  TreeNode* webFiles = gatheredWebFiles();
  EXPECT_TRUE(common().isWarValid());
  EXPECT_FALSE(common().isJarValid());

  RecordingSinks sinks;
  // Gathering starts at the first child of the category, the web model's folder, and goes down
  // into the package below it. The log lists the pages in tree order with their full source paths.
  common().GatherWebArtifacts(webFiles->firstChild(), sinks);
  EXPECT_EQ(testsupport::readFile(work / "classes/webapp/index.jsp"), "index");
  EXPECT_EQ(testsupport::readFile(work / "classes/webapp/catalog/list.jsp"),
            "list");  // the package name trimmed
  EXPECT_THAT(log(), ElementsAre("     >>>getting " + (project / "web/index.jsp").string(),
                                 "     >>>getting " + (project / "web/catalog/list.jsp").string()));
}

TEST_F(GatherModelTest, AWebFileThatCannotBeCopiedIsLoggedAndTheNextOneIsCopied) {
  TreeNode* webFiles = gatheredWebFiles();
  // A folder where the first page's copy must go.
  fs::create_directories(work / "classes/webapp/index.jsp");

  RecordingSinks sinks;
  common().GatherWebArtifacts(webFiles->firstChild(), sinks);
  EXPECT_EQ(testsupport::readFile(work / "classes/webapp/catalog/list.jsp"), "list");
  EXPECT_THAT(log(), ElementsAre("     >>>getting " + (project / "web/index.jsp").string(),
                                 "!!!error: cannot copy " + (project / "web/index.jsp").string() + " into " +
                                     (work / "classes/webapp/").string(),
                                 "     >>>getting " + (project / "web/catalog/list.jsp").string()));
}

TEST_F(GatherModelTest, WebGatheringFeedsTheSinksByServerLabel) {
  classFile("com/acme/CartServlet.class");
  testsupport::writeFile(project / "web" / "index.jsp", "index");
  // The start of the expected calls: the association end, the bean, its component interface and
  // its home. For the cart these are the remote interfaces, for the order the local ones. The
  // server label is appended in the loop.
  const std::string refs[] = {"ref cart CartEJB Cart CartHome ", "ref order OrderEJB Order OrderLocalHome "};
  // The field pageCalls lists what must follow the page's "jsp" call. Tomcat and SunRI get tag
  // library support, WebSphere an extension instead, and Weblogic 5.1 nothing more.
  const struct {
    std::string label;
    std::vector<std::string> pageCalls;
    bool websphere;
  } cases[] = {
      {"tomcat32", {"taglib index.jsp tomcat32 Taglibs"}, false},
      {"SunRI", {"taglib index.jsp SunRI Taglibs"}, false},
      {"WebSphere", {"ws-extension index.jsp"}, true},
      {"Weblogic 5.1", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The web tree as a target builds it, with the page and the servlet ticked by the user.
    common().setApplicationServer(testsupport::serverFacts(c.label));
    // The nodes of the previous label, with their ticks, must not leak into this round. Clearing
    // deletes them, so the category nodes are added again and passed to common anew.
    tree.clear();
    TreeNode* webFiles = tree.add(nullptr, "Web Files", "Web Files");
    TreeNode* servlets = tree.add(nullptr, "Servlets", "Servlets");
    TreeNode* webJava = tree.add(nullptr, "Java Classes", "Java Classes");
    common().PopulateWEB(tree, fx.models());
    common().SetInitializeNodesForWEB(webJava, servlets, webFiles);
    // Walks by index and asks for the count on each pass, so the loop would also stand nodes being
    // added while it runs.
    for (std::size_t i = 0; i < tree.count(); ++i) {
      TreeNode* n = tree.at(i);
      if (n->text == "index.jsp" || n->text == "CartServlet") n->checked = true;
      // Showing the page's tag libraries comes before gathering, as the sinks are later expected
      // to receive a node with the text "Taglibs".
      if (n->text == "index.jsp") common().displayTagLib(n);
    }
    RecordingSinks sinks;
    // The helper is connected for every label, so the absence of "ws-" calls in the other cases
    // shows that the server decides, not the presence of a helper.
    common().setWebsphereHelper(&sinks);
    common().GatherWebArtifacts(webFiles->firstChild(), sinks);
    common().GatherWebArtifacts(servlets->firstChild(), sinks);

    std::vector<std::string> expected = {"jsp index.jsp " + c.label + " index.jsp"};
    expected.insert(expected.end(), c.pageCalls.begin(), c.pageCalls.end());
    // The servlet is announced before its references, and these keep the order of the
    // associations. On WebSphere the remote reference "cart" is followed by a second call to the
    // helper; the local one gets none.
    expected.push_back("servlet CartServlet " + c.label);
    expected.push_back(refs[0] + c.label);
    if (c.websphere) expected.push_back("ws-ref cart");
    expected.push_back(refs[1] + c.label);
    EXPECT_EQ(sinks.calls, expected);
  }
  // The last sinks object went out of scope with the loop, so common must not keep the pointer to
  // it.
  common().setWebsphereHelper(nullptr);
  // The page is copied as a web file; the servlet is only described, its class gathered apart.
  EXPECT_THAT(filesBelow(work / "classes" / "webapp"), ElementsAre("index.jsp"));
}

TEST_F(GatherModelTest, WebSphereExtensionNamesThePageAsWebXmlDoes) {
  // web.xml names a page's servlet entry by its Java name; the extension must point at it,
  // also for a page in a folder, whose Java name differs from its model name.
  testsupport::writeFile(project / "web" / " catalog " / "list.jsp", "list");
  common().setApplicationServer(testsupport::serverFacts("WebSphere"));
  TreeNode* webFiles = tree.add(nullptr, "Web Files", "Web Files");
  leaf(folder(webFiles, "ShopWeb:: catalog "), "ShopWeb:: catalog ::list.jsp");
  RecordingSinks sinks;
  common().setWebsphereHelper(&sinks);
  common().GatherWebArtifacts(webFiles->firstChild(), sinks);
  common().setWebsphereHelper(nullptr);
  // Asks the same function for the name instead of writing it out, so the test holds the two calls
  // to each other and not to one spelling.
  const std::string javaName = utils::getJavaName(fx.element("ShopWeb:: catalog ::list.jsp"));
  // Guards the test itself: with equal names it could not tell whether the extension was given the
  // Java name or the model name.
  EXPECT_NE(javaName, "list.jsp");
  EXPECT_THAT(sinks.calls,
              ElementsAre("jsp " + javaName + " WebSphere list.jsp", "ws-extension " + javaName));
}

TEST(GatherWebSinksTest, APageThatWebXmlLeavesOutIsNeitherExtendedNorListed) {
  // A page without a file is left out of web.xml by its writer; one whose copy is refused
  // is not handed to it at all. Neither gets a WebSphere extension.
  testsupport::ScopedTempDir temp;
  testsupport::RecordingUserInterface ui;
  // Three pages, one for each outcome: ok.jsp has a file, lost.jsp has no file name at all, and
  // the file name of up.jsp leads out of the web folder.
  testsupport::ModelFixture fx(R"(<models><model name="W" stereotype="VirtualDirectory" kinds="Web">
    <property set="Web" name="Source Root" value="web"/>
    <class name="ok.jsp" stereotype="ServerPage"><property set="Web" name="File Name" value="ok.jsp"/></class>
    <class name="lost.jsp" stereotype="ServerPage"/>
    <class name="up.jsp" stereotype="ServerPage"><property set="Web" name="File Name" value="../up.jsp"/></class>
  </model></models>)",
                               temp.path());
  testsupport::writeFile(temp.path() / "web" / "ok.jsp", "ok");
  fx.common.SetInitialize("", (temp.path() / "DeployTemp").string(), "", "", "", "", "", "", "", "", "", "",
                          "");
  fx.common.setApplicationServer(testsupport::serverFacts("WebSphere"));
  SelectionTree tree;
  TreeNode* webFiles = tree.add(nullptr, "Web Files", "Web Files");
  for (const char* page : {"W::ok.jsp", "W::lost.jsp", "W::up.jsp"})
    tree.add(webFiles, fx.id(page), page)->checked = true;
  RecordingSinks sinks;
  fx.common.setWebsphereHelper(&sinks);
  fx.common.GatherWebArtifacts(webFiles->firstChild(), sinks);
  fx.common.setWebsphereHelper(nullptr);
  // ok.jsp gets both calls. lost.jsp is handed to the web.xml sink but gets no extension, and
  // up.jsp appears in neither, so the WebSphere helper never hears of a page that web.xml lacks.
  EXPECT_THAT(sinks.calls, ElementsAre("jsp ok.jsp WebSphere ok.jsp", "ws-extension ok.jsp",
                                       "jsp lost.jsp WebSphere lost.jsp"));
  // Looks at the last prompt, because up.jsp is gathered last and an earlier page may have caused
  // a prompt of its own.
  ASSERT_FALSE(ui.prompts.empty());
  EXPECT_NE(ui.prompts.back().text.find("../up.jsp"), std::string::npos) << ui.prompts.back().text;
}

TEST_F(GatherModelTest, TagLibraryDescriptorsGoToWebInfOrTheirUriFolder) {
  testsupport::writeFile(project / "tld" / "shop.tld", "tld");
  host::Element* tags = fx.element("ShopTags");
  const fs::path web = work / "classes" / "webapp";
  fs::create_directories(web / "WEB-INF");
  // Ignores any uri and puts the file straight into WEB-INF. The target folder is created above,
  // as the test does not expect this call to do so.
  common().copyTLD2WebInf(tags, "shop.tld");
  EXPECT_TRUE(fs::exists(web / "WEB-INF" / "shop.tld"));
  // A uri with a leading slash is taken from the web root. One without loses its first folder, so
  // tags/x/shop.tld ends up as x/shop.tld, while a bare file name stays at the root. A full
  // address loses its scheme, and its host becomes the first folder.
  const struct {
    std::string uri, expected;
  } cases[] = {
      {"/WEB-INF/tlds/shop.tld", "WEB-INF/tlds/shop.tld"},
      {"shop.tld", "shop.tld"},
      {"/shop.tld", "shop.tld"},
      {"tags/x/shop.tld", "x/shop.tld"},
      {"http://acme.com/tags/shop.tld", "acme.com/tags/shop.tld"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri);
    // Apart from WEB-INF the target folders do not exist yet, so the call has to create them,
    // several levels deep where needed.
    common().copyTLD2URILocation(tags, c.uri, "shop.tld");
    EXPECT_EQ(testsupport::readFile(web / c.expected), "tld");
  }
  EXPECT_TRUE(ui.prompts.empty());
}

TEST_F(GatherModelTest, NamesLeadingOutsideTheWorkingDirectoryAreRefused) {
  testsupport::writeFile(project / "tld" / "shop.tld", "tld");
  // The file really exists where the second name leads, two folders above the library's source
  // root. The refusal can therefore not be mistaken for a source that was not found.
  testsupport::writeFile(temp.path() / "secret.txt", "secret");
  host::Element* tags = fx.element("ShopTags");
  fs::create_directories(work / "classes" / "webapp" / "WEB-INF");
  // Three ways out: a uri that climbs three folders, from the web folder to the one that holds the
  // working directory; a file name that climbs out of the source folder; and an absolute file
  // name.
  common().copyTLD2URILocation(tags, "/../../../escaped/shop.tld", "shop.tld");
  common().copyTLD2URILocation(tags, "/WEB-INF/shop.tld", "../../secret.txt");
  common().copyTLD2WebInf(tags, "/etc/hostname");
  // Each refusal gives one log entry and one prompt. The default answer lets the test go on, so
  // all three calls are reached.
  EXPECT_EQ(ui.prompts.size(), 3u);
  EXPECT_EQ(log().size(), 3u);
  for (const auto& line : log()) EXPECT_TRUE(line.starts_with("!!!error: tag library")) << line;
  // The refusal must come before anything is created, so not even the folder for the first name
  // may exist.
  EXPECT_FALSE(fs::exists(temp.path() / "escaped"));
  EXPECT_FALSE(fs::exists(work / "classes" / "webapp" / "WEB-INF" / "secret.txt"));
  EXPECT_FALSE(fs::exists(work / "classes" / "webapp" / "WEB-INF" / "hostname"));
}

TEST_F(GatherModelTest, CreateEjbJarRegistersOnlyTickedBeanLeaves) {
  TreeNode* ejbs = tree.add(nullptr, "EJBs", "EJBs");
  TreeNode* acme = folder(folder(ejbs, "Shop"), "Shop::com::acme");
  acme->checked = true;  // a ticked package is walked into, never registered
  leaf(acme, "Shop::com::acme::CartEJB");
  leaf(acme, "Shop::com::acme::OrderEJB", false);
  // A ticked leaf that is an interface, not a bean. Being a leaf with a tick is not enough to be
  // registered.
  leaf(acme, "Shop::com::acme::Cart");
  // A node whose key belongs to no element, as an empty category shows it. Even when ticked it
  // must be passed over without an error.
  tree.add(ejbs, "placeholder", "No 'Java Code Model' found in Vantrel Kelm")->checked = true;
  TreeNode* none = nullptr;
  useEjbTree(ejbs, none);
  common().CreateEJBJAR("Sun RI");
  // Turns each recorded call into one line, the operation followed by its arguments, so the
  // sequence can be compared as text.
  std::vector<std::string> calls;
  for (const auto& call : fx.j2ee().calls()) {
    std::string line = call.operation;
    for (const auto& a : call.arguments) line += " " + a;
    calls.push_back(line);
  }
  // The bean is registered first and the deploy call closes the sequence, with the EJB folder and
  // the server label as given. GatherArtifacts is not needed for this; the category nodes are
  // enough.
  EXPECT_THAT(calls, ElementsAre("SetElement " + fx.id("Shop::com::acme::CartEJB"),
                                 "deploy " + work.string() + "/classes/ejbClasses/ Sun RI"));
}

// Builds a one-bean document and gathers that bean.
class BeanPromptTest : public ::testing::Test {
 protected:
  // Each call has its own folder, user interface and common object, so neither prompts nor copied
  // files carry over from one case to the next.
  std::vector<std::string> promptsFor(const std::string& stereotype,
                                      const std::vector<std::string>& resides) {
    testsupport::ScopedTempDir temp;
    testsupport::RecordingUserInterface ui;
    // All five classes are in every document. Only the list in resides decides which of them
    // belong to the bean, and so which interfaces gathering finds.
    std::string classes = cls("R", "EJBRemoteInterface") + cls("H", "EJBSessionHomeInterface") +
                          cls("L", "EJBLocalInterface") + cls("LH", "EJBSessionLocalHomeInterface") +
                          cls("B", "EJBImplementation");
    testsupport::ModelFixture fx(
        "<models>" + testsupport::javaCodeModel("M", classes + component("X", stereotype, resides)) +
            "</models>",
        temp.path());
    // Every class has its file, so a prompt can only come from the shape of the bean and not from
    // a failed copy.
    for (const char* c : {"R", "H", "L", "LH", "B"})
      testsupport::writeFile(temp.path() / "classes" / (c + std::string(".class")), c);
    fx.common.SetInitialize("", (temp.path() / "work").string(), "", "", "", "", "", "", "", "", "", "", "");
    SelectionTree tree;
    TreeNode* ejbs = tree.add(nullptr, "EJBs", "EJBs");
    tree.add(ejbs, fx.id("M::X"), "X")->checked = true;
    TreeNode* none = nullptr;
    fx.common.SetInitializeNodesForEJB(ejbs, none);
    std::string folder;
    fx.common.GatherArtifacts(folder);
    std::vector<std::string> texts;
    // Keeps the text before the first line break and so drops the question about resuming, which
    // would be the same for each case.
    for (const auto& p : ui.prompts) texts.push_back(p.text.substr(0, p.text.find("\r\n")));
    return texts;
  }
};

TEST_F(BeanPromptTest, MalformedBeansAreReportedOnce) {
  const std::string impl =
      "Bean 'X' is malformed - Implementation Class not found - Deployment will likely be "
      "unsuccessful - Did you run 'Validate'?";
  const std::string ifaces =
      "Bean 'X' is malformed - Home or Component Interfaces not found - Deployment will "
      "likely be unsuccessful - Did you run 'Validate'?";
  // A session or entity bean needs an implementation and at least one complete pair of interfaces,
  // and half a pair is an error even beside a complete one. A message-driven bean needs only the
  // implementation. If both parts are missing, the implementation is reported first.
  const struct {
    const char* name;
    std::string stereotype;
    std::vector<std::string> resides;
    std::vector<std::string> expected;
  } cases[] = {
      {"remote pair", "EJBSessionBean", {"R", "H", "B"}, {}},
      {"local pair", "EJBSessionBean", {"L", "LH", "B"}, {}},
      {"both pairs", "EJBSessionBean", {"R", "H", "L", "LH", "B"}, {}},
      {"remote without home", "EJBSessionBean", {"R", "B"}, {ifaces}},
      {"remote pair and half a local pair", "EJBSessionBean", {"R", "H", "LH", "B"}, {ifaces}},
      {"no interfaces", "EJBEntityBean", {"B"}, {ifaces}},
      {"no implementation", "EJBSessionBean", {"R", "H"}, {impl}},
      {"nothing at all", "EJBSessionBean", {}, {impl, ifaces}},
      {"message-driven without interfaces", "EJBMessageDrivenBean", {"B"}, {}},
      {"message-driven without implementation", "EJBMessageDrivenBean", {}, {impl}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(promptsFor(c.stereotype, c.resides), c.expected);
  }
}

TEST_F(GatherModelTest, DifferingCmpVersionsOfContainerManagedBeansAreLoggedForTheLaterBean) {
  // Each bean: its persistence type and CMP version ("-" for unset). A bean-managed entity
  // has no CMP version and is no reason for the warning, even with a version left on it; a
  // container-managed one without a version is described as 1.x and does differ from 2.x.
  const struct {
    // The field warnings counts the log entries about differing versions, and remembered is the
    // version that common reports at the end.
    const char* name;
    std::vector<std::pair<std::string, std::string>> beans;
    int warnings;
    const char* remembered;
  } cases[] = {
      {"mixed CMP", {{"Container", "2.x"}, {"Container", "1.x"}, {"Container", "2.x"}}, 1, "2.x"},
      {"BMP between", {{"Container", "2.x"}, {"Bean", "-"}, {"-", "-"}, {"Container", "2.x"}}, 0, "2.x"},
      {"BMP with a version first", {{"Bean", "1.x"}, {"Container", "2.x"}}, 0, "2.x"},
      {"CMP without a version", {{"Container", "2.x"}, {"Container", "-"}}, 1, "2.x"},
  };
  const std::string classes =
      cls("A", "EJBImplementation") + cls("AR", "EJBRemoteInterface") + cls("AH", "EJBEntityHomeInterface");
  // Leaves the property out entirely for "-", since an empty value would not be the same as an
  // unset one in the document.
  auto property = [](const char* name, const std::string& value) {
    return value == "-"
               ? std::string()
               : "<property set=\"J2EE\" name=\"" + std::string(name) + "\" value=\"" + value + "\"/>";
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string beans = classes;
    // The beans share the same three classes, which is enough here: they are well formed, so only
    // the versions can make a difference.
    for (std::size_t i = 0; i < c.beans.size(); ++i)
      beans += component(
          "B" + std::to_string(i), "EJBEntityBean", {"A", "AR", "AH"},
          property("EJBPersistenceType", c.beans[i].first) + property("EJBCmpVersion", c.beans[i].second));
    testsupport::ScopedTempDir dir(false);
    // A new fixture per case, because the remembered version lives in its common object and would
    // otherwise carry over from the case before.
    testsupport::ModelFixture beansFx("<models>" + testsupport::javaCodeModel("M", beans) + "</models>",
                                      dir.path());
    for (const char* name : {"A", "AR", "AH"})
      testsupport::writeFile(dir.path() / "classes" / (name + std::string(".class")), name);
    beansFx.common.SetInitialize("", (dir.path() / "DeployTemp").string(), "", "", "", "", "", "", "", "", "",
                                 "", "");
    SelectionTree beanTree;
    TreeNode* ejbs = beanTree.add(nullptr, "EJBs", "EJBs");
    // The nodes are added in the order of the table, which is the order of gathering; which bean
    // counts as the later one depends on it.
    for (std::size_t i = 0; i < c.beans.size(); ++i) {
      const std::string bean = "M::B" + std::to_string(i);
      beanTree.add(ejbs, beansFx.id(bean), bean)->checked = true;
    }
    TreeNode* none = nullptr;
    beansFx.common.SetInitializeNodesForEJB(ejbs, none);
    std::string folder;
    beansFx.common.GatherArtifacts(folder);
    // Counts entries equal to the text set as resource string 1 in the fixture's constructor,
    // which is why this test uses the fixture though it builds its own model.
    EXPECT_EQ(std::count(beansFx.j2ee().logEntries().begin(), beansFx.j2ee().logEntries().end(),
                         "CMP versions differ"),
              c.warnings);
    EXPECT_EQ(beansFx.common.getCmpVersion(), c.remembered);
  }
}

}  // namespace

namespace {

// Names from the model that would put a file outside the working directory.
const char* const kHostileDocument = R"(<models>
  <model name="M" kinds="Java" outputLocation="classes">
    <property set="Java" name="JavaModelType" value="Code"/>
    <package name=".."><package name=".."><class name="Up"/></package></package>
    <package name="a/../../b"><class name="Slash"/></package>
  </model>
  <model name="W" stereotype="VirtualDirectory" kinds="Web">
    <property set="Web" name="Source Root" value="web"/>
    <package name=".."><package name=".."><class name="up.jsp">
      <property set="Web" name="File Name" value="up.jsp"/></class></package></package>
    <class name="dots.jsp"><property set="Web" name="File Name" value="../../dots.jsp"/></class>
    <class name="abs.jsp"><property set="Web" name="File Name" value="/etc/hostname"/></class>
  </model>
</models>)";

TEST(GatherSafetyTest, ClassesAndWebFilesLeadingOutsideAreRefused) {
  testsupport::ScopedTempDir temp;
  testsupport::RecordingUserInterface ui;
  // The project lies two folders deep in the temporary one, so a name that climbs out of the
  // project would still land where the scan at the end finds it.
  const fs::path project = temp.path() / "p" / "q" / "project";
  testsupport::ModelFixture fx(kHostileDocument, project);
  const fs::path work = temp.path() / "p" / "q" / "project" / "w" / "DeployTemp";
  fx.common.SetInitialize("", work.string(), "", "", "", "", "", "", "", "", "", "", "");
  testsupport::writeFile(project / "classes" / "Up.class", "up");
  testsupport::writeFile(project / "web" / "up.jsp", "up");

  SelectionTree tree;
  TreeNode* ejbJava = tree.add(nullptr, "Java Classes", "Java Classes");
  // The first name climbs through packages called "..", the second hides the climb in a single
  // package name with slashes. Checking each part of a name on its own for ".." would miss the
  // second.
  for (const char* c : {"M::..::..::Up", "M::a/../../b::Slash"})
    tree.add(ejbJava, fx.id(c), c)->checked = true;
  TreeNode* webFiles = tree.add(nullptr, "Web Files", "Web Files");
  for (const char* c : {"W::..::..::up.jsp", "W::dots.jsp", "W::abs.jsp"})
    tree.add(webFiles, fx.id(c), c)->checked = true;
  TreeNode* none = nullptr;
  fx.common.SetInitializeNodesForEJB(none, ejbJava);
  fx.common.SetInitializeNodesForWEB(none, none, webFiles);
  std::string folder;
  fx.common.GatherArtifacts(folder);
  // Does nothing, since only the copying of files matters to this test.
  struct : IWebDescriptorSink {
    void addServletFile(host::Element*, const std::string&) override {}
    void addJSPFile(const std::string&, const std::string&, host::Element*, CDeployVeskCommon&) override {}
    void addTagLibSupport(host::Element*, const std::string&, TreeNode*, CDeployVeskCommon&) override {}
    void AddEjbRef(CDeployVeskCommon&, host::AssociationEnd*, host::Element*, host::Element*, host::Element*,
                   const std::string&) override {}
  } sink;
  fx.common.GatherWebArtifacts(webFiles->firstChild(), sink);

  // Two classes and three pages, each refused with a prompt of its own. A refusal does not stop
  // the names after it.
  EXPECT_EQ(ui.prompts.size(), 5u);
  std::vector<std::string> refusals;
  // Takes the first word after the ten characters of the error prefix: an entry starting with
  // "!!!error: class " gives "class". This shows which kind of name was refused without fixing the
  // whole text.
  for (const auto& line : fx.j2ee().logEntries())
    if (line.starts_with("!!!error: ")) refusals.push_back(line.substr(10, line.find(' ', 10) - 10));
  EXPECT_THAT(refusals, ElementsAre("class", "class", "web", "web", "web"));
  // Nothing was written anywhere but below the working directory.
  std::vector<std::string> outside;
  for (const auto& e : fs::recursive_directory_iterator(temp.path())) {
    if (!e.is_regular_file()) continue;
    const std::string path = e.path().string();
    // The working directory is allowed as a target, and the two source folders hold the files this
    // test wrote itself. Anything else below the temporary folder counts as written outside.
    if (!path.starts_with(work.string()) && !path.starts_with(project.string() + "/classes") &&
        !path.starts_with(project.string() + "/web"))
      outside.push_back(path);
  }
  // The first entry is read only when the check fails, and then the list is not empty.
  EXPECT_TRUE(outside.empty()) << outside.front();
  EXPECT_FALSE(fs::exists(work / "classes" / "ejbClasses" / "Up.class"));
}

// Each step goes on after a failed one: the source that could not be named reaches the copy,
// which reports it missing and asks whether to resume.
TEST(GatherSafetyTest, AFailingHostReadWhileCopyingAWebFileIsLoggedAndGatheringGoesOn) {
  testsupport::ScopedTempDir temp;
  testsupport::RecordingUserInterface ui;
  testsupport::ModelFixture fx("<models/>", temp.path());
  // The page does not come from the document, which is empty; it is a fake whose owner cannot be
  // read. Without the owner no source path can be built.
  fakehost::FakeElementOf<host::Element> page;
  page.name = "index.jsp";
  page.failing = {"getOwner"};
  fx.common.CopyWebArtifact(&page);
  // The source path is empty after the failed read, hence the bare "getting" entry and the two
  // blanks in the message about the missing file, where its name would stand.
  EXPECT_THAT(fx.j2ee().logEntries(),
              ElementsAre("!!!error: read failed", "     >>>getting ", "", "ERROR - file:  not found", ""));
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_NE(ui.prompts[0].text.find("Resume Deployment?"), std::string::npos);
  // The web module counts as valid although the copy failed, because the user chose to resume.
  EXPECT_TRUE(fx.common.isWarValid());
}

TEST_F(GatherModelTest, ValidityFlagsChooseTheModulesAndTheEditorFiles) {
  testsupport::writeFile(project / "web" / "index.jsp", "index");
  TreeNode* webFiles = tree.add(nullptr, "Web Files", "Web Files");
  leaf(webFiles, "ShopWeb::index.jsp");
  TreeNode* none = nullptr;
  // Only the web category is in use, so gathering sets the flag for the web module alone. The
  // descriptor and the editor below both go by these flags.
  useWebTree(none, none, webFiles);
  std::string ejbFolder;
  common().GatherArtifacts(ejbFolder);
  ASSERT_TRUE(common().isWarValid());
  ASSERT_FALSE(common().isJarValid());

  // Only the web module goes into application.xml.
  common().CreateApplicationDescriptor("EJBJar.jar", "WebJar.war", "1.3", "Weblogic");
  const std::string xml = testsupport::readFile(work / "ear" / "META-INF" / "application.xml");
  EXPECT_NE(xml.find("<web-uri>WebJar.war</web-uri>"), std::string::npos);
  EXPECT_EQ(xml.find("<ejb>"), std::string::npos);

  // The editor lists the web descriptors but tag libraries, and no EJB descriptor.
  const fs::path webInf = work / "classes" / "webapp" / "WEB-INF";
  testsupport::writeFile(webInf / "web.xml", "<web-app/>");
  testsupport::writeFile(webInf / "shop.tld", "<taglib/>");
  // Present on disk but expected to be left out, which shows that the list follows the flags and
  // not merely what the folders contain.
  testsupport::writeFile(work / "classes" / "ejbClasses" / "META-INF" / "ejb-jar.xml", "<ejb-jar/>");
  common().EditXML(ejbFolder, webInf.string());
  ASSERT_EQ(ui.editorCalls.size(), 1u);
  EXPECT_THAT(ui.editorCalls[0],
              UnorderedElementsAre((webInf / "web.xml").string(),
                                   (work / "ear" / "META-INF" / "application.xml").string()));
}

TEST_F(GatherModelTest, WithBothModulesTheEditorListsEveryDescriptorFolder) {
  classFile("com/acme/Cart.class");
  classFile("com/acme/CartHome.class");
  classFile("com/acme/CartBean.class");
  testsupport::writeFile(project / "web" / "index.jsp", "index");
  TreeNode* ejbs = tree.add(nullptr, "EJBs", "EJBs");
  leaf(ejbs, "Shop::com::acme::CartEJB");
  TreeNode* webFiles = tree.add(nullptr, "Web Files", "Web Files");
  leaf(webFiles, "ShopWeb::index.jsp");
  TreeNode* none = nullptr;
  // Both sides are set before the single gathering call, so one pass marks both modules as valid.
  useEjbTree(ejbs, none);
  useWebTree(none, none, webFiles);
  std::string ejbFolder;
  common().GatherArtifacts(ejbFolder);
  common().CreateApplicationDescriptor("EJBJar.jar", "WebJar.war", "1.2", "SunRI");
  const std::string xml = testsupport::readFile(work / "ear" / "META-INF" / "application.xml");
  EXPECT_NE(xml.find("<ejb>EJBJar.jar</ejb>"), std::string::npos);
  EXPECT_NE(xml.find("<web-uri>WebJar.war</web-uri>"), std::string::npos);

  const fs::path webInf = work / "classes" / "webapp" / "WEB-INF";
  testsupport::writeFile(webInf / "web.xml", "<web-app/>");
  testsupport::writeFile(work / "classes" / "ejbClasses" / "META-INF" / "ejb-jar.xml", "<ejb-jar/>");
  common().EditXML(ejbFolder, webInf.string());
  ASSERT_EQ(ui.editorCalls.size(), 1u);
  // The order is fixed here: EJB, web, then the application. The first path is put together as
  // text, because the folder returned by gathering already ends in a slash and the comparison is
  // exact.
  EXPECT_THAT(ui.editorCalls[0], ElementsAre(work.string() + "/classes/ejbClasses/META-INF/ejb-jar.xml",
                                             (webInf / "web.xml").string(),
                                             (work / "ear" / "META-INF" / "application.xml").string()));
}

}  // namespace

// The links between the files of one deployment, which the application server follows and
// a user cannot see: every XMI href names an id its target file carries, every reference and
// resource a vendor descriptor binds is declared in ejb-jar.xml or web.xml and every declared
// one is bound (to the bean it stands for), and web.xml names only files the WAR holds. Each
// target's pipeline runs as the target runs it: the real trees with everything ticked, real
// gathering, the real writers and the J2EE service's ejb-jar.xml and sun-j2ee-ri.xml.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/CDeployVeskCommon.h"
#include "core/SelectionTree.h"
#include "core/TickedLeaves.h"
#include "descriptors/CWebSphere_Helper.h"
#include "descriptors/CWeblogic60_EJBJarHelper.h"
#include "descriptors/CWeblogic61_WebHelper.h"
#include "descriptors/WeblogicText.h"
#include "support/GrammarAgreement.h"
#include "support/ModelFixture.h"
#include "support/OddBankModel.h"
#include "support/ServerFacts.h"
#include "support/TestSupport.h"
#include "support/XmlCheck.h"
#include "tools/XmlValidation.h"

namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

// Gives the part after the '#': "WEB-INF/web.xml#Servlet_1" becomes "Servlet_1". Without a '#',
// find returns npos, npos + 1 wraps to 0, and the whole string comes back.
std::string fragmentOf(const std::string& href) { return href.substr(href.find('#') + 1); }

// Collects into a set, so comparing two results ignores order and repeats: a reference written
// twice equals one written once. A path that starts with '/' or '//' searches from the document
// root whatever node is passed; the other paths start at the node.
Names texts(const pugi::xml_node& node, const char* path) {
  Names found;
  for (const auto& hit : node.select_nodes(path)) found.insert(hit.node().text().get());
  return found;
}

// Searches the whole document depth first and returns the first match. If nothing matches, the
// null node it returns tests as false, which expectHrefsResolve relies on.
pugi::xml_node byId(const pugi::xml_document& doc, const std::string& id) {
  return doc.find_node([&](const pugi::xml_node& n) { return id == n.attribute("id").value(); });
}

// Looks at direct children alone and returns the first match, or a null node. Reading child_value
// from a null node yields "", so callers chain on without a check and the mismatch surfaces in
// their comparison.
pugi::xml_node childWithText(const pugi::xml_node& parent, const char* element, const char* child,
                             const std::string& value) {
  for (const pugi::xml_node& n : parent.children(element))
    if (value == n.child_value(child)) return n;
  return {};
}

// The bean of ejb-jar.xml whose home (or local home) is that class.
std::string ejbNameWithHome(const pugi::xml_document& ejbJar, const std::string& home) {
  for (const pugi::xml_node& bean : ejbJar.child("ejb-jar").child("enterprise-beans").children())
    if (home == bean.child_value("home") || home == bean.child_value("local-home"))
      return bean.child_value("ejb-name");
  return {};
}

pugi::xml_node beanNamed(const pugi::xml_document& ejbJar, const std::string& ejbName) {
  for (const pugi::xml_node& bean : ejbJar.child("ejb-jar").child("enterprise-beans").children())
    if (ejbName == bean.child_value("ejb-name")) return bean;
  return {};
}

// One deployment of an application to one target, with everything of the web tree ticked
// and the given beans of the EJB tree.
class Deployment {
 public:
  // Order matters here: the folders and server facts are set first, then each tree is filled, then
  // ticked, and GatherArtifacts runs last because it works from those ticks. The model fixture is
  // shared by the three targets, so a new Deployment points the same common object at its own
  // folder, server and trees.
  Deployment(testsupport::ModelFixture& fx, const fs::path& work, const std::string& label,
             const std::function<bool(host::Element*)>& tickBean)
      : fx_(fx), common_(fx.common), work_(work) {
    // The ampersand in the application name has to appear escaped in XML, so a writer that copies
    // the name out raw produces text that parse reports.
    common_.SetInitialize("", work.string(), "", "", "", "", "Bank & Co", "", "", "", "", "", "");
    common_.setApplicationServer(testsupport::serverFacts(label));
    TreeNode* ejbs = ejbTree_.add(nullptr, "EJBs", "EJBs");
    TreeNode* ejbJava = ejbTree_.add(nullptr, "Java Classes", "Java Classes");
    common_.PopulateEJB(ejbTree_, fx.models());
    common_.SetInitializeNodesForEJB(ejbs, ejbJava);
    forEachLeaf(ejbs->firstChild(), [&](TreeNode& leaf) {
      // A leaf need not stand for a model element, so the lookup may give null; such leaves, and
      // elements that are not components, end up unticked without tickBean being asked.
      host::Element* element = common_.models().findElementById(nodeElementId(leaf));
      leaf.checked = element && element->getKind() == host::kComponent && tickBean(element);
    });
    webFiles_ = webTree_.add(nullptr, "Web Files", "Web Files");
    servlets_ = webTree_.add(nullptr, "Servlets", "Servlets");
    TreeNode* webJava = webTree_.add(nullptr, "Java Classes", "Java Classes");
    common_.PopulateWEB(webTree_, fx.models());
    common_.SetInitializeNodesForWEB(webJava, servlets_, webFiles_);
    for (std::size_t i = 0; i < webTree_.count(); ++i) webTree_.at(i)->checked = true;
    std::string ejbFolder;
    common_.GatherArtifacts(ejbFolder);
  }

  // Both walks feed the same helper, so its web.xml text covers the pages and the servlets
  // together. Call this before asking the helper for getWebString, and for WebSphere after the XMI
  // helper is set on the common object.
  void gatherWeb(CWeblogic61_WebHelper& web) {
    common_.GatherWebArtifacts(webFiles_->firstChild(), web);
    common_.GatherWebArtifacts(servlets_->firstChild(), web);
  }
  // CreateEJBJAR writes the descriptor to disk and the text is read back from there. Call this
  // before expectValidEjbJar, which checks that same file. The server name passed here is a
  // separate string from the constructor's label: "Sun RI" here, "SunRI" there.
  std::string ejbJar(const std::string& server) {
    common_.CreateEJBJAR(server);
    return testsupport::readFile(fs::path(common_.getJavaArtifactDir()) / "META-INF" / "ejb-jar.xml");
  }
  // Returns the beans in tree order, following the ticks the constructor set.
  std::vector<host::Element*> tickedBeans() {
    std::vector<host::Element*> beans;
    forEachTickedLeaf(common_.getNodeEJBs()->firstChild(), [&](const TreeNode& leaf) {
      host::Element* element = common_.models().findElementById(nodeElementId(leaf));
      if (element && element->getKind() == host::kComponent) beans.push_back(element);
    });
    return beans;
  }
  // As the Sun RI target lists them: the beans, the servlets, the web files.
  std::string selectedKeys() {
    std::string keys;
    // A semicolon follows each id, the last one too: two leaves a and b give "a;b;".
    for (TreeNode* root : {common_.getNodeEJBs(), servlets_, webFiles_})
      forEachTickedLeaf(root->firstChild(), [&](const TreeNode& leaf) { keys += nodeElementId(leaf) + ";"; });
    return keys;
  }
  fs::path webApp() const { return work_ / "classes" / "webapp"; }

  // web.xml names only files the WAR holds, and gives each id once.
  void expectSoundWebXml(const pugi::xml_document& webXml) const {
    // substr(1) drops the leading slash of a jsp-file such as "/index.jsp". With the slash kept,
    // the right-hand path would be absolute and operator/ would discard the webapp folder. The
    // text must not be empty, or substr throws.
    for (const std::string& file : texts(webXml, "//jsp-file"))
      EXPECT_TRUE(fs::is_regular_file(webApp() / file.substr(1))) << file;
    expectUniqueIds(webXml, "web.xml");
  }
  static void expectUniqueIds(const pugi::xml_document& doc, const char* file) {
    Names ids;
    // insert reports false in second when the id is already in the set, so an id used three times
    // fails twice. The expectation is non-fatal, and the remaining ids are still examined.
    for (const auto& hit : doc.select_nodes("//*[@id]"))
      EXPECT_TRUE(ids.insert(hit.node().attribute("id").value()).second)
          << file << " gives the id " << hit.node().attribute("id").value() << " twice";
  }
  // ejb-jar.xml as its DTD has it, where the catalog names the DTD.
  void expectValidEjbJar() const {
    const std::string path = (fs::path(common_.getJavaArtifactDir()) / "META-INF" / "ejb-jar.xml").string();
    const xmlvalidation::Result result = testsupport::checkDescriptorFile(path);
    EXPECT_TRUE(result.ok()) << result.describe(path);
  }

 private:
  // Walks the siblings and goes down into nodes that have children. A null start node ends at
  // once, so an empty tree needs no special case. A folder with no children counts as a leaf, so
  // the visitor must cope with nodes that are no model element.
  template <class Visit>
  static void forEachLeaf(TreeNode* node, Visit visit) {
    for (; node; node = node->nextSibling())
      if (node->firstChild())
        forEachLeaf(node->firstChild(), visit);
      else
        visit(*node);
  }

  testsupport::ModelFixture& fx_;
  CDeployVeskCommon& common_;
  fs::path work_;
  // The trees are members because webFiles_ and servlets_ point into webTree_, and the later
  // methods walk the EJB root that the common object was handed. They have to live as long as
  // those walks go on.
  SelectionTree ejbTree_, webTree_;
  TreeNode* webFiles_ = nullptr;
  TreeNode* servlets_ = nullptr;
};

// A failed parse marks the test as failed but still returns the document, so the later checks run
// against whatever was read. Two empty documents could then agree with each other, yet the failure
// noted here stands.
pugi::xml_document parse(const std::string& text, const char* file) {
  pugi::xml_document doc;
  EXPECT_TRUE(testsupport::parsesAsXml(text, doc)) << file;
  return doc;
}

// Every href of the XMI text that points into the file names an id the file carries.
void expectHrefsResolve(const pugi::xml_document& xmi, const char* xmiFile, const std::string& into,
                        const pugi::xml_document& target) {
  // Counting the links keeps the check from passing on an XMI file that holds no link into the
  // target at all.
  int links = 0;
  for (const auto& hit : xmi.select_nodes("//*[@href]")) {
    const std::string href = hit.node().attribute("href").value();
    // rfind with position 0 can match at the start alone, so this is a prefix test. The '#' is
    // part of the prefix, so an href into another file, or into one whose name merely begins the
    // same way, is skipped.
    if (href.rfind(into + "#", 0) != 0) continue;
    ++links;
    EXPECT_TRUE(byId(target, fragmentOf(href)))
        << xmiFile << " points at " << href << ", which " << into << " does not carry";
  }
  EXPECT_GT(links, 0) << xmiFile;
}

void checkWebSphere(testsupport::ModelFixture& fx, const fs::path& work) {
  SCOPED_TRACE("WebSphere");
  // WebSphere 4.0 offers only the EJB 1.1 beans.
  Deployment deployment(fx, work, "WebSphere", [](host::Element* bean) {
    // A bean that has no version property at all also differs from "2.0" and is therefore ticked.
    return bean->getPropertyValue("J2EE", "EJBVersion") != "2.0";
  });
  const std::string unit = "Bank & Co";
  CWebSphere_Helper webXmi;
  webXmi.setCommon(fx.common);
  // The XMI helper has to be set on the common object while the web files are gathered. It is a
  // local of this function and the common object outlives it, so the pointer is cleared straight
  // afterwards.
  fx.common.setWebsphereHelper(&webXmi);
  CWeblogic61_WebHelper web;
  deployment.gatherWeb(web);
  fx.common.setWebsphereHelper(nullptr);
  const std::string header = web.getWebSphereStandardHeader(unit);  // the header first, as targets ask
  const std::string webXmlText = header + web.getWebString(fx.common) + web.getWebStandardFooter();
  // The helper gets the very text that is parsed as web.xml below, so its hrefs are checked
  // against the ids it was given. This comes before getIbmWebBnd and getIbmWebExt are called.
  webXmi.setWebXml(webXmlText);

  const std::string ejbJarText = deployment.ejbJar("WebSphere");
  CWebSphere_Helper ejbXmi;
  ejbXmi.setCommon(fx.common);
  ejbXmi.setDataSourceName("jdbc/Bank");
  // The finished ejb-jar.xml goes in before the beans are added. Both Set calls run for each
  // ticked bean, and the two texts are fetched once the loop has ended.
  ejbXmi.setEjbJarXml(ejbJarText);
  for (host::Element* bean : deployment.tickedBeans()) {
    ejbXmi.SetIbmEjbJarExt(bean);
    ejbXmi.SetIbmEjbJarBnd(bean);
  }

  const pugi::xml_document webXml = parse(webXmlText, "web.xml"), ejbJar = parse(ejbJarText, "ejb-jar.xml");
  const pugi::xml_document webBnd = parse(webXmi.getIbmWebBnd(unit), "ibm-web-bnd.xmi");
  const pugi::xml_document webExt = parse(webXmi.getIbmWebExt(unit), "ibm-web-ext.xmi");
  const pugi::xml_document ejbBnd = parse(ejbXmi.getIbmEjbJarBnd(), "ibm-ejb-jar-bnd.xmi");
  const pugi::xml_document ejbExt = parse(ejbXmi.getIbmEjbJarExt(), "ibm-ejb-jar-ext.xmi");
  deployment.expectSoundWebXml(webXml);
  deployment.expectValidEjbJar();
  Deployment::expectUniqueIds(ejbJar, "ejb-jar.xml");
  expectHrefsResolve(webBnd, "ibm-web-bnd.xmi", "WEB-INF/web.xml", webXml);
  expectHrefsResolve(webExt, "ibm-web-ext.xmi", "WEB-INF/web.xml", webXml);
  expectHrefsResolve(ejbBnd, "ibm-ejb-jar-bnd.xmi", "META-INF/ejb-jar.xml", ejbJar);
  expectHrefsResolve(ejbExt, "ibm-ejb-jar-ext.xmi", "META-INF/ejb-jar.xml", ejbJar);

  // Each bean of ejb-jar.xml is bound with exactly the references and resources it declares.
  Names boundBeans;
  std::map<std::string, std::string> beanJndi;  // bean id -> JNDI name
  for (const auto& hit : ejbBnd.select_nodes("//ejbBindings")) {
    const pugi::xml_node binding = hit.node();
    const std::string beanId = fragmentOf(binding.child("enterpriseBean").attribute("href").value());
    SCOPED_TRACE(beanId);
    boundBeans.insert(beanId);
    beanJndi[beanId] = binding.attribute("jndiName").value();
    // References and resources are compared by id as sets, so the check works both ways: a
    // declared reference without a binding fails, and so does a binding for something the bean
    // does not declare.
    Names refs, resources, declaredRefs, declaredResources;
    for (const auto& ref : binding.select_nodes("ejbRefBindings/bindingEjbRef"))
      refs.insert(fragmentOf(ref.node().attribute("href").value()));
    for (const auto& res : binding.select_nodes("resRefBindings/bindingResourceRef"))
      resources.insert(fragmentOf(res.node().attribute("href").value()));
    const pugi::xml_node bean = byId(ejbJar, beanId);
    for (const pugi::xml_node& ref : bean.children("ejb-ref"))
      declaredRefs.insert(ref.attribute("id").value());
    for (const pugi::xml_node& res : bean.children("resource-ref"))
      declaredResources.insert(res.attribute("id").value());
    EXPECT_EQ(refs, declaredRefs);
    EXPECT_EQ(resources, declaredResources);
  }
  // The loop above starts from the bindings and cannot notice a bean that has none. Comparing the
  // two sets of bean ids closes that gap.
  Names declaredBeans;
  for (const pugi::xml_node& bean : ejbJar.child("ejb-jar").child("enterprise-beans").children())
    declaredBeans.insert(bean.attribute("id").value());
  EXPECT_EQ(boundBeans, declaredBeans);

  // The web module binds each remote reference of web.xml, to the bean it stands for, and
  // extends each page.
  Names boundWebRefs, declaredWebRefs, extended, pages;
  // Follows the chain from the binding's href to the ejb-ref in web.xml, from its home class to
  // the bean in ejb-jar.xml, and from that bean's id to the JNDI name in beanJndi. It must run
  // after the loop over ejbBindings, which fills that map.
  for (const auto& hit : webBnd.select_nodes("//ejbRefBindings")) {
    const std::string id = fragmentOf(hit.node().child("bindingEjbRef").attribute("href").value());
    boundWebRefs.insert(id);
    const std::string bean = ejbNameWithHome(ejbJar, byId(webXml, id).child_value("home"));
    if (bean.empty()) continue;  // a bean outside this JAR
    const std::string beanId = beanNamed(ejbJar, bean).attribute("id").value();
    EXPECT_EQ(hit.node().attribute("jndiName").value(), beanJndi[beanId]) << id;
  }
  for (const auto& hit : webXml.select_nodes("/web-app/ejb-ref"))
    declaredWebRefs.insert(hit.node().attribute("id").value());
  EXPECT_EQ(boundWebRefs, declaredWebRefs);
  for (const auto& hit : webExt.select_nodes("//extendedServlet"))
    extended.insert(fragmentOf(hit.node().attribute("href").value()));
  // The predicate keeps servlets that have a jsp-file child; a servlet declared by its class is
  // not a page and needs no extension here.
  for (const auto& hit : webXml.select_nodes("/web-app/servlet[jsp-file]"))
    pages.insert(hit.node().attribute("id").value());
  EXPECT_EQ(extended, pages);
}

void checkSunRi(testsupport::ModelFixture& fx, const fs::path& work) {
  SCOPED_TRACE("Sun RI");
  Deployment deployment(fx, work, "SunRI", [](host::Element*) { return true; });
  CWeblogic61_WebHelper web;
  deployment.gatherWeb(web);
  // The header is fetched in its own statement because C++ does not fix the order in which the
  // operands of + are evaluated; inside the expression below, getWebString could run first.
  const std::string header = web.getWebStandardHeader();
  const pugi::xml_document webXml =
      parse(header + web.getWebString(fx.common) + web.getWebStandardFooter(), "web.xml");
  const pugi::xml_document ejbJar = parse(deployment.ejbJar("Sun RI"), "ejb-jar.xml");
  // Writes sun-j2ee-ri.xml into the given folder, from which it is read back next. The keys come
  // from the ticks, so the descriptor covers the same beans and pages as the other two files.
  fx.common.connect_2_J2EE().generateSunDeploymentDescriptor(
      deployment.selectedKeys(), (work / "ear" / "META-INF").string(), "jdbc/Bank", false, "bank");
  const pugi::xml_document sunRi =
      parse(testsupport::readFile(work / "ear" / "META-INF" / "sun-j2ee-ri.xml"), "sun-j2ee-ri.xml");
  deployment.expectSoundWebXml(webXml);
  deployment.expectValidEjbJar();

  const pugi::xml_node sunBeans = sunRi.child("j2ee-ri-specific-information").child("enterprise-beans");
  // Goes from a home class to the bean's name in ejb-jar.xml, then to the entry of that name in
  // the Sun descriptor. Returning a std::string makes the comparisons below compare text rather
  // than char pointers.
  auto jndiOfBeanWithHome = [&](const std::string& home) {
    const std::string bean = ejbNameWithHome(ejbJar, home);
    return std::string(childWithText(sunBeans, "ejb", "ejb-name", bean).child_value("jndi-name"));
  };
  // The web module binds the remote references web.xml holds, each to its own bean.
  const pugi::xml_node sunWeb = sunRi.child("j2ee-ri-specific-information").child("web");
  EXPECT_EQ(texts(sunWeb, "ejb-ref/ejb-ref-name"), texts(webXml, "/web-app/ejb-ref/ejb-ref-name"));
  for (const pugi::xml_node& ref : sunWeb.children("ejb-ref")) {
    const pugi::xml_node declared =
        childWithText(webXml.child("web-app"), "ejb-ref", "ejb-ref-name", ref.child_value("ejb-ref-name"));
    EXPECT_EQ(ref.child_value("jndi-name"), jndiOfBeanWithHome(declared.child_value("home")))
        << ref.child_value("ejb-ref-name");
  }
  // Each bean binds what ejb-jar.xml declares for it.
  EXPECT_EQ(texts(sunBeans, "ejb/ejb-name"), texts(ejbJar, "/ejb-jar/enterprise-beans/*/ejb-name"));
  for (const pugi::xml_node& bean : ejbJar.child("ejb-jar").child("enterprise-beans").children()) {
    SCOPED_TRACE(bean.child_value("ejb-name"));
    const pugi::xml_node sun = childWithText(sunBeans, "ejb", "ejb-name", bean.child_value("ejb-name"));
    EXPECT_EQ(texts(sun, "ejb-ref/ejb-ref-name"), texts(bean, "ejb-ref/ejb-ref-name"));
    EXPECT_EQ(texts(sun, "resource-ref/res-ref-name"), texts(bean, "resource-ref/res-ref-name"));
    // Equal name sets do not show that a name leads to the right bean, so each reference is also
    // traced through its declared home class to that bean's JNDI name.
    for (const pugi::xml_node& ref : sun.children("ejb-ref")) {
      const pugi::xml_node declared =
          childWithText(bean, "ejb-ref", "ejb-ref-name", ref.child_value("ejb-ref-name"));
      EXPECT_EQ(ref.child_value("jndi-name"), jndiOfBeanWithHome(declared.child_value("home")))
          << ref.child_value("ejb-ref-name");
    }
  }
}

void checkWebLogic(testsupport::ModelFixture& fx, const fs::path& work) {
  SCOPED_TRACE("WebLogic");
  Deployment deployment(fx, work, "", [](host::Element*) { return true; });
  CWeblogic61_WebHelper web;
  deployment.gatherWeb(web);
  const std::string header = web.getWebStandardHeader();
  const pugi::xml_document webXml =
      parse(header + web.getWebString(fx.common) + web.getWebStandardFooter(), "web.xml");
  const pugi::xml_document weblogicXml =
      parse(web.getWeblogicHeader() + web.getWeblogicString() + web.getWeblogicFooter(), "weblogic.xml");
  const pugi::xml_document ejbJar = parse(deployment.ejbJar("Weblogic"), "ejb-jar.xml");
  CWeblogic60_EJBJarHelper jar;
  std::string jarText = jar.getHeader_2_0(&fx);
  // The descriptor is put together as text in document order: header, one entry per ticked bean,
  // footer. It is well-formed XML only once the footer is on.
  for (host::Element* bean : deployment.tickedBeans()) jarText += jar.getBean(&fx, bean);
  jarText += jar.getFooter();
  // The bean entries may carry the marker $DATASOURCE_NAME in place of a real name; it is filled
  // in before parsing, so the checks see the descriptor as it is deployed.
  const pugi::xml_document weblogicEjbJar =
      parse(weblogictext::fillPlaceholder(jarText, "$DATASOURCE_NAME", "jdbc/Bank"), "weblogic-ejb-jar.xml");
  deployment.expectSoundWebXml(webXml);
  deployment.expectValidEjbJar();

  // weblogic.xml describes the references web.xml holds, each with its own bean's JNDI name.
  EXPECT_EQ(texts(weblogicXml, "//ejb-reference-description/ejb-ref-name"),
            texts(webXml, "/web-app/ejb-ref/ejb-ref-name | /web-app/ejb-local-ref/ejb-ref-name"));
  for (const auto& hit : weblogicXml.select_nodes("//ejb-reference-description")) {
    const std::string name = hit.node().child_value("ejb-ref-name");
    const pugi::xml_node declared = childWithText(webXml.child("web-app"), "ejb-ref", "ejb-ref-name", name);
    if (!declared) continue;  // a local reference, found through its link
    const std::string bean = ejbNameWithHome(ejbJar, declared.child_value("home"));
    const pugi::xml_node described =
        childWithText(weblogicEjbJar.child("weblogic-ejb-jar"), "weblogic-enterprise-bean", "ejb-name", bean);
    // One side has to be a std::string: child_value returns const char*, and EXPECT_EQ on two of
    // those would compare addresses instead of text.
    EXPECT_EQ(hit.node().child_value("jndi-name"), std::string(described.child_value("jndi-name"))) << name;
  }
  // weblogic-ejb-jar.xml describes every bean, reference and resource ejb-jar.xml declares.
  EXPECT_EQ(texts(weblogicEjbJar, "//weblogic-enterprise-bean/ejb-name"),
            texts(ejbJar, "/ejb-jar/enterprise-beans/*/ejb-name"));
  for (const pugi::xml_node& bean : ejbJar.child("ejb-jar").child("enterprise-beans").children()) {
    SCOPED_TRACE(bean.child_value("ejb-name"));
    const pugi::xml_node described =
        childWithText(weblogicEjbJar.child("weblogic-ejb-jar"), "weblogic-enterprise-bean", "ejb-name",
                      bean.child_value("ejb-name"));
    // The leading dot keeps the search inside this bean's entry; a bare '//' would search the
    // whole document and mix in other beans' references. The name test accepts both
    // ejb-reference-description and ejb-local-reference-description, and leaves out
    // resource-description.
    EXPECT_EQ(texts(described, ".//reference-descriptor/*[contains(name(), 'ejb')]/ejb-ref-name"),
              texts(bean, "ejb-ref/ejb-ref-name | ejb-local-ref/ejb-ref-name"));
    EXPECT_EQ(texts(described, ".//resource-description/res-ref-name"),
              texts(bean, "resource-ref/res-ref-name"));
  }
}

// Each target gets a folder of its own, so a file left by one run cannot satisfy a check such as
// expectSoundWebXml in the next. The model fixture is shared, and each Deployment sets it up
// afresh.
void checkEveryTarget(testsupport::ModelFixture& fx, const fs::path& temp) {
  checkWebSphere(fx, temp / "websphere" / "DeployTemp");
  checkSunRi(fx, temp / "sunri" / "DeployTemp");
  checkWebLogic(fx, temp / "weblogic" / "DeployTemp");
}

TEST(DescriptorLinksTest, TheSampleShop) {
  testsupport::ScopedTempDir temp;
  testsupport::RecordingUserInterface ui;
  testsupport::ModelFixture fx(
      testsupport::ModelFixture::File{testsupport::sourcePath("examples/shop/model.xml")});
  checkEveryTarget(fx, temp.path());
}

TEST(DescriptorLinksTest, AnApplicationWithOddNames) {
  testsupport::ScopedTempDir temp;
  testsupport::RecordingUserInterface ui;  // answers Yes to the refused and missing files
  // The pages are written before the deployments gather them, since expectSoundWebXml looks for
  // real files. The second name has a letter outside ASCII and lies in a subfolder, so that path
  // has to survive both the copying and the text of web.xml.
  testsupport::writeFile(temp.path() / "project" / "web" / "index.jsp", "index");
  testsupport::writeFile(temp.path() / "project" / "web" / "Zahlung" / "überweisen.jsp", "überweisen");
  testsupport::ModelFixture fx(descriptortest::oddBankDocument(), temp.path());
  checkEveryTarget(fx, temp.path());
}

}  // namespace

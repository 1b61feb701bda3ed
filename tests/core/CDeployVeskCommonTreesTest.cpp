// The web and EJB selection trees over model documents: layout, keys, pre-ticking, the
// server label, tag libraries and the deployment summary.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TreeDump.h"
#include "core/CDeployVeskCommon.h"
#include "core/SelectionTree.h"
#include "support/ModelFixture.h"
#include "support/ServerFacts.h"

namespace {

using testsupport::dumpTree;

// A Java code model with one package of beans, their classes, a servlet, a helper residing
// in the session bean, a plain class at the top and a library sub-package.
const std::string kShop = testsupport::javaCodeModel("Shop", R"(
    <class name="Util"/>
    <package name="com"><package name="acme">
      <class name="Cart" stereotype="EJBRemoteInterface"/>
      <class name="CartHome" stereotype="EJBSessionHomeInterface"/>
      <class name="CartBean" stereotype="EJBImplementation"/>
      <class name="Pricing"/>
      <component name="CartEJB" stereotype="EJBSessionBean">
        <resides class="Cart"/><resides class="CartHome"/><resides class="CartBean"/><resides class="Pricing"/>
      </component>
      <component name="OrderEJB" stereotype="EJBEntityBean">
        <property set="J2EE" name="EJBVersion" value="2.0"/>
      </component>
      <component name="QueueEJB" stereotype="EJBMessageDrivenBean"/>
      <class name="CatalogServlet" stereotype="HttpServlet"/>
    </package></package>
    <package name="jdk_min"><class name="Hidden"/></package>)");

// A virtual directory whose two pages use two tag libraries, one of them shared.
const std::string kShopWeb = R"(
  <model name="ShopWeb" stereotype="VirtualDirectory" kinds="Web" project="WebProj">
    <class name="index.jsp" stereotype="ServerPage">
      <dependency stereotype="JSPUseTaglib" supplier="TagsA"/>
      <dependency stereotype="JSPUseTaglib" supplier="TagsB"/>
    </class>
    <package name="catalog">
      <class name="list.jsp" stereotype="ServerPage">
        <dependency stereotype="JSPUseTaglib" supplier="TagsA"/>
      </class>
      <class name="style.css"/>
    </package>
  </model>
  <model name="TagsA" stereotype="JSPTaglib" project="TagProj"/>
  <model name="TagsB" stereotype="JSPTaglib"/>)";

// Wraps model fragments and the selection in one XML text. Each selected entry is a qualified name
// joined with "::", such as Shop::com::acme::CartEJB, and goes into the attribute unescaped, so it
// must hold no quote, ampersand or angle bracket. With no second argument the selection is empty
// and nothing is pre-ticked.
std::string document(const std::string& models, const std::vector<std::string>& selected = {}) {
  std::string xml = "<models>" + models + "<selection>";
  for (const std::string& ref : selected) xml += "<element ref=\"" + ref + "\"/>";
  return xml + "</selection></models>";
}

// What a target does: clear the tree, add its categories, populate, hand the categories over.
struct Trees {
  // The server facts and the selection have to be in place before a tree is built: the label
  // decides which beans and tag libraries appear, and the selection decides what is ticked. The
  // default empty label leaves out no bean but brings no tag libraries.
  explicit Trees(const std::string& xml, const std::string& label = "") : fx(xml) {
    fx.common.setApplicationServer(testsupport::serverFacts(label));
    fx.common.getKelmSelection();
  }
  // Can be called again, since it clears the tree and takes new category nodes. The categories go
  // in before PopulateWEB so that it has nodes to hang the models under.
  void buildWeb() {
    web.clear();
    webFiles = web.add(nullptr, "Web Files", "Web Files");
    servlets = web.add(nullptr, "Servlets", "Servlets");
    webJava = web.add(nullptr, "Java Classes", "Java Classes");
    fx.common.PopulateWEB(web, fx.models());
    // This call can change the three members themselves: a category that found nothing to offer
    // comes back as nullptr, although its node with the "No ... found" line stays in the tree.
    // Check the pointers for null after a build.
    fx.common.SetInitializeNodesForWEB(webJava, servlets, webFiles);
  }
  // Works like buildWeb for the other tree. When both trees are wanted the order matters: ticks
  // for classes residing in a selected bean are known only once this one has been populated, so a
  // web tree built earlier does not show them.
  void buildEjb() {
    ejb.clear();
    ejbs = ejb.add(nullptr, "EJBs", "EJBs");
    ejbJava = ejb.add(nullptr, "Java Classes", "Java Classes");
    fx.common.PopulateEJB(ejb, fx.models());
    fx.common.SetInitializeNodesForEJB(ejbs, ejbJava);
  }
  // The node of an element under a package (its key's first part is the element's id).
  TreeNode* node(const SelectionTree& tree, const std::string& qualifiedName, const std::string& rest) {
    // Fits nodes whose key has no category in front, which are the leaves and what stands under
    // EJBs. Models and packages under Web Files, Servlets or the Java Classes categories need the
    // category name before the identifier.
    return tree.find(fx.id(qualifiedName) + rest);
  }

  // Declared before the trees, so it is destroyed after them and the model elements outlive the
  // nodes built from them.
  testsupport::ModelFixture fx;
  SelectionTree web, ejb;
  TreeNode *webFiles = nullptr, *servlets = nullptr, *webJava = nullptr, *ejbs = nullptr, *ejbJava = nullptr;
};

// Collects leaves and containers alike, in index order. A package shown in two categories is two
// nodes, so its text can come up twice.
std::vector<std::string> tickedTexts(const SelectionTree& tree) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < tree.count(); ++i)
    if (tree.at(i)->checked) out.push_back(tree.at(i)->text);
  return out;
}

TEST(TreesTest, EjbTreeShowsBeansAndFreeClassesPreTickedFromTheSelection) {
  // Has a class but no bean and no servlet, so it gets a "No ... found" line in some categories
  // and a normal listing under Java Classes.
  const std::string empty = testsupport::javaCodeModel("Empty", R"(<class name="Lonely"/>)");
  const std::string jdk =
      testsupport::javaCodeModel("jdk_java", R"(<package name="java"><class name="Object"/></package>)");
  // Only CartEJB is selected. Pricing resides in it and carries no EJB stereotype, so it is the
  // class that should come out ticked along with the bean. The jdk_java model and the jdk_min
  // package must show up in neither tree.
  Trees t(document(kShop + jdk + empty, {"Shop::com::acme::CartEJB"}), "SunRI");
  t.buildWeb();
  t.buildEjb();

  // In the dump the brackets hold the image name and the flags: x for ticked, + for expanded, b
  // for bold. Here the expanded nodes are those on the way to a ticked one. Cart, CartHome and
  // CartBean are missing from Java Classes because their stereotypes mark them as parts of a bean.
  EXPECT_EQ(dumpTree(t.ejb),
            "EJBs [Top + b]\n"
            "  (Shop) Shop [Model +]\n"
            "    com.acme [Package +]\n"
            "      CartEJB [EJB x]\n"
            "      OrderEJB [EJB]\n"
            "      QueueEJB [EJB]\n"
            "  (Empty) Empty [Model]\n"
            "    No 'EJBs' found in Kelm Model  [No]\n"
            "Java Classes [Top + b]\n"
            "  (Shop) Shop [Model +]\n"
            "    Util [Class]\n"
            "    com.acme [Package +]\n"
            "      Pricing [Class x]\n"
            "  (Empty) Empty [Model]\n"
            "    Lonely [Class]\n");
  // The web tree came first, so the helper was not yet known to reside in a ticked bean.
  EXPECT_EQ(dumpTree(t.web),
            "Web Files [Top b]\n"
            "  No 'Virtual Directory Model' found in Vantrel Kelm [No]\n"
            "Servlets [Top b]\n"
            "  (Shop) Shop [Model]\n"
            "    com.acme [Package]\n"
            "      CatalogServlet [Class]\n"
            "  (Empty) Empty [Model]\n"
            "    No 'Servlets' found in Kelm Model  [No]\n"
            "Java Classes [Top b]\n"
            "  (Shop) Shop [Model]\n"
            "    Util [Class]\n"
            "    com.acme [Package]\n"
            "      Cart [Class]\n"
            "      CartHome [Class]\n"
            "      CartBean [Class]\n"
            "      Pricing [Class]\n"
            "  (Empty) Empty [Model]\n"
            "    Lonely [Class]\n");
  // No virtual directory exists, so the web category is dropped both in the caller's pointer and
  // in the common object. Servlets survives because one model has a servlet, even though the other
  // one only got the placeholder line.
  EXPECT_EQ(t.webFiles, nullptr);
  EXPECT_EQ(t.fx.common.getNodeWeb(), nullptr);
  EXPECT_EQ(t.fx.common.getNodeServlets(), t.servlets);
}

// Pins the key format, because gathering reads the element back out of the key. A changed format
// would break that without any visible change in the tree.
TEST(TreesTest, NodeKeysCarryTheElementIdentifier) {
  Trees t(document(kShop + kShopWeb), "SunRI");
  t.buildWeb();
  t.buildEjb();
  const std::string shop = t.fx.id("Shop"), acme = t.fx.id("Shop::com::acme"), web = t.fx.id("ShopWeb");

  struct Row {
    const SelectionTree& tree;
    std::string key, text;
  };
  // A key is the identifier, then the model name, the owning package's name and the element's own
  // name. CartEJB gives id + "Shop" + "acme" + "CartEJB", and Util directly in the model gives id
  // + "Shop" + "Shop" + "Util". Containers outside the EJBs category have the category name in
  // front, which keeps the same package apart when two categories show it.
  const Row rows[] = {
      {t.ejb, shop + "ShopShop", "(Shop) Shop"},
      {t.ejb, acme + "Shopacme", "com.acme"},
      {t.ejb, t.fx.id("Shop::com::acme::CartEJB") + "ShopacmeCartEJB", "CartEJB"},
      {t.ejb, "Java Classes" + shop + "ShopShop", "(Shop) Shop"},
      {t.ejb, t.fx.id("Shop::Util") + "ShopShopUtil", "Util"},
      {t.web, "Servlets" + acme + "Shopacme", "com.acme"},
      {t.web, t.fx.id("Shop::com::acme::CatalogServlet") + "ShopacmeCatalogServlet", "CatalogServlet"},
      {t.web, "Web Files" + web + "ShopWebShopWeb", "(WebProj) ShopWeb"},
      {t.web, "Web Files" + t.fx.id("ShopWeb::catalog") + "ShopWebcatalog", "catalog"},
      {t.web, t.fx.id("ShopWeb::catalog::list.jsp") + "ShopWebcataloglist.jsp", "list.jsp"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    const TreeNode* n = r.tree.find(r.key);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->text, r.text);
  }
  // Gathering takes the element back from the first 38 characters of a leaf's key.
  const TreeNode* bean = t.node(t.ejb, "Shop::com::acme::CartEJB", "ShopacmeCartEJB");
  // 38 is the length of a GUID text with its braces: 32 digits, 4 hyphens and 2 braces. It works
  // only because a leaf's key starts with the identifier and not with a category name.
  EXPECT_EQ(t.fx.common.models().findElementById(bean->key.substr(0, 38)),
            t.fx.element("Shop::com::acme::CartEJB"));
}

TEST(TreesTest, SelectingAPackageOrAModelTicksEverythingBelowIt) {
  struct Row {
    std::string selected;
    std::vector<std::string> ticked;  // web tree, in order of addition
  };
  // Ticks go down and not up: selecting Pricing leaves com.acme unticked. Selecting com, which has
  // no node of its own, ticks com.acme twice, once under Java Classes and once under Servlets.
  // Selecting the model ticks its two model nodes as well.
  const Row rows[] = {
      {"Shop::com::acme::Pricing", {"Pricing"}},
      {"Shop::com", {"com.acme", "Cart", "CartHome", "CartBean", "Pricing", "com.acme", "CatalogServlet"}},
      {"Shop",
       {"(Shop) Shop", "(Shop) Shop", "Util", "com.acme", "Cart", "CartHome", "CartBean", "Pricing",
        "com.acme", "CatalogServlet"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.selected);
    Trees t(document(kShop, {r.selected}));
    t.buildWeb();
    EXPECT_EQ(tickedTexts(t.web), r.ticked);
  }
}

// OrderEJB is marked as EJB version 2.0 and QueueEJB is message-driven, while CartEJB states no
// version. The first two labels must hide both of the former; the others, the empty label
// included, must show all three.
TEST(TreesTest, ServerLabelDecidesWhichBeansAreShown) {
  struct Row {
    std::string label;
    std::vector<std::string> beans;
  };
  const Row rows[] = {
      {"Weblogic 5.1", {"CartEJB"}},
      {"WebSphere", {"CartEJB"}},
      {"SunRI", {"CartEJB", "OrderEJB", "QueueEJB"}},
      {"tomcat32", {"CartEJB", "OrderEJB", "QueueEJB"}},
      {"", {"CartEJB", "OrderEJB", "QueueEJB"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    Trees t(document(kShop), r.label);
    t.buildEjb();
    std::vector<std::string> beans;
    // Picks the beans by image name, which skips the category, model, package and class nodes.
    for (std::size_t i = 0; i < t.ejb.count(); ++i)
      if (t.ejb.at(i)->image == "EJB") beans.push_back(t.ejb.at(i)->text);
    EXPECT_EQ(beans, r.beans);
  }
}

TEST(TreesTest, WithoutAJavaCodeModelEveryCategoryIsMarkedAndUnused) {
  // Neither model counts, for different reasons: jdk_java is a Java code model but a library, and
  // Design has the Java kind without being a code model.
  Trees t(document(testsupport::javaCodeModel("jdk_java", R"(<class name="Object"/>)") +
                   R"(<model name="Design" kinds="Java"><class name="Sketch"/></model>)"));
  t.buildWeb();
  t.buildEjb();
  EXPECT_EQ(dumpTree(t.ejb),
            "EJBs [Top b]\n"
            "  No 'Java Code Model' found in Vantrel Kelm [No]\n"
            "Java Classes [Top b]\n"
            "  No 'Java Code Model' found in Vantrel Kelm [No]\n");
  EXPECT_EQ(t.ejbs, nullptr);
  EXPECT_EQ(t.ejbJava, nullptr);
  EXPECT_EQ(t.webFiles, nullptr);
  EXPECT_EQ(t.servlets, nullptr);
  EXPECT_EQ(t.webJava, nullptr);
  // With all categories null the combined list leaves out both tiers, headings included. The jar
  // list on its own still ends with its blank line, hence the lone line break.
  EXPECT_EQ(t.fx.common.getDeployList(), "");
  EXPECT_EQ(t.fx.common.getJarDeployList(), "\r\n");
}

TEST(TreesTest, JarListOfTwoTickedBeans) {
  Trees t(document(kShop, {"Shop::com::acme::CartEJB", "Shop::com::acme::OrderEJB"}));
  TreeNode* ejbs = t.ejb.add(nullptr, "EJBs", "EJBs");
  // Stands for a tree without a Java Classes category. It has to be a variable because the call
  // takes the pointers by reference, and being null it keeps the "Additional Java classes" section
  // out of the list below.
  TreeNode* none = nullptr;
  t.fx.common.PopulateEJB(t.ejb, t.fx.models());
  t.fx.common.SetInitializeNodesForEJB(ejbs, none);
  EXPECT_EQ(t.fx.common.getJarDeployList(), "EJBs to deploy:\r\n     CartEJB\r\n     OrderEJB\r\n\r\n");
}

TEST(TreesTest, DeployListOfBothTiers) {
  Trees t(document(kShop + kShopWeb,
                   {"ShopWeb::index.jsp", "Shop::com::acme::CatalogServlet", "Shop::com::acme::CartEJB"}),
          "tomcat32");
  // Web before EJB again: Pricing is not yet known to belong to CartEJB, so it is listed in the
  // EJB tier only and the web tier's section of Java classes stays empty.
  t.buildWeb();
  t.buildEjb();
  // A section whose category exists prints its heading even with nothing ticked. The two tag
  // libraries come along with the ticked index.jsp, as tomcat32 is a label that wants them. TagsB
  // has no project, so its model name stands in the parentheses too.
  EXPECT_EQ(t.fx.common.getDeployList(),
            "--- Web Tier Deployment ---\r\n"
            "Web Files to deploy:\r\n"
            "     index.jsp\r\n"
            "\r\n"
            "Taglibs to deploy:\r\n"
            "     (TagProj) TagsA\r\n"
            "     (TagsB) TagsB\r\n"
            "\r\n"
            "Servlets to deploy:\r\n"
            "     CatalogServlet\r\n"
            "\r\n"
            "Additional Java classes to deploy:\r\n"
            "\r\n"
            "--- EJB Tier Deployment ---\r\n"
            "EJBs to deploy:\r\n"
            "     CartEJB\r\n"
            "\r\n"
            "Additional Java classes to deploy:\r\n"
            "     Pricing\r\n"
            "\r\n");
}

// ---- Tag libraries ----------------------------------------------------------------------

class TagLibTest : public ::testing::Test {
 protected:
  // Nothing is selected, so no Taglibs category exists when a test starts. The label must be one
  // that wants tag libraries, or displayTagLib would add nothing.
  TagLibTest() : t(document(kShopWeb), "tomcat32") { t.buildWeb(); }
  TreeNode* page(const std::string& qualifiedName, const std::string& rest) {
    return t.node(t.web, qualifiedName, rest);
  }
  // The page sits directly in the model, so the model's name fills both the model and the package
  // part of the key.
  TreeNode* index() { return page("ShopWeb::index.jsp", "ShopWebShopWebindex.jsp"); }
  TreeNode* list() { return page("ShopWeb::catalog::list.jsp", "ShopWebcataloglist.jsp"); }
  // Puts the category on one line, for instance "Top b +: (TagProj) TagsA x +,". A missing
  // category gives "none", which differs from an existing but empty one, "Top b +:".
  std::string taglibs() {
    const TreeNode* c = t.web.find("Taglibs");
    if (!c) return "none";
    std::string out = c->image + (c->bold ? " b" : "") + (c->expanded ? " +" : "") + ":";
    for (const TreeNode* n = c->firstChild(); n; n = n->nextSibling())
      out += " " + n->text + (n->checked ? " x" : "") + (n->expanded ? " +" : "") + ",";
    return out;
  }
  Trees t;
};

TEST_F(TagLibTest, TickingAndUntickingPagesAddsAndRemovesTheirLibraries) {
  EXPECT_EQ(taglibs(), "none");
  t.fx.common.displayTagLib(index());
  // The category is made on the first call and goes to the end, after the three that buildWeb
  // added.
  EXPECT_EQ(t.web.roots().back()->key, "Taglibs");
  EXPECT_EQ(taglibs(), "Top b +: (TagProj) TagsA x +, (TagsB) TagsB x +,");
  // list.jsp uses only TagsA, which index.jsp has already brought in, so the shared library must
  // not appear a second time.
  t.fx.common.displayTagLib(list());
  EXPECT_EQ(taglibs(), "Top b +: (TagProj) TagsA x +, (TagsB) TagsB x +,");

  // Unticking a page removes its libraries even while another ticked page uses them.
  t.fx.common.removeTagLib(list());
  EXPECT_EQ(taglibs(), "Top b +: (TagsB) TagsB x +,");
  // TagsA went with the previous call, so this also covers removing a library that is no longer
  // there.
  t.fx.common.removeTagLib(index());
  EXPECT_EQ(taglibs(), "Top b +:");
  EXPECT_EQ(t.fx.common.getWarDeployList(),
            "Web Files to deploy:\r\n"
            "\r\n"
            "Taglibs to deploy:\r\n"
            "\r\n");

  t.fx.common.displayTagLib(list());  // the empty category is used again
  EXPECT_EQ(taglibs(), "Top b +: (TagProj) TagsA x +,");
}

TEST_F(TagLibTest, AFolderTheModelOrTheCategoryTakesEveryPageBelow) {
  auto folder = [this] { return t.web.find("Web Files" + t.fx.id("ShopWeb::catalog") + "ShopWebcatalog"); };
  auto model = [this] { return t.web.find("Web Files" + t.fx.id("ShopWeb") + "ShopWebShopWeb"); };
  auto style = [this] { return page("ShopWeb::catalog::style.css", "ShopWebcatalogstyle.css"); };
  // The order of the rows matters. The style sheet comes last because it expects the empty
  // category left by the rows before it; run first, it would not find one. No page is ticked here,
  // so displayTagLib has to take pages by their place below the node and not by their ticks.
  const std::pair<std::string, std::function<TreeNode*()>> rows[] = {
      {"Top b +: (TagProj) TagsA x +,", folder},
      {"Top b +: (TagProj) TagsA x +, (TagsB) TagsB x +,", model},
      {"Top b +: (TagProj) TagsA x +, (TagsB) TagsB x +,", [this] { return t.webFiles; }},
      {"Top b +:", style},  // not a page: the emptied category stays
  };
  for (const auto& [expected, find] : rows) {
    SCOPED_TRACE(expected);
    // Looked up inside the loop, so the node is taken from the tree as the earlier rows left it.
    TreeNode* n = find();
    ASSERT_NE(n, nullptr);
    t.fx.common.displayTagLib(n);
    EXPECT_EQ(taglibs(), expected);
    t.fx.common.removeTagLib(n);
    EXPECT_EQ(taglibs(), "Top b +:");
  }
}

TEST(TagLibPopulateTest, APreTickedPageBringsItsLibrariesOnlyForSunRiAndTomcat) {
  struct Row {
    std::string label;
    bool taglibs;
  };
  const Row rows[] = {
      {"tomcat32", true}, {"SunRI", true}, {"Weblogic 5.1", false}, {"WebSphere", false}, {"", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    // Selects the folder and not a page: list.jsp below it is ticked through the folder and brings
    // TagsA.
    Trees t(document(kShopWeb, {"ShopWeb::catalog"}), r.label);
    t.buildWeb();
    const TreeNode* c = t.web.find("Taglibs");
    // Asserting both ways also catches a category that appears for a label that wants none.
    ASSERT_EQ(c != nullptr, r.taglibs);
    if (c) {
      ASSERT_EQ(c->childCount(), 1u);
      // A library's key is the bare identifier, with no names after it.
      EXPECT_EQ(c->firstChild()->key, t.fx.id("TagsA"));
      EXPECT_EQ(c->firstChild()->image, "Model");
    }
    // Ticking by hand changes nothing either where the label wants no tag libraries.
    t.fx.common.displayTagLib(t.webFiles);
    EXPECT_EQ(t.web.find("Taglibs") != nullptr, r.taglibs);
  }
}

}  // namespace

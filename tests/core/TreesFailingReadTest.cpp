// One failing host read skips its own step; the rest of the tree is still built.
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "TreeDump.h"
#include "core/CDeployVeskCommon.h"
#include "core/SelectionTree.h"
#include "host/Tolerate.h"
#include "support/ServerFacts.h"

namespace {

using fakehost::FakeWorld;

// A world in which each faulty element breaks at a different read; "failing" names the host
// methods that throw for it. Healthy neighbours stand beside the faulty ones, so the dumps show
// how far each failure reaches. Broken and Plain appear in neither tree, and Ghost and Foreign are
// left out of Shop.
struct FailingWorld : FakeWorld {
  FailingWorld() {
    addModel("Broken", "Java");
    static_cast<fakehost::FakeModel*>(models.back())->failRoot = true;
    addModel("Plain", "Java")->failing = {"getPropertyValue"};  // not known to be a code model

    auto* shop = addModel("Shop", "Java");
    addClass(shop, "Helper");
    addClass(shop, "Ghost")->failing = {"getId"};
    auto* com = addPackage(shop, "com");
    addClass(com, "Lost");
    // Costs only the package's own classes: Lost disappears, but the nested acme is still walked
    // and shown as com.acme.
    com->failing = {"getOwnedElements"};
    auto* acme = addPackage(com, "acme");
    addClass(acme, "Order");
    // A class whose stereotype cannot be read is still listed as a plain class.
    addClass(acme, "Odd")->failing = {"getStereotype"};
    addClass(acme, "Foreign")->failing = {"getModel"};
    // The version of CartBean cannot be read, so it is not refused and stays in the EJB tree.
    // TellerBean states 2.0, which WebSphere does not take, and is left out.
    addBean(acme, "CartBean")->failing = {"getPropertyValue"};
    addBean(acme, "TellerBean")->properties[{"J2EE", "EJBVersion"}] = "2.0";
    auto* lib = addPackage(shop, "lib");
    addClass(lib, "Kept");
    addClass(addPackage(lib, "deep"), "Unreached");
    // The reverse of com: the package's own class Kept is shown, while everything in its nested
    // packages is lost.
    lib->failing = {"getNestedPackages"};
  }
};

class TreesFailingReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common.models().setOpenModels(&world.models);
    common.setJ2EEService(&world.j2ee);
    common.setApplicationServer(testsupport::serverFacts("WebSphere"));
  }

  // Declared before common, which is given pointers to its models and services; members are
  // destroyed in reverse order, so the world outlives them.
  FailingWorld world;
  CDeployVeskCommon common;
  SelectionTree tree;
};

TEST_F(TreesFailingReadTest, EjbTreeKeepsEverythingElse) {
  TreeNode* ejbs = tree.add(nullptr, "EJBs", "EJBs");
  TreeNode* java = tree.add(nullptr, "Java Classes", "Java Classes");
  common.PopulateEJB(tree, world.models);
  common.SetInitializeNodesForEJB(ejbs, java);

  EXPECT_EQ(testsupport::dumpTree(tree),
            "EJBs [Top b]\n"
            "  (ShopProject) Shop [Model]\n"
            "    com.acme [Package]\n"
            "      CartBean [EJB]\n"
            "Java Classes [Top b]\n"
            "  (ShopProject) Shop [Model]\n"
            "    Helper [Class]\n"
            "    com.acme [Package]\n"
            "      Order [Class]\n"
            "      Odd [Class]\n"
            "    lib [Package]\n"
            "      Kept [Class]\n");
  EXPECT_NE(ejbs, nullptr);
  EXPECT_NE(java, nullptr);
}

TEST_F(TreesFailingReadTest, WebTreeKeepsEverythingElse) {
  TreeNode* webFiles = tree.add(nullptr, "Web Files", "Web Files");
  TreeNode* servlets = tree.add(nullptr, "Servlets", "Servlets");
  TreeNode* java = tree.add(nullptr, "Java Classes", "Java Classes");
  common.PopulateWEB(tree, world.models);
  // With no web model to show, the call sets the caller's webFiles pointer to null, so the nodes
  // are taken by reference. The row itself stays in the tree with its "No" line. Servlets also has
  // only a "No" line, but under a model, and keeps its node.
  common.SetInitializeNodesForWEB(java, servlets, webFiles);

  EXPECT_EQ(testsupport::dumpTree(tree),
            "Web Files [Top b]\n"
            "  No 'Virtual Directory Model' found in Vantrel Kelm [No]\n"
            "Servlets [Top b]\n"
            "  (ShopProject) Shop [Model]\n"
            "    No 'Servlets' found in Kelm Model  [No]\n"
            "Java Classes [Top b]\n"
            "  (ShopProject) Shop [Model]\n"
            "    Helper [Class]\n"
            "    com.acme [Package]\n"
            "      Order [Class]\n"
            "      Odd [Class]\n"
            "    lib [Package]\n"
            "      Kept [Class]\n");
  EXPECT_EQ(webFiles, nullptr);
  EXPECT_EQ(common.getNodeWeb(), nullptr);
  EXPECT_EQ(common.getNodeServlets(), servlets);
}

// Only the host's failure is passed over; anything else is a fault and reaches the caller.
TEST(Tolerate, TheSystemsErrorGivesTheFallbackAnyOtherPasses) {
  // The return type is spelled out because a lambda that only throws would otherwise return void,
  // and there would be no string to fall back to.
  const auto failing = []() -> std::string { throw platform::DeployError("Host.read", "no such element"); };
  // With no fallback given, the result is an empty value of the callable's return type.
  EXPECT_EQ(host::tolerate(failing), "");
  EXPECT_EQ(host::tolerate(failing, std::string("none")), "none");
  EXPECT_EQ(host::tolerate([] { return 7; }, 0), 7);
  bool after = false;
  // The failure ends the whole callable, so steps that should survive each other's failures need
  // separate calls.
  host::tolerate([&] {
    failing();
    after = true;
  });
  EXPECT_FALSE(after);
  // Reading past the end of an empty string throws std::out_of_range, which is not a host failure
  // and so must come through.
  EXPECT_THROW(host::tolerate([] { return std::string().at(1); }), std::out_of_range);
}

}  // namespace

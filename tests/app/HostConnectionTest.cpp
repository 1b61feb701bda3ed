/*
 * Checks how HostConnection opens and closes the host's read action and how attach joins the
 * shared services to the open models. The fixture writes a model document with one class and
 * installs it as the host first, because building a HostConnection already connects and throws a
 * DeployError when that fails. The installed host is shared by the whole process, so the fixture
 * takes it away again after each test.
 */
#include <gtest/gtest.h>

#include "app/HostConnection.h"
#include "core/CDeployVeskCommon.h"
#include "core/IController.h"
#include "modeldoc/DocShellProvider.h"
#include "platform/DeployError.h"
#include "support/TestSupport.h"

namespace {

class HostConnectionTest : public ::testing::Test {
 protected:
  HostConnectionTest() {
    testsupport::writeFile(dir.path() / "m.xml",
                           "<models><model name='M'><class name='X'/></model></models>");
    modeldoc::installModelDocumentHost((dir.path() / "m.xml").string());
  }
  // The body runs before dir is destroyed, so the host is gone by the time its document is
  // deleted.
  ~HostConnectionTest() override { host::setShellProviderFactory(nullptr); }
  testsupport::ScopedTempDir dir;
};

TEST_F(HostConnectionTest, ANestedBracketOpensNothingButItsCompletionClosesTheOuterAction) {
  HostConnection host;
  host::ActionContext& ctx = host.actionContext();
  EXPECT_TRUE(ctx.isContextOpen());
  host.StartReadAction();
  EXPECT_TRUE(ctx.isActionActive(host::kReadAction));
  host.StartReadAction();  // inner bracket: the host would refuse a second action
  host.CompleteReadAction();
  // No depth is counted: after two starts, one completion closes both the action and the context,
  // so code behind an inner bracket no longer runs inside the outer one.
  EXPECT_FALSE(ctx.isActionActive(host::kReadAction));
  EXPECT_FALSE(ctx.isContextOpen());
  host.CompleteReadAction();  // nothing open: nothing to do
  host.StartReadAction();     // the context opens again for the next read
  EXPECT_TRUE(ctx.isActionActive(host::kReadAction));
  host.CompleteAction();
  EXPECT_FALSE(ctx.isActionActive(host::kReadAction));
  EXPECT_FALSE(ctx.isContextOpen());
}

TEST_F(HostConnectionTest, AnOpenWriteActionIsLeftAlone) {
  HostConnection host;
  host.actionContext().beginAction(host::kWriteAction, "", 0);
  EXPECT_NO_THROW(host.StartReadAction());
  EXPECT_FALSE(host.actionContext().isActionActive(host::kReadAction));
  // Completion closes the action that is active, here a write action that StartReadAction did not
  // open.
  host.CompleteReadAction();
  EXPECT_FALSE(host.actionContext().isActionActive(host::kWriteAction));
}

// Both pointers are borrowed and start out unset, so they must be filled in before the controller
// is handed to attach.
struct Controller : IController {
  HostConnection* host;
  CDeployVeskCommon* common;
  host::Shell* GetShell() override { return host->GetShell(); }
  CDeployVeskCommon& getCommon() override { return *common; }
};

TEST_F(HostConnectionTest, AttachConnectsTheSharedServicesAndTheModelLookups) {
  HostConnection host;
  CDeployVeskCommon common;
  Controller controller;
  controller.host = &host;
  controller.common = &common;
  host.attach(common, &controller);
  EXPECT_EQ(&common.models().openModels(), &host.getOpenModels());
  ASSERT_EQ(host.getOpenModels().size(), 1u);
  host::Element* x = host.getOpenModels()[0]->getRootPackage()->getOwnedElements().at(0);
  EXPECT_EQ(common.models().findElementById(x->getId()), x);
  EXPECT_EQ(common.connect_2_J2EE().getJavaProjectName(host.getOpenModels()[0]->getPath()), "M");
}

TEST_F(HostConnectionTest, WithoutAHostOrWithABadDocumentConnectingFails) {
  // The host was installed with the good document, yet this later text is what makes connecting
  // fail: the document is read when a HostConnection is built. Its class lacks the name the
  // fixture's class has.
  testsupport::writeFile(dir.path() / "m.xml", "<models><model name='M'><class/></model></models>");
  EXPECT_THROW(HostConnection{}, platform::DeployError);
  host::setShellProviderFactory(nullptr);
  // EXPECT_THROW would check the type alone; catching the error by hand lets its source be
  // compared as well.
  try {
    HostConnection host;
    ADD_FAILURE() << "connected without a host";
  } catch (const platform::DeployError& e) {
    EXPECT_EQ(e.source(), "CDeployController.Class_Initialize");
  }
}

}  // namespace

// The working layout that SetInitialize builds, and what deployments through one services
// object share.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CDeployVeskCommon.h"
#include "core/WorkingLayout.h"

namespace {

TEST(WorkingLayout, TheFoldersLieBelowTheWorkingDirectoryInTheNativeForm) {
  // forTempDir takes the directory above and adds DeployTemp itself, while the constructor below
  // is given the DeployTemp folder. Both turn backslashes into "/".
  EXPECT_EQ(WorkingLayout::forTempDir("/srv/deploy"), "/srv/deploy/DeployTemp");
  EXPECT_EQ(WorkingLayout::forTempDir("C:\\Temp"), "C:/Temp/DeployTemp");

  const WorkingLayout layout("/srv\\deploy\\DeployTemp");
  EXPECT_EQ(layout.root, "/srv/deploy/DeployTemp");
  EXPECT_EQ(layout.webApp, "/srv/deploy/DeployTemp/classes/webapp");
  EXPECT_EQ(layout.webInf, "/srv/deploy/DeployTemp/classes/webapp/WEB-INF");
  EXPECT_EQ(layout.webLib, "/srv/deploy/DeployTemp/classes/webapp/WEB-INF/lib");
  EXPECT_EQ(layout.webClasses, "/srv/deploy/DeployTemp/classes/webapp/WEB-INF/classes");
  EXPECT_EQ(layout.ejbClasses, "/srv/deploy/DeployTemp/classes/ejbClasses");
  EXPECT_EQ(layout.ear, "/srv/deploy/DeployTemp/ear");
  EXPECT_EQ(layout.earMetaInf, "/srv/deploy/DeployTemp/ear/META-INF");
  // folderText ends the path with a slash, the form in which common returns its folders.
  EXPECT_EQ(folderText(layout.ejbClasses), "/srv/deploy/DeployTemp/classes/ejbClasses/");

  // Each folder comes after the one it lies in, so they can be made in this order.
  const std::vector<std::filesystem::path> folders = layout.folders();
  for (std::size_t i = 0; i < folders.size(); ++i) {
    const std::filesystem::path parent = folders[i].parent_path();
    // These two parents are not looked for in the list. For any other parent that is missing, find
    // returns the end, whose index is greater than i, so the check fails.
    if (parent == layout.root || parent == layout.root / "classes") continue;
    const auto at = std::find(folders.begin(), folders.end(), parent);
    EXPECT_LT(at - folders.begin(), static_cast<std::ptrdiff_t>(i)) << folders[i];
  }
}

// One services object runs two deployments in turn. SetInitialize replaces the folders each time
// but leaves the values in deployment() alone.
TEST(DeploymentValues, EachDeploymentLaysOutItsOwnFolderAndTheSharedValuesStay) {
  CDeployVeskCommon common;
  EXPECT_TRUE(common.getWorkingDirectory().empty());
  EXPECT_EQ(common.deployment().warFileName, "WebJar.war");
  EXPECT_EQ(common.deployment().additionalJarsWar, "");
  EXPECT_EQ(common.deployment().additionalJarsEjbJar, "");

  common.SetInitialize("", "/srv/a/DeployTemp", "", "", "", "", "", "", "", "", "", "", "");
  EXPECT_EQ(common.getJavaArtifactDir(), "/srv/a/DeployTemp/classes/ejbClasses/");
  EXPECT_EQ(common.getWebAppDir(), "/srv/a/DeployTemp/classes/webapp/");
  EXPECT_EQ(common.getEarDir(), "/srv/a/DeployTemp/ear/");
  // Changes the stored value in place, so the second SetInitialize has something to preserve: the
  // name must still be "shop.war" afterwards, not the default "WebJar.war".
  common.deployment().warFileName = "shop.war";

  common.SetInitialize("", "/srv/b/DeployTemp", "", "", "", "", "", "", "", "", "", "", "");
  EXPECT_EQ(common.layout().webInf, "/srv/b/DeployTemp/classes/webapp/WEB-INF");
  EXPECT_EQ(common.deployment().warFileName, "shop.war");
}

}  // namespace

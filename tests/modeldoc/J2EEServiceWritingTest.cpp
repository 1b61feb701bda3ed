/*
 * Runs the deployment calls of modeldoc::DocJ2EEService against a temporary folder and checks the
 * files and log lines they leave behind. Beans reach the service in two ways: deploy() uses those
 * registered before through SetElement(), while the other calls take a list of ids joined by
 * semicolons. The expected file content is not spelled out but produced by a separate writer over
 * the same model, so these tests cover paths, selection and logging, and leave the format to the
 * writers' own tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "modeldoc/DocJ2EEService.h"
#include "modeldoc/EjbJarWriter.h"
#include "modeldoc/J2EEDescriptors.h"
#include "modeldoc/ModelDocument.h"
#include "modeldoc/SunRiWriter.h"
#include "support/BeanModel.h"
#include "support/DocumentFixture.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The service keeps state between calls, such as registered beans, the WAR name and its log, and a
// new fixture per test keeps that from leaking into the next one.
class J2EEServiceWritingTest : public ::testing::Test {
 protected:
  std::string id(const std::string& name) { return fx.id("Store::shop::" + name); }
  host::Element* element(const std::string& name) { return fx.element("Store::shop::" + name); }
  const std::vector<std::string>& log() { return fx.j2ee().logEntries(); }
  // Compares whole lines at any position, so a line from an earlier call in the same test also
  // counts.
  bool logged(const std::string& line) { return std::find(log().begin(), log().end(), line) != log().end(); }

  testsupport::ScopedTempDir temp;
  testsupport::DocumentFixture fx{beanmodel::document()};
  // Bound to an object obtained from fx, so it has to stay declared after it.
  modeldoc::DocJ2EEService& service = fx.j2ee();
};

TEST_F(J2EEServiceWritingTest, DeployWritesEjbJarForTheRegisteredBeansThenForgetsThem) {
  const std::string unknown = "{00000000-0000-0000-0000-000000000000}";
  // A bean that cannot be described and an id without an element stand between two good ones, to
  // show that neither stops the rest from being written in order.
  for (const std::string& bean : {id("CustomerEJB"), id("BrokenEJB"), unknown, id("CartEJB")})
    service.SetElement(bean);
  // The targets pass the folder with the system's "\" separators.
  service.deploy(temp.str() + "\\classes\\ejbClasses\\", "Sun RI");

  // Ignores its log, since only the text serves as the expectation.
  modeldoc::EjbJarWriter writer(fx.document(), [](const std::string&) {});
  writer.setSecurityRoles(fx.document().securityRoles());
  const fs::path file = temp.path() / "classes/ejbClasses/META-INF/ejb-jar.xml";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(testsupport::readFile(file), writer.getText({element("CustomerEJB"), element("CartEJB")}));
  EXPECT_TRUE(
      logged("!!!error: the bean \"BrokenEJB\" has no implementation class (a class with stereotype "
             "\"EJBImplementation\"); ejb-jar.xml leaves it out"));
  EXPECT_TRUE(
      logged("!!!error: deploy: no open model holds the element \"" + unknown + "\"; it is left out"));
  EXPECT_TRUE(logged("writing " + file.string() + " deployment descriptor..."));

  // The beans are forgotten: with only a bean that cannot be described, nothing is written.
  fs::remove(file);
  // Had CustomerEJB or CartEJB stayed registered from the first call, this one would write the
  // file again.
  service.SetElement(id("BrokenEJB"));
  service.deploy(temp.str() + "/classes/ejbClasses", "Sun RI");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(logged("!!!error: deploy: no enterprise bean to describe; ejb-jar.xml is not written"));

  // With no bean at all (a web-only application) that is no error.
  service.deploy(temp.str() + "/classes/ejbClasses", "Sun RI");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(log().back(), "deploy: no enterprise bean is ticked; no ejb-jar.xml is written");
}

TEST_F(J2EEServiceWritingTest, AFolderThatCannotBeMadeIsLoggedAndNothingElseHappens) {
  // A regular file at the target path makes creating the folder fail.
  testsupport::writeFile(temp.path() / "blocked", "a file where the folder should go");
  service.SetElement(id("CartEJB"));
  // The failure must end as a log line and not reach the caller as an exception.
  EXPECT_NO_THROW(service.deploy(temp.str() + "/blocked", "Weblogic"));
  EXPECT_TRUE(std::any_of(log().begin(), log().end(), [](const std::string& line) {
    return line.rfind("!!!error: deploy cannot create the folder", 0) == 0;
  }));
  EXPECT_EQ(testsupport::readFile(temp.path() / "blocked"), "a file where the folder should go");
}

TEST_F(J2EEServiceWritingTest, TheRuntimeDescriptorGoesIntoTheGivenFolder) {
  // The list ends with a semicolon, and that must not count as one more, empty id.
  const std::string keys = id("CheckoutServlet") + ";" + id("CustomerEJB") + ";";
  service.setWarFileName("Shop.war");  // as an earlier Tomcat deployment may leave it
  // As the target passes it: the EAR folder, "\", then "/META-INF".
  service.generateSunDeploymentDescriptor(keys, temp.str() + "\\ear\\/META-INF", "jdbc/Shop", true, "shop");

  modeldoc::SunRiWriter writer(fx.document(), [](const std::string&) {});
  // The EJB module name was not set in this test, so it has to be the service's own default, while
  // the WAR name comes from the call above.
  writer.setModuleNames("EJBJar.jar", "Shop.war");
  const fs::path file = temp.path() / "ear/META-INF/sun-j2ee-ri.xml";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(testsupport::readFile(file),
            writer.getText({element("CheckoutServlet"), element("CustomerEJB")}, "jdbc/Shop", true, "shop"));
}

TEST_F(J2EEServiceWritingTest, TheWebSphereMappingCallIsCheckedAndLoggedAndChangesNoFile) {
  const fs::path folder = temp.path() / "ejbClasses/META-INF";
  testsupport::writeFile(folder / "Map.mapxmi", "mapping");
  service.modifyWebSphereMapforBean(id("CustomerEJB") + ";" + id("CartEJB") + ";",
                                    temp.str() + "/ejbClasses\\\\META-INF");
  EXPECT_EQ(testsupport::readFile(folder / "Map.mapxmi"), "mapping");
  // The session bean is reported, yet the summary line below still names it along with Customer,
  // using the names in the JAR.
  EXPECT_TRUE(logged("!!!error: modifyWebSphereMapforBean: \"CartEJB\" is no container-managed entity bean"));
  // Each backslash becomes a slash and the doubled separator is kept, so two backslashes show up
  // as "//".
  const std::string shown = temp.str() + "/ejbClasses//META-INF";
  EXPECT_TRUE(logged("modifyWebSphereMapforBean: the mapping of Customer, Cart in \"" + shown +
                     "\" is left as it is"));

  // An empty list and a missing folder together: the folder is reported as an error, and the
  // closing line still appears, speaking of "no bean".
  service.modifyWebSphereMapforBean("", temp.str() + "/missing");
  EXPECT_TRUE(logged("!!!error: modifyWebSphereMapforBean: the mapping folder \"" + temp.str() +
                     "/missing\" does not exist"));
  EXPECT_TRUE(logged("modifyWebSphereMapforBean: the mapping of no bean in \"" + temp.str() +
                     "/missing\" is left as it is"));
}

}  // namespace

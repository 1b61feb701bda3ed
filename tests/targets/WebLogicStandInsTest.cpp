// The stand-in WebLogic compiler refuses what the real one refuses, so that a deployment the
// tests see succeed would get past the real compiler's checks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/Spawn.h"
#include "support/TestJdk.h"
#include "support/TestSupport.h"
#include "targets/TargetHarness.h"
#include "targets/WebLogicStandIn.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, std::string>;

const char* const kEjbJar11 =
    "<!DOCTYPE ejb-jar PUBLIC \"-//Sun Microsystems, Inc.//DTD Enterprise JavaBeans 1.1//EN\" "
    "\"http://java.sun.com/j2ee/dtds/ejb-jar_1_1.dtd\">\n";
const char* const kWebLogic60 =
    "<!DOCTYPE weblogic-ejb-jar PUBLIC \"-//BEA Systems, Inc.//DTD WebLogic 6.0.0 EJB//EN\" "
    "\"http://www.bea.com/servers/wls600/dtd/weblogic-ejb-jar.dtd\">\n";
const char* const kRdbms11 =
    "<!DOCTYPE weblogic-rdbms-jar PUBLIC \"-//BEA Systems, Inc.//DTD WebLogic 6.0.0 EJB 1.1 RDBMS "
    "Persistence//EN\" \"http://www.bea.com/servers/wls600/dtd/weblogic-rdbms11-persistence-600.dtd\">\n";

// A stateless session bean A and a container-managed entity B with its RDBMS file.
std::string ejbJar(const std::string& sessionBody = "<ejb-name>A</ejb-name><home>a.AHome</home>") {
  return std::string(kEjbJar11) + "<ejb-jar><enterprise-beans><session>" + sessionBody +
         "<remote>a.A</remote><ejb-class>a.ABean</ejb-class><session-type>Stateless</session-type>"
         "<transaction-type>Container</transaction-type></session>"
         "<entity><ejb-name>B</ejb-name><home>a.BHome</home><remote>a.B</remote><ejb-class>a.BBean</"
         "ejb-class>"
         "<persistence-type>Container</persistence-type><prim-key-class>java.lang.String</prim-key-class>"
         "<reentrant>False</reentrant><cmp-field><field-name>id</field-name></cmp-field>"
         "<primkey-field>id</primkey-field></entity></enterprise-beans></ejb-jar>";
}

std::string weblogicEjbJar(
    const std::string& sessionBean = "<ejb-name>A</ejb-name><jndi-name>a/A</jndi-name>") {
  return std::string(kWebLogic60) + "<weblogic-ejb-jar><weblogic-enterprise-bean>" + sessionBean +
         "</weblogic-enterprise-bean><weblogic-enterprise-bean><ejb-name>B</ejb-name><entity-descriptor>"
         "<persistence><persistence-type><type-identifier>WebLogic_CMP_RDBMS</type-identifier>"
         "<type-version>5.1.0</type-version><type-storage>META-INF/weblogic-cmp-rdbms.xml</type-storage>"
         "</persistence-type><persistence-use><type-identifier>WebLogic_CMP_RDBMS</type-identifier>"
         "<type-version>5.1.0</type-version></persistence-use></persistence></entity-descriptor>"
         "<jndi-name>a/B</jndi-name></weblogic-enterprise-bean></weblogic-ejb-jar>";
}

std::string rdbms(const std::string& field = "<dbms-column>ID</dbms-column>") {
  return std::string(kRdbms11) +
         "<weblogic-rdbms-jar><weblogic-rdbms-bean><ejb-name>B</ejb-name><data-source-name>pool</"
         "data-source-name>"
         "<table-name>B</table-name><field-map><cmp-field>id</cmp-field>" +
         field + "</field-map></weblogic-rdbms-bean></weblogic-rdbms-jar>";
}

Entries archive(const std::string& ejb = ejbJar(), const std::string& weblogic = weblogicEjbJar(),
                const std::string& cmp = rdbms()) {
  Entries entries = {{"META-INF/ejb-jar.xml", ejb},
                     {"META-INF/weblogic-ejb-jar.xml", weblogic},
                     {"META-INF/weblogic-cmp-rdbms.xml", cmp}};
  for (const char* c : {"a/A", "a/AHome", "a/ABean", "a/B", "a/BHome", "a/BBean"})
    entries[std::string(c) + ".class"] = "x";
  return entries;
}

// weblogic.ejbc as the 6.x compile template runs it, on the archive; its exit code and output.
spawn::Outcome compile(const fs::path& jar, const fs::path& work) {
  return spawn::run({packagingtest::jdkHome() + "/bin/java", "-classpath",
                     weblogictest::standInHome() + "/lib/weblogic.jar", "weblogic.ejbc", jar.string(),
                     (work / "DEPLOYABLE.jar").string()},
                    work.string());
}

TEST(WebLogicStandIn, TheCompilerRefusesWhatTheRealOneRefusesInOneLine) {
  if (packagingtest::jdkHome().empty()) GTEST_SKIP() << "no JDK with a jar tool here";
  const bool catalog = std::getenv("XML_CATALOG_FILES") && *std::getenv("XML_CATALOG_FILES");
  testsupport::ScopedTempDir temp;
  const struct {
    const char* name;
    Entries entries;
    const char* says;
    bool needsDtd;  // only the DTD, through the catalog, tells
  } cases[] = {
      {"malformed ejb-jar.xml", archive("<ejb-jar><enterprise-beans>"),
       "META-INF/ejb-jar.xml is not well-formed", false},
      {"no weblogic-ejb-jar.xml",
       [] {
         Entries e = archive();
         e.erase("META-INF/weblogic-ejb-jar.xml");
         return e;
       }(),
       "no META-INF/weblogic-ejb-jar.xml", false},
      {"a form the version does not read", archive(ejbJar(), "<weblogic-ejb-jar/>"), "is of the form 'null'",
       false},
      {"a bean ejb-jar.xml does not declare",
       archive(ejbJar(), weblogicEjbJar("<ejb-name>C</ejb-name><jndi-name>a/C</jndi-name>")),
       "weblogic-ejb-jar.xml describes the bean C, which ejb-jar.xml does not declare", false},
      {"an RDBMS file the archive lacks",
       [] {
         Entries e = archive();
         e.erase("META-INF/weblogic-cmp-rdbms.xml");
         return e;
       }(),
       "names the RDBMS file META-INF/weblogic-cmp-rdbms.xml, which the archive does not hold", false},
      {"weblogic-ejb-jar.xml out of its DTD's order",
       archive(ejbJar(), weblogicEjbJar("<jndi-name>a/A</jndi-name><ejb-name>A</ejb-name>")),
       "META-INF/weblogic-ejb-jar.xml is not valid against its DTD: line", true},
      {"an RDBMS file out of its DTD", archive(ejbJar(), weblogicEjbJar(), rdbms("<column>ID</column>")),
       "META-INF/weblogic-cmp-rdbms.xml is not valid against its DTD: line", true},
      {"ejb-jar.xml out of its DTD", archive(ejbJar("<home>a.AHome</home><ejb-name>A</ejb-name>")),
       "META-INF/ejb-jar.xml is not valid against its DTD: line", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsDtd && !catalog) continue;  // well-formedness only without a catalog
    const fs::path jar = temp.path() / "EJBJar.jar";
    fs::remove(jar);
    targettest::packArchive(jar, c.entries);
    const spawn::Outcome outcome = compile(jar, temp.path());
    EXPECT_EQ(outcome.code, 1) << outcome.output;
    EXPECT_THAT(outcome.output, ::testing::HasSubstr(c.says));
    EXPECT_EQ(std::count(outcome.output.begin(), outcome.output.end(), '\n'), 1) << outcome.output;
    EXPECT_FALSE(fs::exists(temp.path() / "DEPLOYABLE.jar"));
  }
  const fs::path jar = temp.path() / "Good.jar";
  targettest::packArchive(jar, archive());
  const spawn::Outcome accepted = compile(jar, temp.path());
  EXPECT_TRUE(accepted.succeeded()) << accepted.output;
  EXPECT_THAT(accepted.output, ::testing::HasSubstr("written with 2 compiled beans"));
  if (!catalog) GTEST_SKIP() << "XML_CATALOG_FILES names no catalog: the DTD cases were not run";
}

}  // namespace

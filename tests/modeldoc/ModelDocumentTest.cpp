#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "modeldoc/ModelDocument.h"
#include "modeldoc/ModelElements.h"
#include "platform/DeployError.h"
#include "support/TestSupport.h"

namespace {

using modeldoc::ModelDocument;

const char* const kDocument = R"(<?xml version="1.0"?>
<models>
  <model name="Shop" kinds="Java" project="Shop Project" projectRoot="proj" outputLocation="proj\bin">
    <property set="Java" name="JavaModelType" value="Code"/>
    <package name="com">
      <package name="acme">
        <class name="OrderHome" stereotype="EJBEntityHomeInterface">
          <operation name="findByCustomer" stereotype="EJBFinderMethod">
            <property set="J2EE" name="EJBQueryLanguage">SELECT OBJECT(o) FROM Order o WHERE o.total &gt; ?1</property>
            <parameter name="total" type="double"/>
            <parameter type="java.util.Collection" return="true"/>
          </operation>
          <dependency stereotype="EJBPrimaryKey" supplier="OrderKey"/>
        </class>
        <class name="OrderKey" stereotype="EJBPrimaryKey">
          <attribute name="orderId" type="int"/>
        </class>
        <class name="Caf&#233; &amp; &lt;Bar&gt;" id="{00000000-0000-0000-0000-0000000000AA}"/>
        <component name="Order" stereotype="EJBEntityBean">
          <resides class="OrderHome"/>
          <resides class="Shop::com::acme::OrderKey" stereotype="EJBPrimaryKey"/>
          <resides class="{00000000-0000-0000-0000-0000000000AA}"/>
        </component>
        <association name="Refs" stereotype="EJBReference">
          <end name="client" supplier="Order" navigable="false"/>
          <end supplier="web::Page" class="Order" multiplicity="0..*"/>
        </association>
      </package>
    </package>
  </model>
  <model name="web" stereotype="VirtualDirectory" kinds="Web">
    <class name="Page" stereotype="ServerPage"/>
  </model>
</models>)";

TEST(ModelDocumentTest, BuildsTheModelsWithTheirElementsAndLinks) {
  testsupport::ScopedTempDir dir;
  auto doc = ModelDocument::parse(kDocument, "shop.xml", dir.str());
  ASSERT_EQ(doc->openModels().size(), 2u);
  auto* shop = static_cast<modeldoc::DocModel*>(doc->openModels()[0]);
  EXPECT_EQ(shop->getPath(), "shop.xml#Shop");
  EXPECT_EQ(shop->projectName, "Shop Project");
  EXPECT_EQ(shop->projectRoot, (dir.path() / "proj").string());
  EXPECT_EQ(shop->outputLocation, (dir.path() / "proj/bin").string() + "/");
  host::Package* root = shop->getRootPackage();
  EXPECT_EQ(root->getKind(), host::kModelPackage);
  EXPECT_EQ(root->getModelKinds(), "Java");
  EXPECT_EQ(root->getPropertyValue("Java", "JavaModelType"), "Code");
  EXPECT_EQ(root->getOwner(), nullptr);
  EXPECT_EQ(shop->getModelKey(), root->getId());

  auto* home = dynamic_cast<host::Classifier*>(doc->findByQualifiedName("Shop::com::acme::OrderHome"));
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->getOwner()->getQualifiedName(), "Shop::com::acme");
  EXPECT_EQ(home->getModel(), shop);
  host::Operation* finder = home->getOperations().at(0);
  EXPECT_EQ(finder->getPropertyValue("J2EE", "EJBQueryLanguage"),
            "SELECT OBJECT(o) FROM Order o WHERE o.total > ?1");
  ASSERT_EQ(finder->getParameters().size(), 2u);
  EXPECT_EQ(finder->getParameters()[0]->getTypeName(), "double");
  EXPECT_FALSE(finder->getParameters()[0]->isReturnParameter());
  EXPECT_TRUE(finder->getParameters()[1]->isReturnParameter());
  ASSERT_EQ(home->getRelationships().size(), 1u);
  EXPECT_EQ(home->getRelationships()[0]->getSupplier()->getName(), "OrderKey");

  host::Element* bean = doc->findByQualifiedName("Shop::com::acme::Order");
  auto residences = bean->getRelationshipsOfKind(host::kResidence, host::kBoth);
  ASSERT_EQ(residences.size(), 3u);
  EXPECT_EQ(residences[1]->getStereotype(), "EJBPrimaryKey");
  EXPECT_EQ(residences[2]->getRelatedElements().at(0)->getName(), "Caf\xC3\xA9 & <Bar>");
  EXPECT_TRUE(bean->getRelationships().empty());  // residences are not dependencies
  EXPECT_EQ(home->getRelationshipsOfKind(host::kResidence, host::kIncoming).size(), 1u);

  auto* refs = dynamic_cast<host::Association*>(doc->findByQualifiedName("Shop::com::acme::Refs"));
  ASSERT_NE(refs, nullptr);
  auto ends = refs->getEnds();
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_FALSE(ends[0]->isNavigable());
  EXPECT_TRUE(ends[1]->isNavigable());
  EXPECT_EQ(ends[1]->getSupplier()->getQualifiedName(), "web::Page");  // across models
  EXPECT_EQ(ends[1]->getEndClass(), bean);
  EXPECT_EQ(ends[0]->getEndClass(), bean);  // defaults to the supplier
  EXPECT_EQ(ends[1]->getMultiplicity(), "0..*");
  EXPECT_EQ(ends[1]->getReferenceElement(), refs);
  EXPECT_EQ(doc->associationsOf(bean->getId()).size(), 1u);

  // Each model finds only its own elements.
  EXPECT_EQ(shop->findElement(bean->getId()), bean);
  EXPECT_EQ(doc->openModels()[1]->findElement(bean->getId()), nullptr);
}

TEST(ModelDocumentTest, DerivedIdsAreStableHostIdsAndExplicitOnesAreKept) {
  auto a = ModelDocument::parse(kDocument, "a.xml", "");
  auto b = ModelDocument::parse(kDocument, "b.xml", "");
  host::Element* bean = a->findByQualifiedName("Shop::com::acme::Order");
  const std::string id = bean->getId();
  ASSERT_EQ(id.size(), 38u);
  EXPECT_EQ(id.front(), '{');
  EXPECT_EQ(id.back(), '}');
  EXPECT_EQ(b->findByQualifiedName("Shop::com::acme::Order")->getId(), id);
  // A class and a component of one name, and two unnamed ends, still get ids of their own.
  EXPECT_NE(a->findByQualifiedName("Shop::com::acme::OrderHome")->getId(), id);
  auto ends = dynamic_cast<host::Association*>(a->findByQualifiedName("Shop::com::acme::Refs"))->getEnds();
  EXPECT_NE(ends[0]->getId(), ends[1]->getId());
  EXPECT_EQ(a->findById("{00000000-0000-0000-0000-0000000000AA}")->getName(), "Caf\xC3\xA9 & <Bar>");
}

struct BadCase {
  const char* name;
  std::string xml;
  std::string message;  // expected description, after "bad.xml:"
};

std::string wrap(const std::string& body) {
  return "<models>\n<model name=\"M\">\n" + body + "\n</model>\n</models>";
}

TEST(ModelDocumentTest, RefusesBadDocumentsNamingFileLineAndFault) {
  const BadCase cases[] = {
      {"not well-formed", "<models>\n<model name='M'>\n<class name='A'>\n</model></models>",
       "4: not well-formed XML"},
      {"wrong root", "<model name='M'/>", "1: the document element must be <models>"},
      {"id used twice",
       wrap("<class name='A' id='{00000000-0000-0000-0000-000000000001}'/>\n"
            "<class name='B' id='{00000000-0000-0000-0000-000000000001}'/>"),
       "4: the id {00000000-0000-0000-0000-000000000001} is used twice (first by 'M::A' at line 3)"},
      {"unknown reference", wrap("<class name='A'>\n<dependency supplier='Nowhere'/>\n</class>"),
       "4: the supplier 'Nowhere' names no element"},
      {"unknown id",
       wrap("<component name='C'><resides class='{00000000-0000-0000-0000-000000000009}'/></component>"),
       "3: the class '{00000000-0000-0000-0000-000000000009}' names no element"},
      {"unknown element kind", wrap("<klass name='A'/>"), "3: unknown element <klass> in <model>"},
      {"residence not a class",
       wrap("<package name='P'/>\n<component name='C'><resides class='P'/></component>"),
       "4: the residence of 'M::C' names 'M::P', which is not a class"},
      {"bad id", wrap("<class name='A' id='{1234}'/>"), "3: the id '{1234}' is not 38 characters in braces"},
      {"unknown attribute", wrap("<class name='A' sterotype='X'/>"),
       "3: unknown attribute 'sterotype' on <class>"},
      {"missing name", wrap("<class stereotype='X'/>"), "3: <class> needs a non-empty 'name' attribute"},
      {"property twice",
       wrap("<class name='A'>\n<property set='J2EE' name='X' value='1'/>\n<property set='J2EE' name='X' "
            "value='2'/>\n"
            "</class>"),
       "5: the property J2EE/X of 'M::A' is set twice"},
      {"bad boolean",
       wrap("<class name='A'/>\n<association>\n<end supplier='A' navigable='yes'/>\n</association>"),
       "5: 'navigable' must be true or false, not 'yes'"},
      {"ambiguous",
       wrap("<class name='A'/><class name='A'/>\n<class name='B'><dependency supplier='A'/></class>"),
       "4: the supplier 'A' is ambiguous"},
      {"separator in a name", wrap("<class name='A::B'/>"), "3: the name 'A::B' must not contain '::'"},
      {"table bean not a component",
       "<models>\n<model name='M'><class name='A'/></model>\n<database>\n<table name='T' "
       "bean='M::A'/>\n</database>\n"
       "</models>",
       "4: the table's bean 'M::A' is not a component"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ModelDocument::parse(c.xml, "bad.xml", "");
      ADD_FAILURE() << "accepted";
    } catch (const platform::DeployError& e) {
      EXPECT_EQ(e.description().rfind("bad.xml:" + c.message, 0), 0u) << e.description();
    }
  }
}

TEST(ModelDocumentTest, OpeningReportsAMissingFileAndTakesPathsFromTheFilesFolder) {
  testsupport::ScopedTempDir dir;
  const std::string missing = (dir.path() / "none.xml").string();
  try {
    ModelDocument::open(missing);
    ADD_FAILURE() << "opened a missing file";
  } catch (const platform::DeployError& e) {
    EXPECT_EQ(e.description(), missing + ": cannot read the model document (No such file or directory)");
  }
  std::filesystem::create_directories(dir.path() / "sub");
  testsupport::writeFile(dir.path() / "sub/m.xml", "<models><model name='M'/></models>");
  auto doc = ModelDocument::open((dir.path() / "sub/m.xml").string());
  auto* m = static_cast<modeldoc::DocModel*>(doc->openModels().at(0));
  EXPECT_EQ(m->projectRoot, (dir.path() / "sub").string());
  EXPECT_EQ(m->outputLocation, (dir.path() / "sub/classes/").string());
}

}  // namespace

namespace {

TEST(ModelDocumentTest, TheFormatDocumentsCompleteExampleLoads) {
  const std::string doc = testsupport::readFile(testsupport::sourcePath("docs/model-format.md"));
  const auto start = doc.rfind("```xml\n");
  ASSERT_NE(start, std::string::npos);
  const auto end = doc.find("```", start + 7);
  auto model = ModelDocument::parse(doc.substr(start + 7, end - start - 7), "example.xml", "");
  EXPECT_EQ(model->openModels().size(), 3u);
  EXPECT_EQ(model->selection().size(), 1u);
}

}  // namespace

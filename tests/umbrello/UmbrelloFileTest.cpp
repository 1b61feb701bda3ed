#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "modeldoc/DocShellProvider.h"
#include "modeldoc/ModelDocument.h"
#include "platform/DeployError.h"
#include "platform/InputFile.h"
#include "support/DocumentListing.h"
#include "support/TestSupport.h"
#include "umbrello/UmbrelloFile.h"
#include "umbrello/UmbrelloHost.h"

namespace fs = std::filesystem;

namespace {

// Files the real Umbrello 2.37.3 saved: the team's lending library and the shop sample.
std::string fixture(const std::string& name) { return DEPLOY_SOURCE_DIR "/tests/umbrello/fixtures/" + name; }
const std::string kShop = DEPLOY_SOURCE_DIR "/examples/shop/shop.xmi";

std::string read(const std::string& path) {
  std::string text, why;
  EXPECT_TRUE(platform::readInputFile(path, 1u << 26, &text, &why)) << why;
  return text;
}

umbrello::Translation translated(const std::string& xmi, const std::optional<std::string>& side = {}) {
  return umbrello::translate(xmi, "t.xmi", side, "t.deploy.xml");
}

// The elements of the document in model order, each as "kind qualified-name stereotype".
void walk(host::Element* e, std::vector<std::string>& out) {
  out.push_back(std::to_string(e->getKind()) + " " + e->getQualifiedName() + " " + e->getStereotype());
  if (auto* p = dynamic_cast<host::Package*>(e))
    for (host::Element* child : p->getOwnedElements()) walk(child, out);
}

std::vector<std::string> beans(const modeldoc::ModelDocument& doc) {
  std::vector<std::string> all, found;
  for (host::Model* m : doc.openModels()) walk(m->getRootPackage(), all);
  for (const std::string& e : all)
    if (e.rfind("34 ", 0) == 0 && e.find(" EJB") != std::string::npos) found.push_back(e.substr(3));
  return found;
}

host::Element* byXmiId(const modeldoc::ModelDocument& doc, const std::string& xmiId) {
  return doc.findById(modeldoc::deriveId("umbrello:" + xmiId));
}

std::size_t countOf(const std::vector<modeldoc::ModelWarning>& warnings, const std::string& piece) {
  return static_cast<std::size_t>(std::count_if(warnings.begin(), warnings.end(), [&](const auto& w) {
    return w.text.find(piece) != std::string::npos;
  }));
}

// XMI 1.2 and XMI 2.1 of one drawing, as Umbrello saved them one after the other, are one
// model document: the same elements, ids, properties and relationships.
TEST(UmbrelloFileTest, BothDialectsMakeOneModelDocument) {
  const std::pair<std::string, std::string> pairs[] = {
      {fixture("library-xmi12.xmi"), fixture("library-uml21.xmi")},
      {kShop, fixture("shop-uml21.xmi")},
  };
  for (const auto& [xmi12, uml21] : pairs) {
    SCOPED_TRACE(uml21);
    const umbrello::Translation a = translated(read(xmi12)), b = translated(read(uml21));
    EXPECT_EQ(a.xml, b.xml);
    EXPECT_GT(a.xml.size(), 10000u);
  }
}

// Each file Umbrello saved loads, and its beans are the components with a bean stereotype
// (the library draws them at the top of the Component View).
TEST(UmbrelloFileTest, EveryFileUmbrelloSavedLoadsWithItsBeans) {
  const std::vector<std::string> library = {"UML Model::Book EJBEntityBean",
                                            "UML Model::Author EJBEntityBean",
                                            "UML Model::Member EJBEntityBean",
                                            "UML Model::LegacyCard EJBEntityBean",
                                            "UML Model::LoanDesk EJBSessionBean",
                                            "UML Model::Loan EJBEntityBean",
                                            "UML Model::OverdueNotifier EJBMessageDrivenBean"};
  for (const char* name : {"library-xmi12.xmi", "library-uml21.xmi", "library-uml21-resaved.xmi",
                           "library-gui-edit-xmi12.xmi", "library-gui-edit-xmi12-resaved.xmi"}) {
    SCOPED_TRACE(name);
    umbrello::OpenedModel opened = umbrello::openUmbrelloFile(fixture(name));
    std::vector<std::string> found = beans(*opened.document);
    std::vector<std::string> expected = library;
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
  }
}

// A re-saved XMI 2.1 file has lost its tagged values: each element that had some says so at
// its line, and --strict refuses the file; so does the XMI 1.2 file saved after the reload with
// "Enable UML2 support" turned off. Saved once more in XMI 2.1, the file no longer shows which
// elements had some: it says so once, at its model. The file saved once in XMI 2.1 lost nothing.
TEST(UmbrelloFileTest, AReloadedXmi21FileTellsOfItsLostTaggedValues) {
  const struct {
    const char* name;
    std::size_t lost;  // elements that tell of their tagged values
    std::size_t none;  // the file tells that no element has any
  } cases[] = {{"library-uml21-resaved.xmi", 19, 0},
               {"shop-uml21-resaved.xmi", 17, 0},
               {"shop-uml21-resaved-xmi12.xmi", 17, 0},
               {"shop-uml21-resaved-twice.xmi", 0, 1},
               {"library-uml21.xmi", 0, 0},
               {"shop-uml21.xmi", 0, 0}};
  for (const auto& [name, lost, none] : cases) {
    SCOPED_TRACE(name);
    const umbrello::OpenedModel opened = umbrello::openUmbrelloFile(fixture(name));
    EXPECT_EQ(countOf(opened.warnings, "are lost"), lost);
    EXPECT_EQ(countOf(opened.warnings, "no element of this XMI 2.1 file has tagged values"), none);
    for (const auto& w : opened.warnings) {
      if (w.text.find(" lost") == std::string::npos) continue;
      EXPECT_EQ(w.place.rfind(fixture(name) + ":", 0), 0u) << w.place;
      EXPECT_NE(w.text.find("\"Enable UML2 support\" off"), std::string::npos);
    }
    if (lost + none == 0) continue;
    EXPECT_THROW(modeldoc::reportWarnings(opened.warnings, {true, false, {}}), platform::DeployError);
  }
}

// Umbrello writes a dependency drawn to a package once more on every save, under one id: the
// copies are one dependency, not a fault.
TEST(UmbrelloFileTest, ARepeatedDependencyIdIsOneDependency) {
  for (const char* name : {"library-gui-edit-xmi12.xmi", "library-gui-edit-xmi12-resaved.xmi"}) {
    SCOPED_TRACE(name);
    const umbrello::OpenedModel opened = umbrello::openUmbrelloFile(fixture(name));
    auto* dependency = dynamic_cast<host::Relationship*>(byXmiId(*opened.document, "u4NP6MxM1YJ4W"));
    ASSERT_NE(dependency, nullptr);
    EXPECT_EQ(dependency->getClient()->getName(), "OverdueNotifier");
    EXPECT_EQ(dependency->getSupplier()->getName(), "libweb");
    EXPECT_EQ(dependency->getClient()->getRelationships().size(), 1u);
  }
}

// The shop as drawn: beans in the Java packages of their classes, residences through a
// package, references and relations between classes read at their beans, the side file's
// selection, a key field that is a CMP field too listed as both.
TEST(UmbrelloFileTest, TheShopAnswersAsItsModelDocumentDoes) {
  const umbrello::OpenedModel opened = umbrello::openUmbrelloFile(kShop);
  const modeldoc::ModelDocument& doc = *opened.document;
  EXPECT_TRUE(opened.warnings.empty());
  std::vector<std::string> names;
  for (host::Model* m : doc.openModels()) names.push_back(m->getRootPackage()->getName());
  EXPECT_EQ(names, (std::vector<std::string>{"ShopModel", "ShopWeb", "ShopTags", "FormatTags", "jdk_java",
                                             "jdk_javax"}));
  host::Element* bean = doc.findByQualifiedName("ShopModel::com::acme::shop::catalog::CatalogEJB");
  ASSERT_NE(bean, nullptr);
  EXPECT_EQ(bean->getOwner(),
            doc.findByQualifiedName("ShopModel::com::acme::shop::catalog::CatalogBean")->getOwner());
  EXPECT_EQ(bean->getPropertyValue("J2EE", "EJBJNDIName"), "shop/Catalog");
  EXPECT_EQ(bean->getPropertyValue("J2EE", "EJBNameInJar"), "Catalog");
  std::vector<std::string> resident;
  for (host::Relationship* r : bean->getRelationshipsOfKind(host::kResidence, host::kOutgoing))
    resident.push_back(r->getSupplier()->getName());
  EXPECT_EQ(resident, (std::vector<std::string>{"Catalog", "CatalogHome", "CatalogBean", "PriceFormatter"}));
  EXPECT_EQ(doc.selection(),
            (std::vector<std::string>{
                bean->getId(),
                doc.findByQualifiedName("ShopModel::com::acme::shop::legacy::LegacyAccountEJB")->getId(),
                doc.findByQualifiedName("ShopWeb::index.jsp")->getId(),
                doc.findByQualifiedName("ShopModel::com::acme::shop::tags::CartSizeTag")->getId()}));

  auto* relation = dynamic_cast<host::Association*>(
      doc.findByQualifiedName("ShopModel::com::acme::shop::order::CustomerOrders"));
  ASSERT_NE(relation, nullptr);
  const std::vector<host::AssociationEnd*> ends = relation->getEnds();
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0]->getSupplier()->getName(), "CustomerEJB");
  EXPECT_EQ(ends[0]->getMultiplicity(), "1");
  EXPECT_EQ(ends[1]->getSupplier()->getName(), "PurchaseOrderEJB");
  auto* reference = dynamic_cast<host::Association*>(
      doc.findByQualifiedName("ShopModel::com::acme::shop::web::CatalogServletToCatalog"));
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->getPropertyValue("Web", "EJBRefName"), "ejb/Catalog");
  EXPECT_FALSE(reference->getEnds()[0]->isNavigable());
  EXPECT_EQ(reference->getEnds()[0]->getSupplier()->getName(), "CatalogServlet");
  EXPECT_EQ(reference->getEnds()[1]->getSupplier()->getName(), "CatalogEJB");
  EXPECT_TRUE(reference->getEnds()[1]->hasPropertySet("Web"));

  auto* orderBean = dynamic_cast<host::Classifier*>(
      doc.findByQualifiedName("ShopModel::com::acme::shop::order::PurchaseOrderBean"));
  std::vector<std::string> fields;
  for (host::Operation* o : orderBean->getOperations())
    fields.push_back(o->getName() + " " + o->getStereotype());
  EXPECT_EQ(fields,
            (std::vector<std::string>{"getOrderId EJBPrimaryKeyField", "getOrderId EJBCmpField",
                                      "getStatus EJBCmpField", "getTotal EJBCmpField", "getCustomer "}));
  std::vector<std::string> parameters;
  for (host::Parameter* p : orderBean->getOperations()[4]->getParameters())
    parameters.push_back(p->getTypeName() + (p->isReturnParameter() ? " return" : ""));
  EXPECT_EQ(parameters, (std::vector<std::string>{"com.acme.shop.customer.CustomerLocal return"}));

  host::Element* page = doc.findByQualifiedName("ShopWeb::catalog::list.jsp");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getPropertyValue("Web", "File Name"), "list.jsp");
  std::vector<std::string> uses;
  for (host::Relationship* r : page->getRelationships())
    uses.push_back(r->getSupplier()->getName() + " " + r->getPropertyValue("Web", "uri"));
  EXPECT_EQ(uses, (std::vector<std::string>{"ShopTags /WEB-INF/tlds/shop.tld",
                                            "FormatTags http://acme.com/shop/format"}));
  EXPECT_EQ(doc.openModels()[1]->getPath(), kShop + "#ShopWeb");
  EXPECT_EQ(doc.openModels()[1]->getRootPackage()->getPropertyValue("Web", "Context"), "shop");
}

// A small file in Umbrello's XMI 1.2: its stereotypes, then the Logical View's content.
std::string smallFile(const std::string& stereotypes, const std::string& logical) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<XMI xmi.version=\"1.2\" xmlns:UML=\"org.omg.xmi.namespace.UML\">\n"
         "<XMI.content>\n<UML:Model xmi.id=\"m1\" name=\"M\">\n<UML:Namespace.ownedElement>\n" +
         stereotypes +
         "<UML:Model xmi.id=\"Logical_View\" name=\"Logical View\">\n<UML:Namespace.ownedElement>\n" +
         logical +
         "</UML:Namespace.ownedElement>\n</UML:Model>\n</UML:Namespace.ownedElement>\n</UML:Model>\n"
         "</XMI.content>\n</XMI>\n";
}

const std::string kServlet =
    "<UML:Stereotype xmi.id=\"s1\" name=\"HttpServlet\">\n<UML:Stereotype.feature>\n"
    "<UML:Attribute name=\"J2EE:ServletURLPattern\" type=\"String\"/>\n</UML:Stereotype.feature>\n"
    "</UML:Stereotype>\n";

// What loses content warns at the line of the Umbrello file that shows it: the model
// document's own warnings too, though they are found in the document made.
TEST(UmbrelloFileTest, SlipsWarnAtTheirLineOfTheUmbrelloFile) {
  const struct {
    const char* name;
    std::string xmi;
    std::string warning;  // "LINE: piece of the text"
  } cases[] = {
      {"a tag read by its position",
       smallFile(kServlet,
                 "<UML:Class xmi.id=\"c1\" name=\"S\" stereotype=\"s1\">\n"
                 "<UML:ModelElement.taggedValues>\n<UML:TaggedValue tag=\"J2EE:ServletName\" value=\"/s\"/>\n"
                 "</UML:ModelElement.taggedValues>\n</UML:Class>\n"),
       "t.xmi:15: the tagged value 'J2EE:ServletName' of 'S' is read as 'J2EE:ServletURLPattern'"},
      {"a value beyond the definitions",
       smallFile(kServlet,
                 "<UML:Class xmi.id=\"c1\" name=\"S\" stereotype=\"s1\">\n"
                 "<UML:ModelElement.taggedValues>\n<UML:TaggedValue value=\"/s\"/>\n"
                 "<UML:TaggedValue tag=\"J2EE:More\" value=\"x\"/>\n"
                 "</UML:ModelElement.taggedValues>\n</UML:Class>\n"),
       "t.xmi:16: the tagged value 'J2EE:More' = 'x' of 'S' has no definition in its stereotype"},
      {"a stereotype of the vocabulary written wrong",
       smallFile("<UML:Stereotype xmi.id=\"s1\" name=\"EJBImplementaton\"/>\n",
                 "\n\n<UML:Class xmi.id=\"c1\" name=\"C\" stereotype=\"s1\"/>\n"),
       "t.xmi:11: unknown stereotype 'EJBImplementaton' on a <class>"},
      {"an unknown property in a documentation line",
       smallFile("",
                 "<UML:Class xmi.id=\"c1\" name=\"C\" comment=\"Lends books.&#10;J2EE:EJBJNDIname = x\"/>\n"),
       "t.xmi:8: unknown J2EE property 'EJBJNDIname'"},
      {"a web module put in a folder",
       smallFile("<UML:Stereotype xmi.id=\"s1\" name=\"VirtualDirectory\"/>\n",
                 "<UML:Package xmi.id=\"f1\" name=\"modules\">\n<UML:Namespace.ownedElement>\n"
                 "<UML:Package xmi.id=\"w1\" name=\"ShopWeb\" stereotype=\"s1\"/>\n"
                 "</UML:Namespace.ownedElement>\n</UML:Package>\n"),
       "t.xmi:11: the «VirtualDirectory» package 'modules::ShopWeb' is not at the top of the Component View, "
       "so it is no web module"},
      {"a project line of the document written wrong",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XMI xmi.version=\"1.2\">\n<XMI.content>\n"
       "<UML:Model xmi.id=\"m1\" name=\"M\"/>\n</XMI.content>\n<XMI.extensions xmi.extender=\"umbrello\">\n"
       "<docsettings documentation=\"The shop.&#10;Java:project = Shop&#10;Java:projectroot = ../src\"/>\n"
       "</XMI.extensions>\n</XMI>\n",
       "t.xmi:7: the documentation line 'Java:projectroot' of the document is not read: the document's own "
       "lines are Java:project, Java:projectRoot and Java:outputLocation"},
      // Umbrello keeps the id of a class deleted in its tree in every type that named it, and
      // on the next load makes it a datatype "undef".
      {"an attribute's type deleted in Umbrello",
       smallFile("",
                 "<UML:Class xmi.id=\"c1\" name=\"C\">\n<UML:Classifier.feature>\n"
                 "<UML:Attribute xmi.id=\"a1\" name=\"total\" type=\"c_Gone\"/>\n"
                 "</UML:Classifier.feature>\n</UML:Class>\n"),
       "t.xmi:10: the type of the attribute 'C::total' is the id 'c_Gone', which the file does not hold"},
      {"a return type Umbrello shows as undef",
       smallFile("",
                 "<UML:DataType xmi.id=\"u1\" name=\"undef\"/>\n"
                 "<UML:Class xmi.id=\"c1\" name=\"C\">\n<UML:Classifier.feature>\n"
                 "<UML:Operation xmi.id=\"o1\" name=\"create\">\n<UML:BehavioralFeature.parameter>\n"
                 "<UML:Parameter xmi.id=\"p1\" type=\"u1\" kind=\"return\"/>\n"
                 "</UML:BehavioralFeature.parameter>\n</UML:Operation>\n"
                 "</UML:Classifier.feature>\n</UML:Class>\n"),
       "t.xmi:13: the return type of 'C::create' is 'undef'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<modeldoc::ModelWarning> warnings;
    const umbrello::Translation t = translated(c.xmi);
    warnings = t.warnings;
    std::string xml = t.xml;
    auto doc = modeldoc::ModelDocument::parse(xml, "t.xmi", "");
    std::string all;
    for (const auto& w : warnings) all += w.place + ": " + w.text + "\n";
    for (const auto& w : doc->warnings()) {
      const int line = std::stoi(w.place.substr(w.place.find(':') + 1));
      all += "t.xmi:" + std::to_string(t.lines[static_cast<std::size_t>(line)].line) + ": " + w.text + "\n";
    }
    EXPECT_NE(all.find(c.warning), std::string::npos) << all;
  }
}

// What Umbrello would not have written, or a side file that holds more than it may, is refused
// with the file and the line.
TEST(UmbrelloFileTest, RefusesWhatIsNoUmbrelloModelNamingFileAndLine) {
  const struct {
    const char* name;
    std::string xmi;
    std::optional<std::string> side;
    std::string message;
  } cases[] = {
      {"another id used twice",
       smallFile("", "<UML:Class xmi.id=\"c1\" name=\"A\"/>\n<UML:Class xmi.id=\"c1\" name=\"B\"/>\n"),
       {},
       "t.xmi:9: the id 'c1' is used twice (first by 'A' at line 8)"},
      {"no Umbrello file",
       "<?xml version=\"1.0\"?>\n<models/>\n",
       {},
       "t.xmi:2: this is no file of Umbrello's: its root is <models>"},
      {"not well-formed", "<XMI>\n<UML:Model>\n</XMI>\n", {}, "t.xmi:3: not well-formed XML"},
      {"a model in the side file", smallFile("", ""),
       std::string("<models>\n  <model name=\"X\"/>\n</models>\n"),
       "t.deploy.xml:2: the side file holds <selection>, <securityRoles> and <database> only, not <model>"},
      {"an unknown encoding in the side file", smallFile("", ""),
       std::string("<?xml version=\"1.0\"?>\n<models encoding=\"Latin-9x\">\n</models>\n"),
       "t.deploy.xml:2: the encoding 'Latin-9x' of the descriptors is unknown"},
      {"an empty encoding in the side file, as a model document has it", smallFile("", ""),
       std::string("<?xml version=\"1.0\"?>\n<models encoding=\"\">\n</models>\n"),
       "t.deploy.xml:2: the encoding must not be empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      translated(c.xmi, c.side);
      ADD_FAILURE() << "not refused";
    } catch (const platform::DeployError& e) {
      EXPECT_NE(e.description().find(c.message), std::string::npos) << e.description();
    }
  }
}

// A fault the model document's reader finds in the side file names the side file's line.
TEST(UmbrelloFileTest, AFaultInTheSideFileNamesItsLine) {
  testsupport::ScopedTempDir dir;
  const fs::path xmi = dir.path() / "app.xmi";
  testsupport::writeFile(xmi, smallFile("", "<UML:Class xmi.id=\"c1\" name=\"A\"/>\n"));
  testsupport::writeFile(dir.path() / "app.deploy.xml",
                         "<models>\n<selection>\n  <element ref=\"M::B\"/>\n</selection>\n</models>\n");
  try {
    umbrello::openUmbrelloFile(xmi.string());
    ADD_FAILURE() << "not refused";
  } catch (const platform::DeployError& e) {
    EXPECT_EQ(e.description(),
              (dir.path() / "app.deploy.xml").string() + ":3: the ref 'M::B' names no element");
  }
}

// Umbrello's editor offers folders where a user makes Java packages (only folders in the
// Component View): a folder is a package segment in a type's Java name as in the class's own.
TEST(UmbrelloFileTest, AFolderIsAPackageOfTheTypesItHolds) {
  const std::string folder = "<UML:Stereotype xmi.id=\"folder\" name=\"folder\"/>\n";
  const umbrello::OpenedModel opened = umbrello::load(
      smallFile(
          folder,
          "<UML:Package xmi.id=\"p1\" name=\"shop\">\n<UML:Namespace.ownedElement>\n"
          "<UML:Package xmi.id=\"f1\" name=\"keys\" stereotype=\"folder\">\n<UML:Namespace.ownedElement>\n"
          "<UML:Class xmi.id=\"k1\" name=\"OrderKey\"/>\n"
          "</UML:Namespace.ownedElement>\n</UML:Package>\n"
          "<UML:Class xmi.id=\"c1\" name=\"Order\">\n<UML:Classifier.feature>\n"
          "<UML:Attribute xmi.id=\"a1\" name=\"key\" type=\"k1\"/>\n"
          "</UML:Classifier.feature>\n</UML:Class>\n"
          "</UML:Namespace.ownedElement>\n</UML:Package>\n"),
      "t.xmi", std::nullopt, "t.deploy.xml", "", false);
  auto* order = dynamic_cast<host::Classifier*>(opened.document->findByQualifiedName("M::shop::Order"));
  ASSERT_NE(order, nullptr);
  ASSERT_EQ(order->getAttributes().size(), 1u);
  EXPECT_NE(opened.document->findByQualifiedName("M::shop::keys::OrderKey"), nullptr);
  EXPECT_EQ(order->getAttributes()[0]->getTypeName(), "shop.keys.OrderKey");
}

// Saved under another name (Save As), the drawing has no side file beside it: the selection,
// the security roles and the database mapping are gone, which the wizard tells.
TEST(UmbrelloFileTest, AMissingSideFileIsTold) {
  testsupport::ScopedTempDir dir;
  const fs::path xmi = dir.path() / "copy of app.xmi";
  testsupport::writeFile(xmi, smallFile("", "<UML:Class xmi.id=\"c1\" name=\"A\"/>\n"));
  const umbrello::OpenedModel opened = umbrello::openUmbrelloFile(xmi.string());
  ASSERT_EQ(opened.warnings.size(), 1u);
  EXPECT_EQ(opened.warnings[0].place, (dir.path() / "copy of app.deploy.xml").string());
  EXPECT_NE(opened.warnings[0].text.find("no side file beside 'copy of app.xmi'"), std::string::npos)
      << opened.warnings[0].text;
  EXPECT_NE(opened.warnings[0].text.find("no security roles"), std::string::npos);
}

// Umbrello saves under any name it is given: a file whose root is Umbrello's is an Umbrello
// file whatever its name ends in, with its side file beside it; a model document is not.
TEST(UmbrelloFileTest, AFileIsUmbrellosByItsRootWhateverItsName) {
  testsupport::ScopedTempDir dir;
  const struct {
    const char* name;
    std::string text;
    bool umbrello;
  } cases[] = {
      {"app.xml", smallFile("", ""), true},
      {"app.xmi~", "<?xml version=\"1.0\"?>\n<!-- <models> -->\n<xmi:XMI xmi:version=\"2.1\">\n</xmi:XMI>\n",
       true},
      {"model.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE models>\n<models>\n</models>\n", false},
      {"XMIfied.xml", "<XMIfied/>\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::writeFile(dir.path() / c.name, c.text);
    EXPECT_EQ(umbrello::isUmbrelloFile((dir.path() / c.name).string()), c.umbrello);
  }
  EXPECT_FALSE(umbrello::isUmbrelloFile((dir.path() / "missing.xml").string()));
  EXPECT_FALSE(umbrello::isUmbrelloFile(dir.path().string()));
  testsupport::writeFile(dir.path() / "app.deploy.xml",
                         "<models>\n<securityRoles><role name=\"r\"/></securityRoles>\n</models>\n");
  const umbrello::OpenedModel opened = umbrello::openUmbrelloFile((dir.path() / "app.xml").string());
  EXPECT_TRUE(opened.warnings.empty());
}

// Umbrello's Save As also offers its file gzipped or bzip2ed in a tar archive: the wizard takes
// it for an Umbrello file and says what to do, not that the XML is broken.
TEST(UmbrelloFileTest, ACompressedFileIsToldAsSuch) {
  testsupport::ScopedTempDir dir;
  const std::string gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xed\x5d", 12);
  for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"app.xmi.tgz", gzip},
                                    {"app.XMI.TAR.BZ2", "BZh91AY&SY\x12\x34"},
                                    {"renamed.xmi", gzip}}) {
    SCOPED_TRACE(name);
    const fs::path path = dir.path() / name;
    testsupport::writeFile(path, bytes);
    EXPECT_TRUE(umbrello::isUmbrelloFile(path.string()));
    try {
      umbrello::openUmbrelloFile(path.string());
      ADD_FAILURE() << "not refused";
    } catch (const platform::DeployError& e) {
      EXPECT_EQ(e.description().rfind(path.string() + ": Umbrello saved this file compressed", 0), 0u)
          << e.description();
      EXPECT_NE(e.description().find("XMI File (*.xmi)"), std::string::npos) << e.description();
    }
  }
}

// The place in the Umbrello or the side file of a message about the text made: "t.xmi:40"
// as the line map of the translation says.
std::string placeOf(const std::string& place, const umbrello::Translation& t, const std::string& path) {
  const std::string prefix = path + ":";
  if (place.rfind(prefix, 0) != 0) return place;
  const umbrello::Place& p = t.lines.at(std::stoul(place.substr(prefix.size())));
  return (p.file ? umbrello::sideFileOf(path) : path) + (p.line > 0 ? ":" + std::to_string(p.line) : "");
}

// A file with references to tabs and line ends in its values, and its side file.
fs::path oddFile(const fs::path& dir) {
  const fs::path xmi = dir / "odd.xmi";
  testsupport::writeFile(
      xmi,
      smallFile(kServlet,
                "<UML:Class xmi.id=\"c1\" name=\"Tab&#9;bed &amp; &quot;quoted&quot;\" stereotype=\"s1\"\n"
                "    comment=\"J2EE:EJBJNDIName = a&#13;&#10;Web:uri = b&#9;c\">\n"
                "<UML:ModelElement.taggedValues>\n<UML:TaggedValue tag=\"J2EE:ServletURLPattern\" "
                "value=\"/s&#10;/t\"/>\n</UML:ModelElement.taggedValues>\n"
                "<UML:Classifier.feature>\n<UML:Attribute xmi.id=\"a1\" name=\"n\" type=\"long&#9;\"/>\n"
                "</UML:Classifier.feature>\n</UML:Class>\n"));
  testsupport::writeFile(
      dir / "odd.deploy.xml",
      "<models encoding=\"ISO-8859-1\">\n  <selection>\n    <element ref=\"M::Tab bed &amp; "
      "&quot;quoted&quot;\"/>\n  </selection>\n  <securityRoles><role name=\"r\"/></securityRoles>\n"
      "</models>\n");
  return xmi;
}

// The document the reader builds as it reads is the one that its text, parsed, makes: every
// element, id, property, type, relationship, end and section; the warnings at the same places
// of the Umbrello or the side file. --print-model writes that text.
TEST(UmbrelloFileTest, TheDocumentBuiltIsTheOneItsTextMakes) {
  testsupport::ScopedTempDir dir;
  std::vector<std::string> files = {kShop, oddFile(dir.path()).string()};
  for (const char* name :
       {"library-xmi12.xmi", "library-uml21.xmi", "library-uml21-resaved.xmi", "library-gui-edit-xmi12.xmi",
        "library-gui-edit-xmi12-resaved.xmi", "shop-uml21.xmi", "shop-uml21-resaved.xmi"})
    files.push_back(fixture(name));
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    const umbrello::OpenedModel built = umbrello::openUmbrelloFile(path, true);
    std::optional<std::string> side;
    if (fs::exists(umbrello::sideFileOf(path))) side = read(umbrello::sideFileOf(path));
    const umbrello::Translation t = umbrello::translate(read(path), path, side, umbrello::sideFileOf(path));
    EXPECT_EQ(built.modelText, t.xml);
    const auto parsed =
        modeldoc::ModelDocument::parse(t.xml, path, fs::absolute(path).parent_path().string());
    EXPECT_EQ(testsupport::documentListing(*built.document), testsupport::documentListing(*parsed));
    std::vector<std::string> expected, warned;
    for (const auto& w : t.warnings) expected.push_back(w.place + ": " + w.text);
    for (const auto& w : parsed->warnings()) expected.push_back(placeOf(w.place, t, path) + ": " + w.text);
    for (const auto& w : built.warnings) warned.push_back(w.place + ": " + w.text);
    EXPECT_EQ(warned, expected);
  }
  const umbrello::OpenedModel odd = umbrello::openUmbrelloFile((dir.path() / "odd.xmi").string());
  host::Element* tabbed = odd.document->findByQualifiedName("M::Tab bed & \"quoted\"");
  ASSERT_NE(tabbed, nullptr);
  EXPECT_EQ(tabbed->getPropertyValue("J2EE", "EJBJNDIName"), "a ");
  EXPECT_EQ(tabbed->getPropertyValue("J2EE", "ServletURLPattern"), "/s /t");
  EXPECT_EQ(odd.document->selection(), std::vector<std::string>{tabbed->getId()});
  EXPECT_EQ(odd.document->encoding(), "ISO-8859-1");
}

// A fault that the model document's own reading finds names the Umbrello file's line.
TEST(UmbrelloFileTest, AFaultOfTheModelDocumentNamesTheUmbrelloFilesLine) {
  const struct {
    const char* name;
    std::string logical;
    std::string message;
  } cases[] = {
      {"a name with ::", "\n<UML:Class xmi.id=\"c1\" name=\"A::B\"/>\n",
       "t.xmi:9: the name 'A::B' must not contain '::' nor begin or end with ':'"},
      {"a class without a name", "<UML:Class xmi.id=\"c1\" name=\"\"/>\n",
       "t.xmi:8: <class> needs a non-empty 'name' attribute"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      umbrello::load(smallFile("", c.logical), "t.xmi", std::nullopt, "t.deploy.xml", "", false);
      ADD_FAILURE() << "not refused";
    } catch (const platform::DeployError& e) {
      EXPECT_EQ(e.description(), c.message);
    }
  }
}

}  // namespace

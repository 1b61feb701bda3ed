/*
 * Feeds XML text to ModelDocument::parse, and files on disk to ModelDocument::open, and checks
 * what comes back: a graph of linked elements, a DeployError that names place and fault, or a
 * loaded document with warnings. The loading tests find elements by qualified name or id and
 * follow their links from there. The refusal and warning tests mostly run tables of small bodies
 * set inside one model M, so an expected line follows from the line breaks in the test's text.
 * Adding or removing a break there changes the message to expect. Tests that need files of their
 * own make them in a temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "modeldoc/ModelDocument.h"
#include "modeldoc/ModelElements.h"
#include "platform/DeployError.h"
#include "support/TestSupport.h"

namespace {

using modeldoc::ModelDocument;

// A raw string, so the backslash in outputLocation reaches the parser as it stands. Some
// references point forwards: OrderHome names OrderKey before that class appears, and the
// association names web::Page from the next model, so a link can be resolved only after the
// element it names has been read. The three resides entries name their class in three ways: by
// simple name, by full qualified name and by id.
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
  // No shop.xml is written: parse takes the text itself. The second argument is only the name the
  // document goes by in model paths, and the third is the folder its relative paths start from.
  auto doc = ModelDocument::parse(kDocument, "shop.xml", dir.str());
  // An ASSERT, since a wrong size must end the test before the indexing below runs out of range.
  ASSERT_EQ(doc->openModels().size(), 2u);
  auto* shop = static_cast<modeldoc::DocModel*>(doc->openModels()[0]);
  EXPECT_EQ(shop->getPath(), "shop.xml#Shop");
  EXPECT_EQ(shop->projectName, "Shop Project");
  EXPECT_EQ(shop->projectRoot, (dir.path() / "proj").string());
  // Both paths start from the document's folder, so the output location is not taken relative to
  // projectRoot: that would give proj/proj/bin. The backslash has become a slash, and a closing
  // slash has been added.
  EXPECT_EQ(shop->outputLocation, (dir.path() / "proj/bin").string() + "/");
  // The root package stands for the model in the element tree. It carries the kinds and the
  // properties written on <model>, has no owner, and lends its id to the model as key.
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
  // This value is written as the text of <property>, not in a value attribute as JavaModelType is.
  // Both forms must work, and &gt; must arrive decoded.
  EXPECT_EQ(finder->getPropertyValue("J2EE", "EJBQueryLanguage"),
            "SELECT OBJECT(o) FROM Order o WHERE o.total > ?1");
  ASSERT_EQ(finder->getParameters().size(), 2u);
  EXPECT_EQ(finder->getParameters()[0]->getTypeName(), "double");
  EXPECT_FALSE(finder->getParameters()[0]->isReturnParameter());
  EXPECT_TRUE(finder->getParameters()[1]->isReturnParameter());
  ASSERT_EQ(home->getRelationships().size(), 1u);
  EXPECT_EQ(home->getRelationships()[0]->getSupplier()->getName(), "OrderKey");

  host::Element* bean = doc->findByQualifiedName("Shop::com::acme::Order");
  // Residences come back in document order: index 1 is the OrderKey entry, the only one with a
  // stereotype on its <resides>, and index 2 is the class named by its id.
  auto residences = bean->getRelationshipsOfKind(host::kResidence, host::kBoth);
  ASSERT_EQ(residences.size(), 3u);
  EXPECT_EQ(residences[1]->getStereotype(), "EJBPrimaryKey");
  // The character reference &#233; is U+00E9, which UTF-8 writes as the two bytes C3 A9. The
  // escaped ampersand and angle brackets are decoded to plain characters.
  EXPECT_EQ(residences[2]->getRelatedElements().at(0)->getName(), "Caf\xC3\xA9 & <Bar>");
  EXPECT_TRUE(bean->getRelationships().empty());  // residences are not dependencies
  // The same link seen from its other end: the component's <resides> makes an incoming residence
  // on the class, though nothing is written on the class itself.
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
  // The bean takes part in both ends, as supplier of the first and as class of the second, yet the
  // association is listed once.
  EXPECT_EQ(doc->associationsOf(bean->getId()).size(), 1u);

  // Each model finds only its own elements.
  EXPECT_EQ(shop->findElement(bean->getId()), bean);
  EXPECT_EQ(doc->openModels()[1]->findElement(bean->getId()), nullptr);
}

TEST(ModelDocumentTest, DerivedIdsAreStableHostIdsAndExplicitOnesAreKept) {
  // The two parses differ only in the document's name, and the ids compared below must still be
  // equal, so the name must not enter into a derived id. The empty folder does not matter here, as
  // no path is checked.
  auto a = ModelDocument::parse(kDocument, "a.xml", "");
  auto b = ModelDocument::parse(kDocument, "b.xml", "");
  host::Element* bean = a->findByQualifiedName("Shop::com::acme::Order");
  const std::string id = bean->getId();
  // A host id has 32 hexadecimal digits in groups of 8, 4, 4, 4 and 12, with 4 hyphens between
  // them and 2 braces around them: 38 characters.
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

// One refused document. The message is only the start of the expected description, so detail that
// follows it, such as the parser's own account of a syntax error, is not compared.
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
      {"id used twice before another fault",
       wrap("<class name='A' id='{00000000-0000-0000-0000-000000000001}'/>\n"
            "<class name='B' id='{00000000-0000-0000-0000-000000000001}'/>\n<class name='C' id='{1}'/>"),
       "4: the id {00000000-0000-0000-0000-000000000001} is used twice"},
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
      {"unknown encoding", "<models encoding='Latin-9x'>\n<model name='M'/>\n</models>",
       "1: the encoding 'Latin-9x' of the descriptors is unknown"},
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
      // Reached only when parse did not throw. ADD_FAILURE records the failure without leaving the
      // test, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const platform::DeployError& e) {
      // With a start position of 0, rfind can match only at the very beginning, so a result of 0
      // means that the description starts with the expected text.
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
    // The words in brackets are the system's own message for a file that does not exist, so they
    // depend on the platform's wording and locale.
    EXPECT_EQ(e.description(), missing + ": cannot read the model document (No such file or directory)");
  }
  // The file goes one folder below the temporary one, so that its own folder can be told apart
  // from the parent and from the working directory.
  std::filesystem::create_directories(dir.path() / "sub");
  // The model gives neither projectRoot nor outputLocation, so the checks below show the defaults:
  // the file's folder, and classes/ inside it.
  testsupport::writeFile(dir.path() / "sub/m.xml", "<models><model name='M'/></models>");
  auto doc = ModelDocument::open((dir.path() / "sub/m.xml").string());
  auto* m = static_cast<modeldoc::DocModel*>(doc->openModels().at(0));
  EXPECT_EQ(m->projectRoot, (dir.path() / "sub").string());
  EXPECT_EQ(m->outputLocation, (dir.path() / "sub/classes/").string());
}

}  // namespace

namespace {

// Ties the documentation to the parser: a change to the format, or to the example in the document,
// must keep the two in step, including the counts of models and selected elements below.
TEST(ModelDocumentTest, TheFormatDocumentsCompleteExampleLoads) {
  const std::string doc = testsupport::readFile(testsupport::sourcePath("docs/model-format.md"));
  // Searches from the end, so the last xml block in the document is the one loaded. A further xml
  // block added after the complete example would be taken in its place.
  const auto start = doc.rfind("```xml\n");
  ASSERT_NE(start, std::string::npos);
  // The opening fence is 7 characters long, three backquotes, "xml" and the line break. Starting
  // after it keeps the search from finding the opening fence again, and the substr below drops the
  // same 7 characters.
  const auto end = doc.find("```", start + 7);
  auto model = ModelDocument::parse(doc.substr(start + 7, end - start - 7), "example.xml", "");
  EXPECT_EQ(model->openModels().size(), 3u);
  EXPECT_EQ(model->selection().size(), 1u);
}

}  // namespace

namespace {

// Gives the full description of the error that parse throws, or "accepted" when it throws none, so
// that a case becomes a single comparison of strings. An exception of another type is not caught
// and fails the test.
std::string refusal(const std::string& xml) {
  try {
    ModelDocument::parse(xml, "bad.xml", "");
  } catch (const platform::DeployError& e) {
    return e.description();
  }
  return "accepted";
}

// Nests packages of one name around the given text. Each opening tag ends its line while the
// closing tags share one, so inside wrap() the package at depth k stands on line k + 2, and the
// inner text starts on line depth + 3.
std::string packages(int depth, const std::string& name, const std::string& inside) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<package name='" + name + "'>\n";
  text += inside;
  for (int i = 0; i < depth; ++i) text += "</package>";
  return text;
}

// What a conforming XML reader refuses is refused as not well-formed, at its line, before any
// of it is taken as a model; and a name is echoed escaped and cut.
TEST(ModelDocumentTest, RefusesMalformedAndHostileDocumentsAtTheirLine) {
  const struct {
    const char* name;
    std::string xml;
    std::string description;
  } cases[] = {
      {"&#0; cutting a name short", wrap("<class name='Order&#0;Bean'/>"),
       "bad.xml:3: not well-formed XML (a character reference to U+0000, which XML does not allow)"},
      {"a raw control character", wrap("<class name='A\x01'/>"),
       "bad.xml:3: not well-formed XML (a character in an attribute value that XML does not allow)"},
      {"invalid UTF-8", wrap("<class name='Caf\xE9'/>"),
       "bad.xml:3: not well-formed XML (the text is not valid UTF-8 (Bytes: 0xE9 0x27 0x2F 0x3E))"},
      {"an undefined entity", wrap("<class name='&eacute;'/>"),
       "bad.xml:3: not well-formed XML (Entity 'eacute' not defined (XML defines only &amp; &lt; &gt; &quot; "
       "&apos;))"},
      {"a second root element", "<models/>\n<models/>",
       "bad.xml:2: not well-formed XML (a second root element <models>)"},
      {"a DOCTYPE with an external entity",
       "<!DOCTYPE models [<!ENTITY x SYSTEM 'file:///etc/passwd'>]>\n<models><model name='&x;'/></models>",
       "bad.xml:1: a DOCTYPE is not allowed: the file takes no DTD and no entities"},
      {"packages nested beyond any reader", wrap(packages(100000, "p", "")),
       "bad.xml:257: elements are nested deeper than 256 levels"},
      {"a name made to split two ways", wrap("<package name='a:'><class name=':b'/></package>"),
       "bad.xml:3: the name 'a:' must not contain '::' nor begin or end with ':'"},
      {"an escape sequence in a supplier",
       wrap("<class name='A'>\n<dependency supplier='\x1b[2J'/>\n</class>"),
       "bad.xml:4: not well-formed XML (a character in an attribute value that XML does not allow)"},
      {"an escaped escape sequence", wrap("<class name='A'>\n<dependency supplier='&#x1b;[2J'/>\n</class>"),
       "bad.xml:4: not well-formed XML (a character reference to U+001B, which XML does not allow)"},
      {"a line break in a supplier", wrap("<class name='A'>\n<dependency supplier='x&#10;y'/>\n</class>"),
       "bad.xml:4: the supplier 'x\\ny' names no element"},
      {"a C1 control in a supplier", wrap("<class name='A'>\n<dependency supplier='x&#x9b;2J'/>\n</class>"),
       "bad.xml:4: the supplier 'x\\u009b2J' names no element"},
      {"a dangling name of 1 MB",
       wrap("<class name='A'>\n<dependency supplier='" + std::string(1 << 20, 'N') + "'/>\n</class>"),
       "bad.xml:4: the supplier '" + std::string(120, 'N') + "... (1048576 bytes in all)' names no element"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Compares the whole description, where the earlier table compares only its beginning:
    // escaping, cutting and the closing words all count.
    EXPECT_EQ(refusal(c.xml), c.description);
  }
}

TEST(ModelDocumentTest, OpensOnlyRegularFilesOfBoundedSize) {
  testsupport::ScopedTempDir dir;
  const std::string huge = (dir.path() / "huge.xml").string();
  { std::ofstream out(huge); }
  // One byte over the limit is the smallest size that must be refused. The file has to exist
  // before it can be resized, which is why it is created empty first.
  std::filesystem::resize_file(huge, ModelDocument::kMaxFileSize + 1);  // sparse: nothing is written
  const std::string fifo = (dir.path() / "fifo.xml").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // no writer: reading it would wait for ever
  // Each path must be turned down by what it is, before its content is read. /dev/zero never
  // reaches an end, so reading it through would not return; a wrong order of checks there shows up
  // as a hang, not as a failed comparison.
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/zero", "/dev/zero: cannot read the model document (it is not a regular file)"},
      {fifo, fifo + ": cannot read the model document (it is not a regular file)"},
      {dir.str(), dir.str() + ": cannot read the model document (it is a folder)"},
      {huge, huge + ": cannot read the model document (it is larger than 256 MB)"},
  };
  for (const auto& [path, description] : cases) {
    SCOPED_TRACE(path);
    try {
      ModelDocument::open(path);
      ADD_FAILURE() << "opened";
    } catch (const platform::DeployError& e) {
      EXPECT_EQ(e.description(), description);
    }
  }
}

// Shapes that once took quadratic time or memory load, and load right.
TEST(ModelDocumentTest, LargeShapesLoadAndResolve) {
  // Deep packages with long names and many classes at the bottom, each naming its neighbour.
  const std::string longName(1000, 'n');
  std::string classes;
  // The remainder makes the last class, C4999, name C0, so every dependency has a class to point
  // to. Apart from that one, each reference points to a class that comes later in the text.
  for (int i = 0; i < 5000; ++i)
    classes += "<class name='C" + std::to_string(i) + "'><dependency supplier='C" +
               std::to_string((i + 1) % 5000) + "'/></class>\n";
  // The 250 packages sit below <models> and <model>, so the classes are at level 253 and their
  // dependencies at 254, just within the limit of 256.
  auto deep = ModelDocument::parse(wrap(packages(250, longName, classes)), "deep.xml", "");
  // The path of the innermost package has 1 + 250 * 1002 = 250501 characters. A full copy of it
  // for each of the 5000 classes would take about 1.25 GB, so this shape exposes code that stores
  // qualified names whole.
  std::string bottom = "M";
  for (int i = 0; i < 250; ++i) bottom += "::" + longName;
  host::Element* c7 = deep->findByQualifiedName(bottom + "::C7");
  ASSERT_NE(c7, nullptr);
  EXPECT_EQ(c7->getQualifiedName(), bottom + "::C7");
  EXPECT_EQ(c7->getRelationships().at(0)->getSupplier(), deep->findByQualifiedName(bottom + "::C8"));

  // Same-named siblings: each takes the next id of the sequence, as the format describes.
  std::string siblings;
  for (int i = 0; i < 5000; ++i) siblings += "<class name='A'/>";
  auto same = ModelDocument::parse(wrap(siblings), "same.xml", "");
  // The 5000 classes and the root package of M.
  EXPECT_EQ(same->elementCount(), 5001u);
  // The first sibling's id is derived from the plain name and the last one's from the name with
  // #5000, so the suffix counts the siblings with the first one included.
  EXPECT_NE(same->findById(modeldoc::deriveId("28|M::A")), nullptr);
  EXPECT_NE(same->findById(modeldoc::deriveId("28|M::A#5000")), nullptr);
  EXPECT_EQ(same->findByQualifiedName("M::A"), nullptr);  // ambiguous

  // Many properties on one element: the one set twice is still found, at its line.
  std::string properties;
  for (int i = 0; i < 10000; ++i)
    properties += "<property set='J2EE' name='p" + std::to_string(i) + "' value=''/>\n";
  EXPECT_EQ(
      refusal(wrap("<class name='A'>\n" + properties + "<property set='J2EE' name='p7' value=''/></class>")),
      "bad.xml:10004: the property J2EE/p7 of 'M::A' is set twice");

  // Many models: two of one path are still found.
  std::string models = "<models>\n";
  for (int i = 0; i < 10000; ++i) models += "<model name='M" + std::to_string(i) + "'/>\n";
  EXPECT_EQ(refusal(models + "<model name='X' path='bad.xml#M3'/></models>"),
            "bad.xml:10002: two models have the path 'bad.xml#M3'");
}

// Two classes named K, one in the model and one in package p, and a user two packages deep, in
// M::p::q. Each of its three suppliers is written differently to reach one of the two.
TEST(ModelDocumentTest, ANameIsLookedUpInTheInnermostScopeFirst) {
  auto doc = ModelDocument::parse(
      wrap("<class name='K'/>\n"
           "<package name='p'>\n<class name='K'/>\n"
           "<package name='q'><class name='User'><dependency supplier='K'/>"
           "<dependency supplier='p::K'/><dependency supplier='M::K'/></class></package>\n"
           "</package>"),
      "scope.xml", "");
  // For K, the search finds nothing in q and stops at p. For p::K, neither q nor p contains a p,
  // so it is found from M. M::K matches only from the top, which is how the user gets past the
  // nearer K.
  auto deps = doc->findByQualifiedName("M::p::q::User")->getRelationships();
  ASSERT_EQ(deps.size(), 3u);
  EXPECT_EQ(deps[0]->getSupplier()->getQualifiedName(), "M::p::K");  // p's K hides the model's
  EXPECT_EQ(deps[1]->getSupplier()->getQualifiedName(), "M::p::K");
  EXPECT_EQ(deps[2]->getSupplier()->getQualifiedName(), "M::K");
  EXPECT_EQ(doc->findByQualifiedName("p::K"), nullptr);  // from the top, the model's name comes first
}

}  // namespace

namespace {

// Slips that keep the document well-formed but lose content are warnings at their line.
TEST(ModelDocumentTest, WarnsOfSlipsThatLoseContent) {
  const struct {
    const char* name;
    std::string body;
    std::string warning;  // "line: text"; "" for none
  } cases[] = {
      {"a bean stereotype written wrong", "<component name='C' stereotype='EJBSesionBean'/>",
       "3: unknown stereotype 'EJBSesionBean' on a <component> (did you mean 'EJBSessionBean'?)"},
      {"a stereotype in another case", "<class name='C' stereotype='httpservlet'/>",
       "3: unknown stereotype 'httpservlet' on a <class> (did you mean 'HttpServlet'?)"},
      {"a bean stereotype on a class", "<class name='C' stereotype='EJBSessionBean'/>",
       "3: the stereotype 'EJBSessionBean' belongs on a <component>, not on a <class>"},
      {"a J2EE property written wrong",
       "<class name='C'>\n<property set='J2EE' name='EJBRemoteInterfce' value='x'/></class>",
       "4: unknown J2EE property 'EJBRemoteInterfce'"},
      {"a J2EE property one letter off",
       "<component name='C'>\n<property set='J2EE' name='EJBVerson' value='2.0'/></component>",
       "4: unknown J2EE property 'EJBVerson' (did you mean 'EJBVersion'?)"},
      {"a value outside its set",
       "<component name='C'>\n<property set='J2EE' name='EJBVersion' value='2'/></component>",
       "4: the property J2EE/EJBVersion is '2', not '2.0' or '1.1' (did you mean '2.0'?)"},
      {"a session type in another case",
       "<class name='C'>\n<property set='J2EE' name='EJBSessionType' value='stateless'/></class>",
       "4: the property J2EE/EJBSessionType is 'stateless', not 'Stateful' or 'Stateless' (did you mean "
       "'Stateless'?)"},
      {"JavaModelType in another case", "<property set='Java' name='JavaModelType' value='code'/>",
       "3: the property Java/JavaModelType is 'code'; only 'Code' marks a Java code model"},
      {"a Web name in another case",
       "<class name='C'>\n<property set='Web' name='file name' value='a.jsp'/></class>",
       "4: the Web property 'file name' is written in another case (did you mean 'File Name'?)"},
      {"a set in another case",
       "<class name='C'>\n<property set='j2ee' name='EJBVersion' value='2.0'/></class>",
       "4: unknown property set 'j2ee' (the sets are J2EE, Web and Java) (did you mean 'J2EE'?)"},
      {"the modeller's own words",
       "<class name='C' stereotype='utility'>\n<property set='Web' name='Role' value=''/>"
       "<dependency supplier='C' stereotype='JSPImport'/></class>",
       ""},
      {"an empty value gives a set",
       "<class name='C'>\n<property set='J2EE' name='EJBVersion' value=''/></class>", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The parse must succeed here: a warning is collected in the document, while a thrown error
    // would end the test.
    auto doc = ModelDocument::parse(wrap(c.body), "slip.xml", "");
    std::string warnings;
    for (const modeldoc::ModelWarning& w : doc->warnings()) warnings += w.place + ": " + w.text + "\n";
    // All warnings are joined before the comparison, so a second, unexpected warning fails the
    // case just as a missing one does. A suggestion that appears where none is expected fails it
    // too.
    EXPECT_EQ(warnings, c.warning.empty() ? "" : "slip.xml:" + c.warning + "\n");
  }
}

TEST(ModelDocumentTest, WarnsOfAColumnForAFieldTheBeanLacks) {
  auto doc = ModelDocument::parse(R"(<models>
<model name='M'>
  <class name='OrderBean' stereotype='EJBImplementation'>
    <attribute name='id' stereotype='EJBPrimaryKeyField'/>
    <attribute name='total' stereotype='EJBCmpField'/>
  </class>
  <component name='Order' stereotype='EJBEntityBean'>
    <property set='J2EE' name='EJBPersistenceType' value='Container'/>
    <resides class='OrderBean'/>
  </component>
</model>
<database>
  <table name='ORDERS' bean='M::Order'>
    <column field='id' name='ID'/>
    <column field='total' name='TOTAL'/>
    <column field='totl' name='TOTL'/>
  </table>
</database>
</models>)",
                                  "map.xml", "");
  // Exactly one warning: the columns for id and total match attributes of the bean and must pass
  // in silence. The ASSERT also guards the indexing below.
  ASSERT_EQ(doc->warnings().size(), 1u);
  EXPECT_EQ(doc->warnings()[0].place, "map.xml:16");
  EXPECT_EQ(doc->warnings()[0].text,
            "the table 'ORDERS' maps the field 'totl', which the bean 'M::Order' does not have");
}

}  // namespace

/*
 * Checks that a document built by calls equals the one parsed from the same XML text. The build
 * function replays kText call by call, and the first test compares listings and warnings of both
 * results. The second feeds short wrong sequences to a fresh builder and compares the error's
 * wording and line. Calls must nest like the elements: whatever is begun is closed by end,
 * innermost first, and finish comes when nothing is open.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "modeldoc/DocumentBuilder.h"
#include "modeldoc/ModelDocument.h"
#include "platform/DeployError.h"
#include "support/DocumentListing.h"

namespace {

using modeldoc::DocumentBuilder;

// A document, one element a line, and the calls that give the same: each at the line where
// the text writes it.
const char* const kText = R"(<models encoding="ISO-8859-1">
  <model name="Shop" kinds="Java" project="P" projectRoot="proj" stereotype="">
    <property set="Java" name="JavaModelType" value="Code"/>
    <package name="com">
      <class name="Home" stereotype="EJBSessionHomeInterface">
        <property set="J2EE" name="EJBSessionType" value="Stateles"/>
        <attribute name="count" type="int"/>
        <operation name="create" id="{00000000-0000-0000-0000-0000000000AA}">
          <parameter name="size" type="int"/>
          <parameter type="Bean" return="true"/>
        </operation>
        <dependency supplier="Key" stereotype="EJBPrimaryKey"/>
      </class>
      <class name="Key"/>
      <component name="BeanEJB" stereotype="EJBSesionBean">
        <resides class="Home"/>
      </component>
      <association name="Ref" stereotype="EJBReference" orientationRole="r" orientationClassB="BeanEJB">
        <end name="r" supplier="Home" navigable="false"/>
        <end supplier="BeanEJB" class="Key" multiplicity="0..*"/>
      </association>
    </package>
  </model>
  <selection>
    <element ref="Shop::com::BeanEJB"/>
  </selection>
  <securityRoles>
    <role name="admin"/>
  </securityRoles>
</models>
)";

void build(DocumentBuilder& b) {
  b.setEncoding("ISO-8859-1", 1);
  // No stereotype is set here although the text writes an empty one; the two must give the same
  // listing.
  DocumentBuilder::Model model;
  model.name = "Shop";
  model.kinds = "Java";
  model.project = "P";
  model.projectRoot = "proj";
  b.beginModel(model, 2);
  b.property("Java", "JavaModelType", "Code", 3);
  // Null stands for an id the text does not give. The operation "create" is the one element here
  // that brings its own.
  b.beginPackage("com", nullptr, "", 4);
  b.beginClassifier(false, "Home", nullptr, "EJBSessionHomeInterface", 5);
  b.property("J2EE", "EJBSessionType", "Stateles", 6);
  b.beginAttribute("count", nullptr, "", "int", 7);
  b.end();
  b.beginOperation("create", "{00000000-0000-0000-0000-0000000000AA}", "", 8);
  b.beginParameter("size", nullptr, "", "int", false, 9);
  b.end();
  b.beginParameter("", nullptr, "", "Bean", true, 10);
  b.end();
  b.end();
  // Key is begun only after Home is closed, so this name cannot be looked up yet and has to wait
  // until the later elements are there.
  b.beginDependency("Key", nullptr, "EJBPrimaryKey", 12);
  b.end();
  b.end();
  b.beginClassifier(false, "Key", nullptr, "", 14);
  b.end();
  b.beginClassifier(true, "BeanEJB", nullptr, "EJBSesionBean", 15);
  b.beginResidence("Home", 16);
  b.end();
  b.end();
  b.beginAssociation("Ref", nullptr, "EJBReference", "r", "", "BeanEJB", 18);
  b.beginEnd("r", nullptr, "", "Home", nullptr, "", false, 19);
  b.end();
  // The text leaves navigable out here and the call passes true, so an end is navigable unless the
  // text says otherwise.
  b.beginEnd("", nullptr, "", "BeanEJB", "Key", "0..*", true, 20);
  b.end();
  // This and the next two calls close the association, the package and the model, in that order.
  b.end();
  b.end();
  b.end();
  // The sections as another document holds them, its line 1 being line 23 of this one.
  b.sections(
      "<models>\n<selection>\n    <element ref=\"Shop::com::BeanEJB\"/>\n  </selection>\n  <securityRoles>\n"
      "    <role name=\"admin\"/>\n  </securityRoles>\n</models>\n",
      22);
}

// Joins place and text in the order of the warnings, so a comparison also notices a different
// order.
std::string warningsOf(const modeldoc::ModelDocument& doc) {
  std::string all;
  for (const auto& w : doc.warnings()) all += w.place + ": " + w.text + "\n";
  return all;
}

// The calls make the document that the text makes: every element, id, link and section, and
// the same slips at the same lines.
TEST(DocumentBuilderTest, CallsMakeTheDocumentTheirTextMakes) {
  DocumentBuilder builder("shop.xml", "/base", 16);
  build(builder);
  const std::unique_ptr<modeldoc::ModelDocument> built = builder.finish();
  const std::unique_ptr<modeldoc::ModelDocument> parsed =
      modeldoc::ModelDocument::parse(kText, "shop.xml", "/base");
  EXPECT_EQ(testsupport::documentListing(*built), testsupport::documentListing(*parsed));
  EXPECT_EQ(warningsOf(*built), warningsOf(*parsed));
  EXPECT_EQ(warningsOf(*built).find("shop.xml:6: "), 0u);
  EXPECT_NE(warningsOf(*built).find("shop.xml:15: unknown stereotype 'EJBSesionBean'"), std::string::npos);
}

// What the text's reading refuses, the calls are refused too, with the same words at the line
// given; a call that breaks the nesting is a fault of the caller's.
TEST(DocumentBuilderTest, RefusesWhatTheTextsReadingRefuses) {
  DocumentBuilder::Model m;
  m.name = "M";
  const struct {
    const char* name;
    std::function<void(DocumentBuilder&)> calls;
    std::string message;
  } cases[] = {
      {"an attribute in a package",
       [&](DocumentBuilder& b) {
         b.beginModel(m, 1);
         b.beginAttribute("a", nullptr, "", "int", 2);
       },
       "t.xml:2: unknown element <attribute> in <model>"},
      {"a class without a name",
       [&](DocumentBuilder& b) {
         b.beginModel(m, 1);
         b.beginClassifier(false, "", nullptr, "", 3);
       },
       "t.xml:3: <class> needs a non-empty 'name' attribute"},
      {"a name with ::",
       [&](DocumentBuilder& b) {
         b.beginModel(m, 1);
         b.beginPackage("a::b", nullptr, "", 4);
       },
       "t.xml:4: the name 'a::b' must not contain '::' nor begin or end with ':'"},
      {"a property given twice",
       [&](DocumentBuilder& b) {
         b.beginModel(m, 1);
         b.property("J2EE", "EJBVersion", "2.0", 2);
         b.property("J2EE", "EJBVersion", "1.1", 5);
       },
       "t.xml:5: the property J2EE/EJBVersion of 'M' is set twice"},
      {"a supplier that is not there",
       [&](DocumentBuilder& b) {
         b.beginModel(m, 1);
         b.beginClassifier(false, "C", nullptr, "", 2);
         b.beginDependency("Nothing", nullptr, "", 6);
         // The three calls close the dependency, the class and the model. With one of them still
         // open, finish would throw logic_error, which the catch below does not take.
         b.end();
         b.end();
         b.end();
         b.finish();
       },
       "t.xml:6: the supplier 'Nothing' names no element"},
      {"a section's reference",
       [&](DocumentBuilder& b) {
         b.beginModel(m, 1);
         b.end();
         b.sections("<models>\n  <selection>\n    <element ref=\"M::X\"/>\n  </selection>\n</models>", 10);
         b.finish();
       },
       "t.xml:13: the ref 'M::X' names no element"},
      {"a model among the sections",
       [&](DocumentBuilder& b) { b.sections("<models>\n  <model name=\"N\"/>\n</models>", 10); },
       "t.xml:12: unknown element <model> in <models>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentBuilder b("t.xml", "", 4);
    try {
      c.calls(b);
      ADD_FAILURE() << "not refused";
    } catch (const platform::DeployError& e) {
      EXPECT_EQ(e.description(), c.message);
    }
  }
  DocumentBuilder b("t.xml", "", 4);
  // Nothing is open yet, so there is nothing to close. The builder stays usable after the throw,
  // and the finish below fails because the model just begun is still open.
  EXPECT_THROW(b.end(), std::logic_error);
  b.beginModel(m, 1);
  EXPECT_THROW(b.finish(), std::logic_error);
}

}  // namespace

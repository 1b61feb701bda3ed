// The grammar tables against the published DTDs: over the reference samples, good and bad,
// and over documents made from the valid ones by dropping, moving, doubling or renaming an
// element or by spoiling an attribute or the text, libxml2 with the DTD and the system's
// table give the same verdict on every document.
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <random>
#include <set>
#include <sstream>

#include "support/GrammarAgreement.h"
#include "support/TestSupport.h"
#include "tools/DescriptorGrammar.h"

namespace fs = std::filesystem;

namespace {

fs::path samples() { return testsupport::sourcePath("../shared/dtd/samples").lexically_normal(); }

std::vector<fs::path> sampleFiles(const char* kind) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(samples() / kind)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Tag libraries, whose DTDs come from Tomcat's jar: the sample application's (1.2) and one
// of the older form.
std::vector<std::pair<std::string, std::string>> tagLibraries() {
  std::vector<std::pair<std::string, std::string>> found;
  for (const char* name : {"examples/shop/tld/shop.tld", "examples/shop/tld/format.tld"})
    found.emplace_back(name, testsupport::readFile(testsupport::sourcePath(name)));
  found.emplace_back(
      "taglib 1.1",
      "<?xml version=\"1.0\"?>\n<!DOCTYPE taglib PUBLIC \"-//Sun Microsystems, Inc.//DTD JSP Tag "
      "Library 1.1//EN\" \"http://java.sun.com/j2ee/dtds/web-jsptaglibrary_1_1.dtd\">\n"
      "<taglib>\n  <tlibversion>1.0</tlibversion>\n  <shortname>old</shortname>\n"
      "  <tag>\n    <name>hello</name>\n    <tagclass>com.acme.HelloTag</tagclass>\n"
      "    <attribute>\n      <name>who</name>\n      <required>true</required>\n"
      "    </attribute>\n  </tag>\n</taglib>\n");
  return found;
}

class GrammarAgreement : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testsupport::referenceCatalogs().empty()) GTEST_SKIP() << testsupport::noReferenceReason();
  }

  // Both verdicts on the document, expected to agree; answers them.
  testsupport::Verdicts expectAgreement(const std::string& text, const std::string& name) {
    testsupport::Verdicts v = testsupport::verdicts(text, name);
    EXPECT_TRUE(v.dtd.dtd) << name << ": the catalog resolves no DTD for it";
    EXPECT_TRUE(v.table.validated) << name << ": no grammar table for it";
    EXPECT_EQ(v.table.ok(), v.dtd.ok()) << testsupport::grammarVerdictsAgree(text, name).message();
    return v;
  }
};

// Every table meets a good sample and a bad one.
TEST_F(GrammarAgreement, OnTheSamplesGoodAndBad) {
  std::set<std::string> met;
  for (const char* kind : {"good", "bad"}) {
    for (const fs::path& file : sampleFiles(kind)) {
      SCOPED_TRACE(file.string());
      const testsupport::Verdicts v = expectAgreement(testsupport::readFile(file), file.string());
      EXPECT_EQ(v.table.ok(), std::string(kind) == "good");
      met.insert(v.table.grammar);
    }
  }
  for (const auto& [name, text] : tagLibraries()) {
    const testsupport::Verdicts v = expectAgreement(text, name);
    EXPECT_TRUE(v.table.ok());
    met.insert(v.table.grammar);
  }
  for (const auto& [publicId, grammar] : grammar::known())
    EXPECT_TRUE(met.count(grammar->title())) << publicId;
}

// What XML itself allows around elements and text, each way a grammar check may read it.
TEST_F(GrammarAgreement, OnTheFineDetailsOfXml) {
  const std::string doctype =
      "<!DOCTYPE web-app PUBLIC \"-//Sun Microsystems, Inc.//DTD Web Application 2.3//EN\" "
      "\"http://java.sun.com/dtd/web-app_2_3.dtd\">\n";
  const struct {
    const char* body;
    bool valid;
  } cases[] = {
      {"<web-app><!-- a comment --><?a processing instruction?>\n</web-app>", true},
      {"<web-app>&#32;&#10;</web-app>", true},
      {"<web-app>&#160;</web-app>", false},
      {"<web-app><![CDATA[ ]]></web-app>", false},
      {"<web-app><display-name>a<![CDATA[<b>]]><!-- c --><?p?>&amp;</display-name></web-app>", true},
      {"<web-app><display-name><b/></display-name></web-app>", false},
      {"<web-app><distributable> </distributable></web-app>", false},
      {"<web-app><distributable><!-- c --></distributable></web-app>", false},
      {"<web-app><distributable/></web-app>", true},
      {"<web-app id=\" a \"/>", true},
      {"<web-app id=\"a b\"/>", false},
      {"<web-app id=\"\"/>", false},
      {"<web-app id=\"1a\"/>", false},
      {"<web-app id=\"\xc3\xa9t\xc3\xa9:1\"/>", true},
      {"<web-app id=\"a\"><display-name id=\"a\">x</display-name></web-app>", false},
      {"<web-app xmlns=\"http://java.sun.com/xml/ns/j2ee\"/>", false},
      {"<web-app xml:lang=\"en\"/>", false},
      {"<web-app>&unknown;</web-app>", false},
      {"<ejb-jar/>", false},
      {"<servlet><servlet-name>s</servlet-name><jsp-file>/a.jsp</jsp-file></servlet>", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(expectAgreement("<?xml version=\"1.0\"?>\n" + doctype + c.body + "\n", "web.xml").table.ok(),
              c.valid);
  }
}

// ---- Documents made by spoiling valid ones ---------------------------------------------

std::vector<pugi::xml_node> elementsOf(const pugi::xml_node& root) {
  std::vector<pugi::xml_node> all;
  std::vector<pugi::xml_node> stack{root};
  while (!stack.empty()) {
    pugi::xml_node node = stack.back();
    stack.pop_back();
    all.push_back(node);
    for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling())
      if (child.type() == pugi::node_element) stack.push_back(child);
  }
  return all;
}

std::string serialised(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

struct Spoiler {
  const char* name;
  // Changes the document at the element; false when it does not apply there.
  bool (*apply)(pugi::xml_node element, const std::vector<pugi::xml_node>& all, std::mt19937& random);
};

pugi::xml_node previousElement(pugi::xml_node node) {
  for (node = node.previous_sibling(); node && node.type() != pugi::node_element;
       node = node.previous_sibling()) {
  }
  return node;
}

const Spoiler kSpoilers[] = {
    {"dropped",
     [](pugi::xml_node e, const auto&, auto&) { return e.parent().parent() && e.parent().remove_child(e); }},
    {"moved before the element before it",
     [](pugi::xml_node e, const auto&, auto&) {
       pugi::xml_node before = previousElement(e);
       return before && static_cast<bool>(e.parent().insert_move_before(e, before));
     }},
    {"moved to the end of its parent",
     [](pugi::xml_node e, const auto&, auto&) {
       return e.parent().parent() && static_cast<bool>(e.parent().append_move(e));
     }},
    {"doubled",
     [](pugi::xml_node e, const auto&, auto&) {
       return e.parent().parent() && static_cast<bool>(e.parent().insert_copy_after(e, e));
     }},
    {"renamed to another element's name",
     [](pugi::xml_node e, const auto& all, auto& random) {
       const std::string other = all[random() % all.size()].name();
       return other != e.name() && e.set_name(other.c_str());
     }},
    {"renamed to no element's name",
     [](pugi::xml_node e, const auto&, auto&) { return e.set_name("unheard-of"); }},
    {"given text",
     [](pugi::xml_node e, const auto&, auto&) { return e.prepend_child(pugi::node_pcdata).set_value("x"); }},
    {"emptied",
     [](pugi::xml_node e, const auto&, auto&) {
       bool any = false;
       while (pugi::xml_node child = e.first_child()) any = e.remove_child(child) || any;
       return any;
     }},
    {"given an id",
     [](pugi::xml_node e, const auto&, auto&) { return e.append_attribute("id").set_value("i1"); }},
    {"given an id that is no name",
     [](pugi::xml_node e, const auto&, auto&) { return e.append_attribute("id").set_value("1 x"); }},
    {"given an undeclared attribute",
     [](pugi::xml_node e, const auto&, auto&) { return e.append_attribute("colour").set_value("red"); }},
};

// The good samples and the sample's tag libraries, each spoiled once per change; a spoiled
// document may still be valid (a renamed element may have made another valid one), and then
// both verdicts must say so.
TEST_F(GrammarAgreement, OnSpoiledDocuments) {
  std::vector<std::pair<std::string, std::string>> valid;
  for (const fs::path& file : sampleFiles("good"))
    valid.emplace_back(file.string(), testsupport::readFile(file));
  for (const auto& library : tagLibraries()) valid.push_back(library);
  std::mt19937 random(28);
  int spoiled = 0, refused = 0;
  for (const auto& [name, text] : valid) {
    pugi::xml_document original;
    ASSERT_TRUE(original.load_string(text.c_str(),
                                     pugi::parse_default | pugi::parse_doctype | pugi::parse_declaration));
    const std::size_t count = elementsOf(original.document_element()).size();
    for (std::size_t at = 0; at < count; ++at) {
      for (const Spoiler& spoiler : kSpoilers) {
        // Every element meets a few of the spoilers, chosen at random, so that each document
        // gives some dozens.
        if (random() % 4 != 0) continue;
        pugi::xml_document doc;
        doc.reset(original);
        const std::vector<pugi::xml_node> all = elementsOf(doc.document_element());
        if (!spoiler.apply(all[at], all, random)) continue;
        const std::string mutated = serialised(doc);
        SCOPED_TRACE(name + ": <" + all[at].name() + "> " + spoiler.name);
        if (!expectAgreement(mutated, name).table.ok()) ++refused;
        ++spoiled;
      }
    }
  }
  // Enough documents of both verdicts to mean something.
  EXPECT_GT(spoiled, 300);
  EXPECT_GT(refused, spoiled / 2);
  EXPECT_GT(spoiled - refused, 20);
}

}  // namespace

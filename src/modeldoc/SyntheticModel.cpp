/*
 * Builds a model document of a requested size by repeating one numbered unit until the running
 * element count reaches the target. Each unit appends to three buffers: Java packages, web
 * packages and database tables, since these land in separate parts of the XML. The buffers are
 * joined only at the end, between fixed texts for the roots. Names tie the parts together: tables,
 * references and dependencies point at elements by name, so a renamed element must be renamed in
 * each string that mentions it.
 */
#include "modeldoc/SyntheticModel.h"

namespace modeldoc {
namespace {

// Writes one unit and counts its elements.
class UnitWriter {
 public:
  // Holds references, so the buffers and the counter must outlive the writer, and text that the
  // caller appends itself lands between the units.
  UnitWriter(std::string& code, std::string& web, std::string& tables, std::size_t& count)
      : code_(code), web_(web), tables_(tables), count_(count) {}

  // Adds 37 to the count: 32 elements for the Java package and 5 for the web package. Properties,
  // closing tags and tables are appended directly with += and so stay uncounted.
  void write(std::size_t i) {
    const std::string n = std::to_string(i);
    // The divisor must match the grouping in generateSyntheticModel, because the table's bean path
    // below repeats the group. Unit 123 gives g2 and p123.
    const std::string g = "g" + std::to_string(i / 50);
    open(code_, "package", "p" + n);
    // Stateless session bean.
    element(code_, "<class name=\"Svc" + n + "\" stereotype=\"EJBRemoteInterface\">");
    element(code_, "<operation name=\"call\">");
    element(code_, "<parameter name=\"arg\" type=\"java.lang.String\"/>");
    element(code_, "<parameter type=\"java.lang.String\" return=\"true\"/>");
    code_ += "</operation></class>\n";
    element(code_, "<class name=\"Svc" + n + "Home\" stereotype=\"EJBSessionHomeInterface\">");
    code_ += "<property set=\"J2EE\" name=\"EJBSessionType\" value=\"Stateless\"/>";
    element(code_, "<operation name=\"create\">");
    element(code_, "<parameter type=\"Svc" + n + "\" return=\"true\"/>");
    code_ += "</operation></class>\n";
    element(code_, "<class name=\"Svc" + n + "Bean\" stereotype=\"EJBImplementation\"/>");
    element(code_, "<component name=\"Svc" + n + "EJB\" stereotype=\"EJBSessionBean\">");
    code_ += "<property set=\"J2EE\" name=\"EJBNameInJar\" value=\"Svc" + n + "\"/>";
    code_ += "<property set=\"J2EE\" name=\"EJBVersion\" value=\"2.0\"/>";
    for (const char* c : {"", "Home", "Bean"}) element(code_, "<resides class=\"Svc" + n + c + "\"/>");
    element(code_, "<resides class=\"Helper" + n + "\"/>");
    code_ += "</component>\n";
    // CMP 2.x entity bean with local interfaces.
    element(code_, "<class name=\"Item" + n + "Local\" stereotype=\"EJBLocalInterface\"/>");
    element(code_, "<class name=\"Item" + n + "LocalHome\" stereotype=\"EJBEntityLocalHomeInterface\">");
    element(code_, "<operation name=\"findByName\" stereotype=\"EJBFinderMethod\">");
    // The query for unit 7 names Item7, the same text that the component below sets as
    // EJBNameInJar.
    code_ += "<property set=\"J2EE\" name=\"EJBQueryLanguage\">SELECT OBJECT(i) FROM Item" + n +
             " i WHERE i.name = ?1</property>";
    element(code_, "<parameter name=\"name\" type=\"java.lang.String\"/>");
    code_ += "</operation>";
    // A full path from the jdk_java root, which is written once, after the unit buffers of both
    // models.
    element(code_, "<dependency stereotype=\"EJBPrimaryKey\" supplier=\"jdk_java::java::lang::String\"/>");
    code_ += "</class>\n";
    element(code_, "<class name=\"Item" + n + "Bean\" stereotype=\"EJBImplementation\">");
    element(code_, "<operation name=\"getId\" stereotype=\"EJBPrimaryKeyField\"/>");
    element(code_, "<operation name=\"getName\" stereotype=\"EJBCmpField\"/>");
    element(code_, "<operation name=\"getPrice\" stereotype=\"EJBCmpField\"/>");
    code_ += "</class>\n";
    element(code_, "<component name=\"Item" + n + "EJB\" stereotype=\"EJBEntityBean\">");
    code_ += "<property set=\"J2EE\" name=\"EJBNameInJar\" value=\"Item" + n + "\"/>";
    code_ += "<property set=\"J2EE\" name=\"EJBVersion\" value=\"2.0\"/>";
    code_ += "<property set=\"J2EE\" name=\"EJBCmpVersion\" value=\"2.x\"/>";
    code_ += "<property set=\"J2EE\" name=\"EJBPersistenceType\" value=\"Container\"/>";
    for (const char* c : {"Local", "LocalHome", "Bean"})
      element(code_, "<resides class=\"Item" + n + c + "\"/>");
    code_ += "</component>\n";
    // Servlet with a reference, and a helper.
    element(code_, "<class name=\"Servlet" + n + "\" stereotype=\"HttpServlet\">");
    // The angle brackets belong to the value and must be escaped inside the attribute.
    code_ += "<property set=\"J2EE\" name=\"ServletURLPattern\" value=\"&lt;/s" + n + "&gt;\"/></class>\n";
    element(code_, "<association name=\"Ref" + n + "\" stereotype=\"EJBReference\">");
    element(code_, "<end supplier=\"Servlet" + n + "\" navigable=\"false\"/>");
    element(code_, "<end supplier=\"Svc" + n + "EJB\"/>");
    code_ += "</association>\n";
    element(code_, "<class name=\"Helper" + n + "\"/>");
    code_ += "</package>\n";

    open(web_, "package", "w" + n);
    element(web_, "<class name=\"page" + n + ".jsp\" stereotype=\"ServerPage\">");
    web_ += "<property set=\"Web\" name=\"File Name\" value=\"page" + n + ".jsp\"/>";
    element(web_, "<dependency stereotype=\"JSPUseTaglib\" supplier=\"Tags\">");
    web_ += "<property set=\"Web\" name=\"uri\" value=\"/WEB-INF/tlds/tags.tld\"/></dependency></class>\n";
    element(web_, "<class name=\"list" + n + ".jsp\" stereotype=\"ServerPage\">");
    web_ += "<property set=\"Web\" name=\"File Name\" value=\"list" + n + ".jsp\"/></class>\n";
    element(web_, "<class name=\"about" + n + ".html\">");
    web_ += "<property set=\"Web\" name=\"File Name\" value=\"about" + n + ".html\"/></class>\n";
    web_ += "</package>\n";

    // The path follows the nesting of model, group, package and component: unit 123 gives
    // Big::g2::p123::Item123EJB. The three fields pair with getId, getName and getPrice of the
    // bean class.
    tables_ += "<table name=\"ITEM" + n + "\" bean=\"Big::" + g + "::p" + n + "::Item" + n +
               "EJB\"><column field=\"id\" name=\"ID\"/><column field=\"name\" name=\"NAME\"/>"
               "<column field=\"price\" name=\"PRICE\"/></table>\n";
  }

  void open(std::string& out, const char* kind, const std::string& name) {
    ++count_;
    out += '<';
    out += kind;
    out += " name=\"";
    out += name;
    out += "\">\n";
  }
  // The count holds only if text carries exactly one start tag per call; a child element needs a
  // call of its own.
  void element(std::string& out, const std::string& text) {
    ++count_;
    out += text;
  }

 private:
  std::string& code_;
  std::string& web_;
  std::string& tables_;
  std::size_t& count_;
};

}  // namespace

SyntheticModel generateSyntheticModel(std::size_t elements) {
  SyntheticModel result;
  std::string code, web, tables;
  std::size_t& count = result.elements;
  count = 7;  // the roots Big, BigWeb, Tags and jdk_java, and java, lang, String below jdk_java
  UnitWriter unit(code, web, tables, count);
  std::size_t i = 0;
  // A value that i / 50 cannot take, so the first pass opens g0 without closing anything.
  std::size_t group = static_cast<std::size_t>(-1);
  // The test runs between whole units, so the count may pass the target: a request for 100 goes
  // from 7 to 45, 82 and 119 and stops after three units. The i == 0 part forces one unit even for
  // a request of 0, which also guarantees an open group for the closing tag after the loop.
  while (count < elements || i == 0) {
    if (i / 50 != group) {
      if (group != static_cast<std::size_t>(-1)) code += "</package>\n";
      group = i / 50;
      unit.open(code, "package", "g" + std::to_string(group));
    }
    unit.write(i++);
  }
  code += "</package>\n";
  std::string& xml = result.xml;
  xml.reserve(code.size() + web.size() + tables.size() + 1024);
  xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<models>\n";
  xml +=
      "<model name=\"Big\" kinds=\"Java\" project=\"Big\">\n"
      "<property set=\"Java\" name=\"JavaModelType\" value=\"Code\"/>\n";
  xml += code;
  xml +=
      "</model>\n<model name=\"BigWeb\" stereotype=\"VirtualDirectory\" kinds=\"Web\">\n"
      "<property set=\"Web\" name=\"Context\" value=\"big\"/>"
      "<property set=\"Web\" name=\"Source Root\" value=\"web\"/>\n";
  xml += web;
  xml +=
      "</model>\n<model name=\"Tags\" stereotype=\"JSPTaglib\">"
      "<property set=\"Web\" name=\"File Name\" value=\"tags.tld\"/></model>\n";
  xml +=
      "<model name=\"jdk_java\" kinds=\"Java\"><package name=\"java\"><package name=\"lang\">"
      "<class name=\"String\"/></package></package></model>\n";
  xml += "<database>\n" + tables + "</database>\n</models>\n";
  return result;
}

}  // namespace modeldoc

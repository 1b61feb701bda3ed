/*
 * Generates one large XMI text from numbered copies of the same small design, until a running
 * count of elements reaches the size asked for. generateSyntheticXmi() opens a group folder for
 * every 50 units, while UnitWriter adds each unit to three strings, for the logical classes, the
 * components and the web pages. The strings are separate because each unit adds to all three, yet
 * in the file they stand in different places; at the end they are joined between a fixed head and
 * tail. Ids are composed from the unit's number, and a reference is made by composing the same
 * text again. The count is shared by reference, so what a unit adds moves the loop towards its
 * end.
 */
#include "umbrello/SyntheticXmi.h"

namespace umbrello {
namespace {

// Each is written with the id "st_" plus its name, which is what common() refers to. A stereotype
// used by a unit but not listed here would not be found by the reader.
const char* const kStereotypes[] = {"EJBSessionBean",
                                    "EJBEntityBean",
                                    "EJBRemoteInterface",
                                    "EJBSessionHomeInterface",
                                    "EJBImplementation",
                                    "EJBLocalInterface",
                                    "EJBEntityLocalHomeInterface",
                                    "EJBFinderMethod",
                                    "EJBCmpField",
                                    "EJBPrimaryKeyField",
                                    "HttpServlet",
                                    "EJBReference",
                                    "reside",
                                    "EJBPrimaryKey",
                                    "ServerPage",
                                    "VirtualDirectory",
                                    "JSPTaglib",
                                    "JSPUseTaglib",
                                    "dataType"};

// Umbrello's attributes of an element, in its order.
std::string common(const std::string& id, const std::string& name, const std::string& owner,
                   const char* stereotype = nullptr) {
  // Starts with a blank so that it can follow an element name directly. The texts are pasted in
  // without escaping, so callers must pass them ready for XML.
  std::string a =
      " isSpecification=\"false\" isLeaf=\"false\" isRoot=\"false\" isAbstract=\"false\" xmi.id=\"" + id +
      "\" name=\"" + name + "\"";
  // An operation passes no owner, since it stands inside its class.
  if (!owner.empty()) a += " namespace=\"" + owner + "\"";
  a += " visibility=\"public\"";
  if (stereotype) a += std::string(" stereotype=\"st_") + stereotype + "\"";
  return a;
}

// Writes the units, one write() call each. A single writer has to serve the whole file, because
// ids_ runs on from unit to unit and keeps the operations' ids apart.
class UnitWriter {
 public:
  UnitWriter(std::string& logical, std::string& components, std::string& web, std::size_t& count)
      : logical_(logical), components_(components), web_(web), count_(count) {}

  // Writes unit i into a group that the caller has already opened in logical_ and components_. i
  // must not repeat, because the ids come from it and the reader refuses an id used twice. Unit 7
  // gives the packages p7, cp7 and w7 and classes such as Svc7 and Item7Bean. Each call adds 37 to
  // the count.
  void write(std::size_t i, const std::string& group) {
    const std::string n = std::to_string(i);
    const std::string p = "p" + n;
    logical_ += "<UML:Package" + common(p, p, group) + ">\n<UML:Namespace.ownedElement>\n";
    ++count_;
    classifier("Svc" + n, p, "EJBRemoteInterface", operation("call", "dt_String", {{"arg", "dt_String"}}));
    // The second argument of operation() is the id of the returned type. Classes use their name as
    // id, so this names the class written just before. The tagged value is matched by position
    // with the one attribute that the stereotype defines below.
    classifier("Svc" + n + "Home", p, "EJBSessionHomeInterface", operation("create", "Svc" + n, {}),
               "<UML:ModelElement.taggedValues stereotype=\"st_EJBSessionHomeInterface\">\n"
               "<UML:TaggedValue tag=\"J2EE:EJBSessionType\" "
               "value=\"Stateless\"/>\n</UML:ModelElement.taggedValues>\n");
    classifier("Svc" + n + "Bean", p, "EJBImplementation", "");
    classifier("Item" + n + "Local", p, "EJBLocalInterface", "");
    // The query goes into the comment as a documentation line. The reader splits at the first
    // equals sign, so the one in the WHERE clause stays part of the value.
    classifier("Item" + n + "LocalHome", p, "EJBEntityLocalHomeInterface",
               operation("findByName", "", {{"name", "dt_String"}}, "EJBFinderMethod",
                         "J2EE:EJBQueryLanguage = SELECT OBJECT(i) FROM Item" + n + " i WHERE i.name = ?1"));
    // The supplier is the String datatype, which generateSyntheticXmi() writes once in the
    // Datatypes folder.
    dependency("k" + n, "Item" + n + "LocalHome", "dt_String", p, "EJBPrimaryKey");
    classifier("Item" + n + "Bean", p, "EJBImplementation",
               operation("getId", "", {}, "EJBPrimaryKeyField") +
                   operation("getName", "", {}, "EJBCmpField") +
                   operation("getPrice", "", {}, "EJBCmpField"));
    // The pattern's angle brackets are written as entities, as nothing escapes them later; for
    // unit 7 the reader gets the value with real brackets around /s7.
    classifier("Servlet" + n, p, "HttpServlet", "",
               "<UML:ModelElement.taggedValues stereotype=\"st_HttpServlet\">\n"
               "<UML:TaggedValue tag=\"J2EE:ServletURLPattern\" value=\"&lt;/s" +
                   n + "&gt;\"/>\n</UML:ModelElement.taggedValues>\n");
    classifier("Helper" + n, p, nullptr, "");
    logical_ += "<UML:Association" + common("as" + n, "Ref" + n, p, "EJBReference") +
                ">\n<UML:Association.connection>\n"
                "<UML:AssociationEnd isSpecification=\"false\" xmi.id=\"as" +
                n + "a\" name=\"\" visibility=\"public\" type=\"Servlet" + n +
                "\" aggregation=\"none\" isNavigable=\"false\" changeability=\"changeable\"/>\n"
                "<UML:AssociationEnd isSpecification=\"false\" xmi.id=\"as" +
                n + "b\" name=\"\" visibility=\"public\" type=\"Svc" + n +
                "Bean\" aggregation=\"none\" isNavigable=\"true\" changeability=\"changeable\"/>\n"
                "</UML:Association.connection>\n</UML:Association>\n";
    // The association and its two ends, which are written as plain text above and so counted by
    // hand.
    count_ += 3;
    logical_ += "</UML:Namespace.ownedElement>\n</UML:Package>\n";

    // The same name as the logical package but another id: the reader merges packages by name,
    // while ids must differ. That is also why this package is not counted again.
    const std::string cp = "c" + p;
    components_ += "<UML:Package" + common(cp, p, "c" + group) + ">\n<UML:Namespace.ownedElement>\n";
    // The values must come in the order of the attributes defined for this stereotype below,
    // because the reader pairs them by position.
    component("Svc" + n + "EJB", cp, "EJBSessionBean",
              "<UML:TaggedValue tag=\"J2EE:EJBVersion\" value=\"2.0\"/>\n"
              "<UML:TaggedValue tag=\"J2EE:EJBNameInJar\" value=\"Svc" +
                  n + "\"/>\n");
    // The name in the jar is not among this stereotype's attributes, so it goes into the comment
    // as a documentation line instead of a fourth tagged value.
    component("Item" + n + "EJB", cp, "EJBEntityBean",
              "<UML:TaggedValue tag=\"J2EE:EJBVersion\" value=\"2.0\"/>\n"
              "<UML:TaggedValue tag=\"J2EE:EJBPersistenceType\" value=\"Container\"/>\n"
              "<UML:TaggedValue tag=\"J2EE:EJBCmpVersion\" value=\"2.x\"/>\n",
              "J2EE:EJBNameInJar = Item" + n);
    // The session bean's residences are its package's classes: Svc, Home, Bean, Item's, the
    // helper; the entity bean's are named one by one.
    components_ += dependencyText("rs" + n, "Svc" + n + "EJB", p, cp, "reside");
    for (const char* c : {"Local", "LocalHome", "Bean"})
      components_ += dependencyText("ri" + n + c, "Item" + n + "EJB", "Item" + n + c, cp, "reside");
    count_ += 3 + 4;  // the session bean's package holds 8 classes, less those that are the entity's
    components_ += "</UML:Namespace.ownedElement>\n</UML:Package>\n";

    const std::string w = "w" + n;
    web_ += "<UML:Package" + common(w, w, "vd") + ">\n<UML:Namespace.ownedElement>\n";
    ++count_;
    artifact("page" + n + ".jsp", w, "ServerPage");
    // Refers to the tag library package, which stands later in the file. That works because the
    // reader looks up suppliers only after it has read everything.
    web_ += dependencyText("u" + n, "page" + n + ".jsp", "tags", w, "JSPUseTaglib",
                           " comment=\"Web:uri = /WEB-INF/tlds/tags.tld\"");
    // dependencyText() does not count, so the dependency above is added here.
    ++count_;
    artifact("list" + n + ".jsp", w, "ServerPage");
    artifact("about" + n + ".html", w, nullptr);
    web_ += "</UML:Namespace.ownedElement>\n</UML:Package>\n";
  }

 private:
  // Returns the text instead of appending it, because it has to stand inside the class that
  // classifier() writes afterwards; its elements are counted already. An empty returned type means
  // no return parameter.
  std::string operation(const std::string& name, const std::string& returned,
                        std::initializer_list<std::pair<const char*, const char*>> parameters,
                        const char* stereotype = nullptr, const std::string& comment = "") {
    const std::string id = "o" + std::to_string(++ids_);
    std::string o = "<UML:Operation" + common(id, name, "", stereotype);
    if (!comment.empty()) o += " comment=\"" + comment + "\"";
    o += ">\n<UML:BehavioralFeature.parameter>\n";
    ++count_;
    if (!returned.empty()) {
      // The return parameter's id is the operation's plus "r", and the others' is the operation's
      // plus their name, as in o1r and o1arg. A parameter named "r" would therefore clash.
      o += "<UML:Parameter xmi.id=\"" + id + "r\" type=\"" + returned + "\" kind=\"return\"/>\n";
      ++count_;
    }
    for (const auto& [pn, pt] : parameters) {
      o += "<UML:Parameter isSpecification=\"false\" xmi.id=\"" + id + pn + "\" name=\"" + pn +
           "\" visibility=\"private\" type=\"" + pt + "\" value=\"\"/>\n";
      ++count_;
    }
    return o + "</UML:BehavioralFeature.parameter>\n</UML:Operation>\n";
  }
  // The name serves as the id too, so it must be unique in the file. features holds bare
  // operations, which get their wrapper here, while tags must be a complete element.
  void classifier(const std::string& name, const std::string& owner, const char* stereotype,
                  const std::string& features, const std::string& tags = "") {
    ++count_;
    logical_ += "<UML:Class" + common(name, name, owner, stereotype) + ">\n";
    if (!features.empty())
      logical_ += "<UML:Classifier.feature>\n" + features + "</UML:Classifier.feature>\n";
    logical_ += tags + "</UML:Class>\n";
  }
  // Unlike in classifier(), the stereotype must not be null, as it is also joined into the tagged
  // values' element. values holds the bare tagged values, without the wrapper.
  void component(const std::string& name, const std::string& owner, const char* stereotype,
                 const std::string& values, const std::string& comment = "") {
    ++count_;
    components_ += "<UML:Component" + common(name, name, owner, stereotype) +
                   (comment.empty() ? "" : " comment=\"" + comment + "\"") + " executable=\"0\">\n" +
                   "<UML:ModelElement.taggedValues stereotype=\"st_" + stereotype + "\">\n" + values +
                   "</UML:ModelElement.taggedValues>\n</UML:Component>\n";
  }
  void artifact(const std::string& name, const std::string& owner, const char* stereotype) {
    ++count_;
    web_ += "<UML:Artifact" + common(name, name, owner, stereotype) + " drawas=\"1\"/>\n";
  }
  void dependency(const std::string& id, const std::string& client, const std::string& supplier,
                  const std::string& owner, const char* stereotype) {
    ++count_;
    logical_ += dependencyText(id, client, supplier, owner, stereotype);
  }
  // comment must be a whole attribute with a blank before it, not just its text as in operation()
  // and component().
  static std::string dependencyText(const std::string& id, const std::string& client,
                                    const std::string& supplier, const std::string& owner,
                                    const char* stereotype, const std::string& comment = "") {
    return "<UML:Dependency isSpecification=\"false\" xmi.id=\"" + id + "\" name=\"\" namespace=\"" + owner +
           "\"" + comment + " visibility=\"public\" stereotype=\"st_" + stereotype + "\" client=\"" + client +
           "\" supplier=\"" + supplier + "\"/>\n";
  }

  std::string& logical_;
  std::string& components_;
  std::string& web_;
  std::size_t& count_;
  std::size_t ids_ = 0;
};

}  // namespace

// Asked for 100, the count starts at 8, the first group makes it 9, and units of 37 bring it to
// 46, 83 and then 120, where the loop stops with three units.
SyntheticXmi generateSyntheticXmi(std::size_t elements) {
  SyntheticXmi result;
  std::string logical, components, web;
  // Refers to the result's own field, so the total is in place when the result is returned.
  std::size_t& count = result.elements;
  count = 8;  // the roots Big, BigWeb, Tags, jdk_java, java, lang, String, and the web model's
  UnitWriter unit(logical, components, web, count);
  std::size_t i = 0;
  std::string group;
  // The second condition writes one unit even for a size of 0. It also ensures that there is an
  // open group for the lines after the loop to close.
  while (count < elements || i == 0) {
    // Units 0 to 49 go into g0, and unit 50 closes it and opens g1, in both strings alike. Only
    // one of the two folders is counted, because the reader merges them by name.
    if (i % 50 == 0) {
      if (i) {
        logical += "</UML:Namespace.ownedElement>\n</UML:Package>\n";
        components += "</UML:Namespace.ownedElement>\n</UML:Package>\n";
      }
      group = "g" + std::to_string(i / 50);
      logical += "<UML:Package" + common(group, group, "Logical_View") + ">\n<UML:Namespace.ownedElement>\n";
      components +=
          "<UML:Package" + common("c" + group, group, "Component_View") + ">\n<UML:Namespace.ownedElement>\n";
      ++count;
    }
    unit.write(i++, group);
  }
  logical += "</UML:Namespace.ownedElement>\n</UML:Package>\n";
  components += "</UML:Namespace.ownedElement>\n</UML:Package>\n";
  std::string& x = result.xmi;
  // The extra room is for the head and tail; it is only a reservation, and the string grows if
  // they need more.
  x.reserve(logical.size() + components.size() + web.size() + 8192);
  x += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XMI xmi.version=\"1.2\" verified=\"false\" "
       "xmlns:UML=\"org.omg.xmi.namespace.UML\">\n<XMI.content>\n<UML:Model xmi.id=\"m1\" "
       "name=\"Big\">\n"
       "<UML:Namespace.ownedElement>\n";
  // Umbrello's own, which its Datatypes folder has.
  x += "<UML:Stereotype" + common("folder", "folder", "m1") + "/>\n";
  // The attributes given to a stereotype here must match, in number and order, the tagged values
  // that the units write for it. The reader warns of a value without a definition and leaves it
  // out.
  for (const char* s : kStereotypes) {
    x += std::string("<UML:Stereotype") + common(std::string("st_") + s, s, "m1");
    if (std::string(s) == "EJBSessionBean")
      x += ">\n<UML:Stereotype.feature>\n<UML:Attribute name=\"J2EE:EJBVersion\" type=\"String\"/>\n"
           "<UML:Attribute name=\"J2EE:EJBNameInJar\" "
           "type=\"String\"/>\n</UML:Stereotype.feature>\n</UML:Stereotype>\n";
    else if (std::string(s) == "EJBEntityBean")
      x += ">\n<UML:Stereotype.feature>\n<UML:Attribute name=\"J2EE:EJBVersion\" type=\"String\"/>\n"
           "<UML:Attribute name=\"J2EE:EJBPersistenceType\" type=\"String\"/>\n"
           "<UML:Attribute name=\"J2EE:EJBCmpVersion\" type=\"String\"/>\n</UML:Stereotype.feature>\n"
           "</UML:Stereotype>\n";
    else if (std::string(s) == "EJBSessionHomeInterface")
      x += ">\n<UML:Stereotype.feature>\n<UML:Attribute name=\"J2EE:EJBSessionType\" type=\"String\"/>\n"
           "</UML:Stereotype.feature>\n</UML:Stereotype>\n";
    else if (std::string(s) == "HttpServlet")
      x += ">\n<UML:Stereotype.feature>\n<UML:Attribute name=\"J2EE:ServletURLPattern\" type=\"String\"/>\n"
           "</UML:Stereotype.feature>\n</UML:Stereotype>\n";
    else
      x += "/>\n";
  }
  // The folder stereotype is added by hand because common() would put "st_" before its id. Without
  // it the reader would take Datatypes for an ordinary package and pass over String, and the key
  // dependencies on it would be left out.
  x += "<UML:Model" + common("Logical_View", "Logical View", "m1") +
       ">\n<UML:Namespace.ownedElement>\n<UML:Package" + common("Datatypes", "Datatypes", "Logical_View") +
       " stereotype=\"folder\">\n<UML:Namespace.ownedElement>\n<UML:DataType" +
       common("dt_String", "String", "Datatypes", "dataType") +
       "/>\n</UML:Namespace.ownedElement>\n</UML:Package>\n";
  x += logical;
  x += "</UML:Namespace.ownedElement>\n</UML:Model>\n<UML:Model" +
       common("Component_View", "Component View", "m1") + ">\n<UML:Namespace.ownedElement>\n";
  x += components;
  // The web package stands directly in the Component View, since the reader takes it for a web
  // module only there. The line end in the comment is a character reference because XML turns a
  // literal one in an attribute into a blank, and the reader needs it to see two properties.
  x += "<UML:Package" + common("vd", "BigWeb", "Component_View", "VirtualDirectory") +
       " comment=\"Web:Context = big&#10;Web:Source Root = web\">\n<UML:Namespace.ownedElement>\n";
  x += web;
  // Closes the web package before the tag library opens, so that the library too stands at the top
  // of the Component View. The documentation line in the settings at the end gives the project's
  // name.
  x += "</UML:Namespace.ownedElement>\n</UML:Package>\n<UML:Package" +
       common("tags", "Tags", "Component_View", "JSPTaglib") +
       " comment=\"Web:File Name = tags.tld\">\n<UML:Namespace.ownedElement/>\n</UML:Package>\n"
       "</UML:Namespace.ownedElement>\n</UML:Model>\n</UML:Namespace.ownedElement>\n</UML:Model>\n</"
       "XMI.content>\n"
       "<XMI.extensions xmi.extender=\"umbrello\">\n<docsettings viewid=\"\" documentation=\"Java:project = "
       "Big\" "
       "uniqueid=\"u0\"/>\n<codegeneration>\n<codegenerator language=\"Java\"/>\n</codegeneration>\n"
       "</XMI.extensions>\n</XMI>\n";
  return result;
}

}  // namespace umbrello

/*
 * Builds one model document as XML text and checks deployment descriptors against tables of
 * element order. Small helpers each return a fragment of markup, and buildDocument joins them into
 * a shop of session, entity and message-driven beans, chosen so that each differs from the others
 * in some detail a descriptor depends on. The checking half parses a descriptor and walks its
 * tree, looking up each element's name in an order table that the caller passes in. The document
 * and the tables are built on first use and then shared, so callers get references to constant
 * data.
 */
#include "support/BeanModel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/DocumentFixture.h"
#include "support/XmlCheck.h"

namespace beanmodel {

namespace {

// The value goes into the attribute as it stands, so callers must escape it themselves: a list
// entry in angle brackets starts with &lt; and a query writes &lt; for its less-than sign.
std::string j2ee(const std::string& name, const std::string& value) {
  return "<property set=\"J2EE\" name=\"" + name + "\" value=\"" + value + "\"/>";
}

// A bean component residing in its classes.
std::string bean(const std::string& name, const std::string& stereotype, const std::string& properties,
                 const std::vector<std::string>& classes) {
  // The properties come first and the <resides> elements follow in the order of the list. The
  // classes are named, not defined, so each one also needs its own cls() fragment.
  std::string text = "<component name=\"" + name + "\" stereotype=\"" + stereotype + "\">" + properties;
  for (const auto& c : classes) text += "<resides class=\"" + c + "\"/>";
  return text + "</component>\n";
}

// The content is finished markup, such as the results of j2ee, key and op joined together.
std::string cls(const std::string& name, const std::string& stereotype, const std::string& content = "") {
  return "<class name=\"" + name + "\" stereotype=\"" + stereotype + "\">" + content + "</class>\n";
}

// Goes into the content of a home interface. The supplier is either a qualified name such as
// Store::java::lang::String or the plain name of a class in the same package, as with OrderKey.
std::string key(const std::string& supplier) {
  return "<dependency stereotype=\"EJBPrimaryKey\" supplier=\"" + supplier + "\"/>";
}

// Without a stereotype the attribute is left out altogether, not written empty, so the document
// also covers operations that carry no mark.
std::string op(const std::string& name, const std::string& stereotype = "", const std::string& content = "") {
  return "<operation name=\"" + name + "\"" +
         (stereotype.empty() ? "" : " stereotype=\"" + stereotype + "\"") + ">" + content + "</operation>";
}

// A reference association from the client bean or class to the bean, named through the end.
std::string reference(const std::string& stereotype, const std::string& client, const std::string& target,
                      const std::string& refName) {
  // The same property is written twice, on the association and on the target's end. An empty
  // refName leaves it out of both places, which gives a reference without a name.
  const std::string name = refName.empty() ? "" : j2ee("EJBRefName", refName);
  // The client's end is marked as not navigable, which gives the association its direction: from
  // the client to the target.
  return "<association stereotype=\"" + stereotype + "\">" + name + "<end supplier=\"" + client +
         "\" navigable=\"false\"/><end supplier=\"" + target + "\">" + name + "</end></association>\n";
}

// The sections follow each other as sessions, entities, message-driven bean, references and
// relationships. Later sections refer to earlier components by name, so renaming a bean means
// changing its associations as well. The relationships mix named and unnamed associations and
// several spellings of multiplicity: 1, *, 0..*, 1..* and 0..n.
std::string buildDocument() {
  // The three properties shared by the entities with container-managed persistence in the 2.x
  // style: Customer, Order, Product and Supplier.
  const std::string cmp2 =
      j2ee("EJBPersistenceType", "Container") + j2ee("EJBCmpVersion", "2.x") + j2ee("EJBVersion", "2.0");
  std::string shop;
  // Sessions
  shop += cls("CartHome", "EJBSessionHomeInterface", j2ee("EJBSessionType", "Stateful"));
  shop += cls("Cart", "EJBRemoteInterface") + cls("CartBean", "EJBImplementation");
  // The reference list has one entry that matches a bean, Shipping, and one that matches none,
  // Nobody.
  shop += bean("CartEJB", "EJBSessionBean",
               j2ee("EJBNameInJar", "Cart") + j2ee("EJBJNDIName", "shop/Cart") +
                   j2ee("EJBReferences", "&lt;Shipping,ejb/Shipping&gt;,&lt;Nobody,ejb/Nobody&gt;"),
               {"CartHome", "Cart", "CartBean"});
  shop += cls("CatalogHome", "EJBSessionHomeInterface") + cls("Catalog", "EJBRemoteInterface") +
          cls("CatalogBean", "EJBImplementation");
  // Once the XML is unescaped, the resource list holds a regular pair, a pair with blanks around
  // its second part, and an entry with no comma at all.
  shop += bean("CatalogEJB", "EJBSessionBean",
               j2ee("EJBNameInJar", "Catalog") +
                   j2ee("EJBResources",
                        "&lt;javax.sql.DataSource,jdbc/CatalogDB&gt;,&lt;javax.mail.Session, mail/Orders "
                        "&gt;,&lt;lonely&gt;"),
               {"CatalogHome", "Catalog", "CatalogBean"});
  shop += cls("PricingHome", "EJBSessionHomeInterface") + cls("Pricing", "EJBRemoteInterface") +
          cls("PricingBean", "EJBImplementation");
  // The only session bean that states its EJB version.
  shop += bean("PricingEJB", "EJBSessionBean", j2ee("EJBNameInJar", "Pricing") + j2ee("EJBVersion", "2.0"),
               {"PricingHome", "Pricing", "PricingBean"});
  // This bean has a remote and a local pair of interfaces, so both kinds occur together in one
  // session.
  shop += cls("ShippingHome", "EJBSessionHomeInterface") + cls("Shipping", "EJBRemoteInterface") +
          cls("ShippingLocalHome", "EJBSessionLocalHomeInterface") +
          cls("ShippingLocal", "EJBLocalInterface") + cls("ShippingBean", "EJBImplementation");
  shop += bean("ShippingEJB", "EJBSessionBean", j2ee("EJBNameInJar", "Shipping"),
               {"ShippingHome", "Shipping", "ShippingLocalHome", "ShippingLocal", "ShippingBean"});
  // Broken has a home and a remote interface but no implementation class.
  shop += cls("BrokenHome", "EJBSessionHomeInterface") + cls("Broken", "EJBRemoteInterface");
  shop += bean("BrokenEJB", "EJBSessionBean", j2ee("EJBNameInJar", "Broken"), {"BrokenHome", "Broken"});
  // Entities
  shop += cls("AccountHome", "EJBEntityHomeInterface", key("Store::java::lang::String"));
  shop += cls("Account", "EJBRemoteInterface") + cls("AccountBean", "EJBImplementation");
  // The one entity whose persistence is Bean. It has no persistent fields.
  shop += bean("AccountEJB", "EJBEntityBean",
               j2ee("EJBNameInJar", "Account") + j2ee("EJBPersistenceType", "Bean"),
               {"AccountHome", "Account", "AccountBean"});
  // Legacy combines the CMP version 2.x with the EJB version 1.1, so the two properties pull in
  // different directions.
  shop += cls("LegacyHome", "EJBEntityHomeInterface", key("Store::java::lang::Integer"));
  shop += cls("Legacy", "EJBRemoteInterface");
  // Its fields are attributes: a key field, a persistent field and one without a stereotype.
  // getShadow carries the field stereotype on an operation instead, the form that the 2.0 entities
  // use.
  shop += cls("LegacyBean", "EJBImplementation",
              "<attribute name=\"id\" type=\"java.lang.Integer\" stereotype=\"EJBPrimaryKeyField\"/>"
              "<attribute name=\"title\" type=\"java.lang.String\" stereotype=\"EJBCmpField\"/>"
              "<attribute name=\"cache\" type=\"java.lang.String\"/>"
              "<operation name=\"getShadow\" stereotype=\"EJBCmpField\"/>");
  shop += bean("LegacyEJB", "EJBEntityBean",
               j2ee("EJBNameInJar", "Legacy") + j2ee("EJBPersistenceType", "Container") +
                   j2ee("EJBCmpVersion", "2.x") + j2ee("EJBVersion", "1.1"),
               {"LegacyHome", "Legacy", "LegacyBean"});
  // The finders cover the cases for a query: findByName has a query and two parameters, findAll a
  // query and none, findByRegion a parameter but no query. The last parameter of findByName is
  // marked as the return value, so it does not count among the arguments.
  shop += cls("CustomerLocalHome", "EJBEntityLocalHomeInterface",
              key("Store::java::lang::String") + op("create") +
                  op("findByPrimaryKey", "", "<parameter name=\"key\" type=\"java.lang.String\"/>") +
                  op("findByName", "",
                     j2ee("EJBQueryLanguage",
                          "SELECT OBJECT(c) FROM Customer c WHERE c.name = ?1 AND c.rating &lt; ?2") +
                         "<parameter name=\"name\" type=\"java.lang.String\"/><parameter name=\"rating\" "
                         "type=\"int\"/><parameter type=\"java.util.Collection\" return=\"true\"/>") +
                  op("findAll", "", j2ee("EJBQueryLanguage", "SELECT OBJECT(c) FROM Customer c")) +
                  op("findByRegion", "", "<parameter name=\"region\" type=\"java.lang.String\"/>"));
  shop += cls("CustomerLocal", "EJBLocalInterface");
  // getName and setName are both marked, so one field is announced twice. getOrders has no
  // stereotype and shares its name with the orders end of the relationship to Order.
  shop += cls("CustomerBean", "EJBImplementation",
              op("getCustomerId", "EJBPrimaryKeyField") + op("getName", "EJBCmpField") +
                  op("setName", "EJBCmpField") + op("getOrders"));
  shop += bean("CustomerEJB", "EJBEntityBean", j2ee("EJBNameInJar", "Customer") + cmp2,
               {"CustomerLocalHome", "CustomerLocal", "CustomerBean"});
  // A compound key: its attributes orderId and line match the getters getOrderId and getLine of
  // OrderBean below, while getQuantity has no counterpart in the key.
  shop += cls("OrderKey", "EJBPrimaryKey",
              "<attribute name=\"orderId\" type=\"int\"/><attribute name=\"line\" type=\"int\"/>");
  shop += cls("OrderLocalHome", "EJBEntityLocalHomeInterface", key("OrderKey"));
  shop += cls("OrderLocal", "EJBLocalInterface");
  shop +=
      cls("OrderBean", "EJBImplementation",
          op("getOrderId", "EJBCmpField") + op("getLine", "EJBCmpField") + op("getQuantity", "EJBCmpField"));
  // The key class resides in the component along with the bean's own classes.
  shop += bean("OrderEJB", "EJBEntityBean", j2ee("EJBNameInJar", "Order") + cmp2,
               {"OrderLocalHome", "OrderLocal", "OrderBean", "OrderKey"});
  shop += cls("ProductLocalHome", "EJBEntityLocalHomeInterface", key("Store::java::lang::Integer"));
  shop += cls("ProductLocal", "EJBLocalInterface");
  // The getter is marked as key field and the setter as ordinary persistent field, both for the
  // same name.
  shop += cls("ProductBean", "EJBImplementation",
              op("getProductId", "EJBPrimaryKeyField") + op("setProductId", "EJBCmpField"));
  shop += bean("ProductEJB", "EJBEntityBean", j2ee("EJBNameInJar", "Product") + cmp2,
               {"ProductLocalHome", "ProductLocal", "ProductBean"});
  // Supplier names a key type, but its implementation class has no operation or attribute that
  // could serve as the key field.
  shop += cls("SupplierLocalHome", "EJBEntityLocalHomeInterface", key("Store::java::lang::String"));
  shop += cls("SupplierLocal", "EJBLocalInterface") + cls("SupplierBean", "EJBImplementation");
  shop += bean("SupplierEJB", "EJBEntityBean", j2ee("EJBNameInJar", "Supplier") + cmp2,
               {"SupplierLocalHome", "SupplierLocal", "SupplierBean"});
  // Message-driven
  shop += cls("AuditBean", "EJBImplementation");
  // A bean with no interfaces at all. It names Product through a property, while its reference to
  // Customer is an association further down, so both ways of writing a local reference meet in one
  // bean.
  shop += bean("AuditMDB", "EJBMessageDrivenBean",
               j2ee("EJBNameInJar", "Audit") + j2ee("JMSDestinationType", "javax.jms.Queue") +
                   j2ee("EJBLocalReferences", "&lt;Product,ejb/Product&gt;") +
                   j2ee("JMSDestinationJNDIName", "jms/AuditQueue"),
               {"AuditBean"});
  // A class that belongs to no component, so that references can also start from a plain class.
  shop += cls("CheckoutServlet", "HttpServlet");
  // References
  shop += reference("EJBReference", "CartEJB", "CatalogEJB", "ejb/Catalog");
  // The only reference without a name of its own.
  shop += reference("EJBReference", "CartEJB", "PricingEJB", "");
  shop += reference("EJBLocalReference", "AuditMDB", "CustomerEJB", "ejb/Customer");
  // Uses the name ejb/Catalog a second time, but from another client than CartEJB.
  shop += reference("EJBReference", "CheckoutServlet", "CatalogEJB", "ejb/Catalog");
  shop += reference("EJBLocalReference", "CheckoutServlet", "CustomerEJB", "ejb/LocalCustomer");
  // Relationships
  shop +=
      "<association><end name=\"customer\" supplier=\"CustomerEJB\" multiplicity=\"1\"/>"
      "<end name=\"orders\" supplier=\"OrderEJB\" multiplicity=\"*\"/></association>\n"
      "<association name=\"Order-Product\"><end name=\"orders\" supplier=\"OrderEJB\" multiplicity=\"0..*\" "
      "navigable=\"false\"/><end name=\"products\" supplier=\"ProductEJB\" "
      "multiplicity=\"1..*\"/></association>\n"
      "<association><end name=\"customers\" supplier=\"CustomerEJB\" multiplicity=\"*\"/>"
      "<end name=\"supplier\" supplier=\"SupplierEJB\" multiplicity=\"1\"/></association>\n"
      "<association name=\"Favourites\"><end name=\"fans\" supplier=\"CustomerEJB\" multiplicity=\"0..n\"/>"
      "<end name=\"favourites\" supplier=\"ProductEJB\" multiplicity=\"*\"/></association>\n";

  // The classes that the Store::java::lang keys point to. The package has to stand beside shop
  // inside the same model for those names to resolve.
  const std::string java =
      "<package name=\"java\"><package name=\"lang\"><class name=\"String\"/>"
      "<class name=\"Integer\"/></package></package>\n";
  // The second role contains an escaped ampersand and blanks, so its name must be unescaped on
  // reading and escaped again in any XML made from it.
  return "<models>\n" +
         testsupport::javaCodeModel("Store", java + "<package name=\"shop\">\n" + shop + "</package>") +
         "<securityRoles><role name=\"customer\"/><role name=\"sales &amp; marketing\"/></securityRoles>\n"
         "</models>\n";
}

}  // namespace

// Puts a carriage return before each line feed and keeps all other characters. Text that already
// has CRLF endings would get a second carriage return, so the input should have plain line feeds.
std::string crlf(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// Built at the first call and kept until the program ends, so the reference stays valid and every
// test sees the same text.
const std::string& document() {
  static const std::string text = buildDocument();
  return text;
}

namespace {

// Maps an element to its children in the order they must appear. A sequence that starts with "|"
// is a choice instead: the names after it may come in any order and number. An element without an
// entry has its children left unchecked.
std::map<std::string, std::vector<std::string>> ejbJar20Order() {
  return {
      {"ejb-jar", {"enterprise-beans", "relationships", "assembly-descriptor"}},
      {"enterprise-beans", {"|", "session", "entity", "message-driven"}},
      {"session",
       {"ejb-name", "home", "remote", "local-home", "local", "ejb-class", "session-type", "transaction-type",
        "env-entry", "ejb-ref", "ejb-local-ref", "security-role-ref", "security-identity", "resource-ref",
        "resource-env-ref"}},
      {"entity",
       {"ejb-name",
        "home",
        "remote",
        "local-home",
        "local",
        "ejb-class",
        "persistence-type",
        "prim-key-class",
        "reentrant",
        "cmp-version",
        "abstract-schema-name",
        "cmp-field",
        "primkey-field",
        "env-entry",
        "ejb-ref",
        "ejb-local-ref",
        "security-role-ref",
        "security-identity",
        "resource-ref",
        "resource-env-ref",
        "query"}},
      {"message-driven",
       {"ejb-name", "ejb-class", "transaction-type", "message-selector", "acknowledge-mode",
        "message-driven-destination", "env-entry", "ejb-ref", "ejb-local-ref", "security-identity",
        "resource-ref", "resource-env-ref"}},
      {"message-driven-destination", {"destination-type", "subscription-durability"}},
      {"cmp-field", {"field-name"}},
      {"ejb-ref", {"ejb-ref-name", "ejb-ref-type", "home", "remote", "ejb-link"}},
      {"ejb-local-ref", {"ejb-ref-name", "ejb-ref-type", "local-home", "local", "ejb-link"}},
      {"resource-ref", {"res-ref-name", "res-type", "res-auth", "res-sharing-scope"}},
      {"query", {"query-method", "result-type-mapping", "ejb-ql"}},
      {"query-method", {"method-name", "method-params"}},
      {"method-params", {"method-param"}},
      {"relationships", {"ejb-relation"}},
      {"ejb-relation", {"ejb-relation-name", "ejb-relationship-role"}},
      {"ejb-relationship-role",
       {"ejb-relationship-role-name", "multiplicity", "cascade-delete", "relationship-role-source",
        "cmr-field"}},
      {"relationship-role-source", {"ejb-name"}},
      {"cmr-field", {"cmr-field-name", "cmr-field-type"}},
      {"assembly-descriptor",
       {"security-role", "method-permission", "container-transaction", "exclude-list"}},
      {"security-role", {"role-name"}},
      {"container-transaction", {"method", "trans-attribute"}},
      {"method", {"ejb-name", "method-intf", "method-name", "method-params"}},
  };
}

// The 1.1 sequences are the 2.0 ones without what 2.0 added.
std::map<std::string, std::vector<std::string>> ejbJar11Order() {
  // The names here are taken out both as elements with a sequence of their own and as children of
  // others, so one list serves both purposes.
  const std::vector<std::string> added = {
      "relationships",    "message-driven", "local-home",           "local",
      "ejb-local-ref",    "cmp-version",    "abstract-schema-name", "security-identity",
      "resource-env-ref", "query",          "res-sharing-scope",    "exclude-list"};
  std::map<std::string, std::vector<std::string>> order;
  // The binding is by value, so the sequence is a copy that can be shortened in place.
  for (auto [name, sequence] : ejbJar20Order()) {
    if (std::find(added.begin(), added.end(), name) != added.end()) continue;
    // The session sequence, for example, shrinks from 15 names to 10: it loses local-home, local,
    // ejb-local-ref, security-identity and resource-env-ref. The "|" marker is not in the list, so
    // enterprise-beans remains a choice, now between session and entity.
    std::erase_if(sequence, [&](const std::string& n) {
      return std::find(added.begin(), added.end(), n) != added.end();
    });
    order.emplace(name, sequence);
  }
  return order;
}

}  // namespace

// The first call builds both tables whichever one is asked for. They live until the program ends,
// so callers may keep the reference.
const std::map<std::string, std::vector<std::string>>& ejbJarOrder(bool ejb20) {
  static const auto order20 = ejbJar20Order();
  static const auto order11 = ejbJar11Order();
  return ejb20 ? order20 : order11;
}

// Kept apart from the ejb-jar tables because some names recur with other children:
// enterprise-beans is a fixed sequence here, not a choice, and ejb-ref holds only a name and a
// JNDI name.
const std::map<std::string, std::vector<std::string>>& sunRiOrder() {
  static const std::map<std::string, std::vector<std::string>> order = {
      {"j2ee-ri-specific-information",
       {"server-name", "rolemapping", "web", "enterprise-beans", "app-client"}},
      {"web", {"module-name", "context-root", "ejb-ref", "resource-ref", "resource-env-ref"}},
      {"enterprise-beans", {"module-name", "unique-id", "ejb", "join-object", "cmpresource"}},
      {"ejb",
       {"ejb-name", "jndi-name", "ejb-ref", "ior-security-config", "principal", "resource-ref",
        "resource-env-ref", "mdb-connection-factory", "gen-classes", "ejb20-cmp", "cmp"}},
      {"ejb20-cmp", {"sql-statement", "create-table-deploy", "delete-table-undeploy"}},
      {"cmp", {"sql-statement", "create-table-deploy", "delete-table-undeploy"}},
      {"cmpresource", {"ds-jndi-name", "default-resource-principal"}},
      {"ejb-ref", {"ejb-ref-name", "jndi-name"}},
      {"resource-ref", {"res-ref-name", "jndi-name", "default-resource-principal"}},
  };
  return order;
}

namespace {

// Checks the children of the elements below the node, not the node itself, so passing the document
// makes the root element the first one checked.
void checkTree(const pugi::xml_node& node, const std::map<std::string, std::vector<std::string>>& order) {
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    const auto it = order.find(child.name());
    if (it != order.end()) {
      // The trace ends with this block, before the recursion, so a failure names just the element
      // whose children are wrong and not all of its ancestors.
      SCOPED_TRACE(std::string("children of <") + child.name() + ">");
      const std::vector<std::string>& sequence = it->second;
      if (!sequence.empty() && sequence.front() == "|") {
        // The search starts after the marker, so "|" itself is never accepted as an element name.
        for (const pugi::xml_node& grandChild : child.children())
          EXPECT_NE(std::find(sequence.begin() + 1, sequence.end(), grandChild.name()), sequence.end())
              << grandChild.name();
      } else {
        EXPECT_TRUE(testsupport::childrenInOrder(child, sequence));
      }
    }
    // Goes down even when the element has no entry, because elements further below may have one.
    checkTree(child, order);
  }
}

}  // namespace

void expectWellFormedInOrder(const std::string& text,
                             const std::map<std::string, std::vector<std::string>>& order,
                             pugi::xml_document& doc) {
  // The assertion is fatal, so text that does not parse is reported once and the order check is
  // skipped. It only leaves this function: the caller carries on, and can use doc for checks of
  // its own after a successful parse.
  ASSERT_TRUE(testsupport::parsesAsXml(text, doc));
  checkTree(doc, order);
}

}  // namespace beanmodel

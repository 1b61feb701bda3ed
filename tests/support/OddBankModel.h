#pragma once

// A small bank whose names are everything the sample's are not: "&", blanks, non-ASCII
// letters, names that the XML-name rule makes equal, and reference names shared between
// beans and between a page and a servlet. Every bean is EJB 1.1 but Rates, which has only
// local interfaces.
//
// Model Bank (Java code), package bank:
//   TellerEJB ["Kasse Zürich"]  session, JNDI "bank/Kasse Zürich"; references Vault as
//                               "ejb/Vault&Co", Ledger as "ejb/Vault Co", and through
//                               "EJBReferences" Ledger as "ejb/Ledger&Book"
//   VaultEJB ["Vault&Safe"]     session, JNDI from its home; references Ledger as "ejb/Vault&Co"
//   LedgerEJB ["Ledger"]        bean-managed entity; "EJBResources" names jdbc/Old, then
//                               " jdbc/Ledger&Main " (the last counts)
//   RatesEJB ["Rates"]          session, EJB 2.0, local interfaces only
//   web.KasseServlet            servlet; references Vault remotely as "ejb/Kasse" and "ejb/Shared"
// Model BankWeb (web files, source root "web"):
//   "Zahlung "/überweisen.jsp   references Teller remotely as "ejb/Kasse", Rates locally as
//                               "ejb/Shared"; both names are used again by the servlet
//   index.jsp, lost.jsp (no file name), escape.jsp (its file name leads outside)

#include <string>

namespace descriptortest {

inline std::string oddBankDocument() {
  auto j2ee = [](const char* name, const char* value) {
    return std::string("<property set=\"J2EE\" name=\"") + name + "\" value=\"" + value + "\"/>";
  };
  auto bean = [](const char* name, const char* stereotype, const std::string& properties,
                 std::initializer_list<const char*> classes) {
    std::string text =
        std::string("<component name=\"") + name + "\" stereotype=\"" + stereotype + "\">" + properties;
    for (const char* c : classes) text += std::string("<resides class=\"") + c + "\"/>";
    return text + "</component>\n";
  };
  auto cls = [](const char* name, const char* stereotype, const std::string& content = "") {
    return std::string("<class name=\"") + name + "\" stereotype=\"" + stereotype + "\">" + content +
           "</class>\n";
  };
  // An association from the client to the bean, named in the client's property set.
  auto reference = [](const char* stereotype, const char* client, const char* target, const char* set,
                      const char* name) {
    const std::string property =
        std::string("<property set=\"") + set + "\" name=\"EJBRefName\" value=\"" + name + "\"/>";
    return std::string("<association stereotype=\"") + stereotype + "\">" + property + "<end supplier=\"" +
           client + "\" navigable=\"false\"/><end supplier=\"" + target + "\">" + property +
           "</end></association>\n";
  };

  std::string bank;
  bank += cls("TellerHome", "EJBSessionHomeInterface") + cls("Teller", "EJBRemoteInterface") +
          cls("TellerBean", "EJBImplementation");
  bank += bean("TellerEJB", "EJBSessionBean",
               j2ee("EJBNameInJar", "Kasse Zürich") + j2ee("EJBJNDIName", "bank/Kasse Zürich") +
                   j2ee("EJBVersion", "1.1") + j2ee("EJBReferences", "&lt;Ledger,ejb/Ledger&amp;Book&gt;"),
               {"TellerHome", "Teller", "TellerBean"});
  bank += cls("VaultHome", "EJBSessionHomeInterface") + cls("Vault", "EJBRemoteInterface") +
          cls("VaultBean", "EJBImplementation");
  bank +=
      bean("VaultEJB", "EJBSessionBean", j2ee("EJBNameInJar", "Vault&amp;Safe") + j2ee("EJBVersion", "1.1"),
           {"VaultHome", "Vault", "VaultBean"});
  bank += cls("LedgerHome", "EJBEntityHomeInterface",
              "<dependency stereotype=\"EJBPrimaryKey\" supplier=\"Bank::java::lang::String\"/>") +
          cls("Ledger", "EJBRemoteInterface") + cls("LedgerBean", "EJBImplementation");
  bank +=
      bean("LedgerEJB", "EJBEntityBean",
           j2ee("EJBNameInJar", "Ledger") + j2ee("EJBJNDIName", "bank/Ledger") + j2ee("EJBVersion", "1.1") +
               j2ee("EJBPersistenceType", "Bean") +
               j2ee("EJBResources",
                    "&lt;javax.sql.DataSource,jdbc/Old&gt;,&lt;javax.sql.DataSource, jdbc/Ledger&amp;Main "
                    "&gt;"),
           {"LedgerHome", "Ledger", "LedgerBean"});
  bank += cls("RatesLocalHome", "EJBSessionLocalHomeInterface") + cls("RatesLocal", "EJBLocalInterface") +
          cls("RatesBean", "EJBImplementation");
  bank += bean("RatesEJB", "EJBSessionBean", j2ee("EJBNameInJar", "Rates") + j2ee("EJBVersion", "2.0"),
               {"RatesLocalHome", "RatesLocal", "RatesBean"});
  bank += "<package name=\"web\">" +
          cls("KasseServlet", "HttpServlet", j2ee("ServletURLPattern", "&lt;/kasse&gt;")) + "</package>\n";
  bank += reference("EJBReference", "TellerEJB", "VaultEJB", "J2EE", "ejb/Vault&amp;Co");
  bank += reference("EJBReference", "TellerEJB", "LedgerEJB", "J2EE", "ejb/Vault Co");
  bank += reference("EJBReference", "VaultEJB", "LedgerEJB", "J2EE", "ejb/Vault&amp;Co");
  bank += reference("EJBReference", "Bank::bank::web::KasseServlet", "VaultEJB", "Web", "ejb/Kasse");
  bank += reference("EJBReference", "Bank::bank::web::KasseServlet", "VaultEJB", "Web", "ejb/Shared");
  bank += reference("EJBReference", "BankWeb::Zahlung ::überweisen.jsp", "TellerEJB", "Web", "ejb/Kasse");
  bank +=
      reference("EJBLocalReference", "BankWeb::Zahlung ::überweisen.jsp", "RatesEJB", "Web", "ejb/Shared");

  const std::string java =
      "<package name=\"java\"><package name=\"lang\"><class name=\"String\"/></package></package>\n";
  auto page = [](const char* name, const char* fileName) {
    const std::string file =
        *fileName ? std::string("<property set=\"Web\" name=\"File Name\" value=\"") + fileName + "\"/>" : "";
    return std::string("<class name=\"") + name + "\" stereotype=\"ServerPage\">" + file + "</class>\n";
  };
  return "<models>\n<model name=\"Bank\" kinds=\"Java\" outputLocation=\"classes\">"
         "<property set=\"Java\" name=\"JavaModelType\" value=\"Code\"/>\n" +
         java + "<package name=\"bank\">\n" + bank +
         "</package>\n</model>\n"
         "<model name=\"BankWeb\" stereotype=\"VirtualDirectory\" kinds=\"Web\" projectRoot=\"project\">"
         "<property set=\"Web\" name=\"Source Root\" value=\"web\"/>\n" +
         "<package name=\"Zahlung \">" + page("überweisen.jsp", "überweisen.jsp") + "</package>\n" +
         page("index.jsp", "index.jsp") + page("lost.jsp", "") + page("escape.jsp", "../escape.jsp") +
         "</model>\n</models>\n";
}

}  // namespace descriptortest

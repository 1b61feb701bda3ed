#pragma once

// The text of sun-j2ee-ri.xml, the Reference Implementation 1.3 runtime descriptor of an
// application: the web module's context root and the JNDI names its EJB references bind to,
// then each selected bean's JNDI name and references, and for container-managed beans the
// data source and whether tables are created on deploy.
//
// Writes no file: the service stores the text.

#include <functional>
#include <string>
#include <vector>

#include "host/Host.h"

namespace modeldoc {

class DescriptorLines;
class ModelDocument;

class SunRiWriter {
 public:
  using Log = std::function<void(const std::string&)>;

  SunRiWriter(const ModelDocument& document, Log log);

  void setEncoding(const std::string& encoding) { encoding_ = encoding; }
  // The archive names inside the EAR that the modules are matched by.
  void setModuleNames(const std::string& ejbJar, const std::string& war) {
    ejbJarName_ = ejbJar;
    warName_ = war;
  }

  // The whole file for the selected elements: beans go into the EJB module, every other
  // element (servlets, web files) into the web module. A module with no selected element
  // is left out. The file binds what the other descriptors declare: a bean's remote
  // references and resources as ejb-jar.xml declares them, the web module's remote
  // references as web.xml holds them (one per name, the first that web gathering meets).
  // A bean that ejb-jar.xml cannot describe is left out with a log line.
  std::string getText(const std::vector<host::Element*>& selected, const std::string& dataSource,
                      bool createTable, const std::string& webContextRoot);

 private:
  void writeWebEjbRefs(DescriptorLines& out, const std::vector<host::Element*>& elements);
  void writeBeanEjbRefs(DescriptorLines& out, host::Element* bean, const std::vector<host::Element*>& beans);

  const ModelDocument& document_;
  Log log_;
  std::string encoding_ = "UTF-8";
  std::string ejbJarName_ = "EJBJar.jar";
  std::string warName_ = "WebJar.war";
};

}  // namespace modeldoc

#pragma once

// Writes the WebLogic 5.1 RDBMS persistence file of one container-managed entity bean,
// weblogic-cmp-rdbms-<bean>.xml: its table, attribute-to-column map and finder list. The
// target makes one instance per bean and fills "$POOL_NAME".

#include <string>

class CDeployVeskCommon;
class IController;
namespace host {
class Element;
}

class CWeblogic51_CMPHelper {
 public:
  // Appends the table name, the attribute map and the finder list of the bean. The table
  // is the mapped one, else the remote interface's name in upper case, else the local
  // interface's; "" for a bean with neither.
  void getCMPForClass(IController* controller, host::Element* bean);
  // Columns come from the database mapping when the bean last asked about has a table.
  std::string getAttributeMap(host::Element* bean);
  // "" without a home interface; findByPrimaryKey is never listed.
  std::string getFinderList(host::Element* homeInterface) const;
  std::string getHeader() const;
  std::string getFooter() const;
  // The whole file: XML declaration, header, body and footer.
  std::string getCMPString(CDeployVeskCommon& common) const;

 private:
  IController* controller_ = nullptr;
  std::string body_;
};

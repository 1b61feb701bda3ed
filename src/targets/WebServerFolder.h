#pragma once

// What the web-server target can tell, before it copies a WAR, about the web tier it packed
// and the folder it copies into: a WAR whose classes use javax.servlet is a dead application
// in a Tomcat 10 or later application folder (Tomcat runs jakarta.servlet there), and lives
// in that Tomcat's legacy folder, where its migration tool converts it, or on a javax server.

#include <filesystem>
#include <string>

namespace webserver {

// Whether a class file below the folder (the WAR's WEB-INF/classes) refers to a javax.servlet
// class. JARs in WEB-INF/lib are not opened.
bool usesJavaxServlet(const std::filesystem::path& classes);

// The destination folder as the Tomcat it belongs to tells, when it belongs to one: its
// parent holds conf/server.xml.
struct TomcatFolder {
  bool isTomcat = false;
  // Tomcat 10 or later: its servlet API is jakarta.servlet (its conf/web.xml, else the
  // lib/servlet-api.jar of its base or of serverHome, tells).
  bool runsJakarta = false;
  // The Host's legacyAppBase ("webapps-javaee" unless server.xml names another), where a
  // javax WAR is converted as it is deployed; the destination may be that folder itself.
  std::filesystem::path legacyFolder;
  bool isLegacyFolder = false;

  // A javax WAR copied here will not start.
  bool refusesJavax() const { return isTomcat && runsJakarta && !isLegacyFolder; }
};

TomcatFolder describeTomcatFolder(const std::filesystem::path& destination, const std::string& serverHome);

// What to do instead, for a message: the legacy folder with the migration tool, or Jetty 9.
std::string javaxWayOut(const TomcatFolder& folder);

}  // namespace webserver

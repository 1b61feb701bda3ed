/*
 * Tells from files on disk whether compiled classes or a Tomcat folder belong to the javax or the
 * jakarta servlet API. describeTomcatFolder asks several files in turn; one that is missing or
 * unreadable gives no verdict and passes the question on, and with no verdict at all javax is
 * assumed. usesJavaxServlet separately searches the classes of the web application.
 */
#include "targets/WebServerFolder.h"

#include <cstddef>
#include <optional>
#include <system_error>

#include "platform/InputFile.h"

namespace fs = std::filesystem;

namespace webserver {

namespace {

// More than any class file or descriptor of these folders holds.
constexpr std::size_t kMaxRead = 8u << 20;

// The file's bytes, "" for one that is missing, unreadable or too large.
std::string readSmallFile(const fs::path& file) {
  std::string bytes, why;
  return platform::readInputFile(file.string(), kMaxRead, &bytes, &why) ? bytes : std::string();
}

// A JAR names its entries uncompressed, so a package is found by its folder's name.
std::optional<bool> jarHoldsJakarta(const fs::path& jar) {
  const std::string bytes = readSmallFile(jar);
  // Looked for first, so a JAR that names both packages counts as jakarta.
  if (bytes.find("jakarta/servlet/") != std::string::npos) return true;
  if (bytes.find("javax/servlet/") != std::string::npos) return false;
  return std::nullopt;
}

// The namespace of conf/web.xml, the server's defaults for every application.
std::optional<bool> webXmlIsJakarta(const fs::path& webXml) {
  const std::string text = readSmallFile(webXml);
  if (text.find("https://jakarta.ee/xml/ns/jakartaee") != std::string::npos) return true;
  if (text.find("xmlns.jcp.org/xml/ns/javaee") != std::string::npos ||
      text.find("java.sun.com/xml/ns/") != std::string::npos)
    return false;
  return std::nullopt;
}

// The first legacyAppBase="..." of server.xml, "" for none.
std::string legacyAppBase(const std::string& serverXml) {
  const std::string key = "legacyAppBase=";
  const std::size_t at = serverXml.find(key);
  if (at == std::string::npos || at + key.size() >= serverXml.size()) return {};
  const char quote = serverXml[at + key.size()];
  if (quote != '"' && quote != '\'') return {};
  const std::size_t end = serverXml.find(quote, at + key.size() + 1);
  if (end == std::string::npos) return {};
  // With the key at 10 its 14 characters put the quote at 24; a closing quote at 28 leaves 28 - 10
  // - 14 - 1 = 3 characters from 25 on.
  return serverXml.substr(at + key.size() + 1, end - at - key.size() - 1);
}

}  // namespace

bool usesJavaxServlet(const fs::path& classes) {
  // With an error code, a missing or unreadable folder ends the walk with false instead of an
  // exception.
  std::error_code ec;
  for (fs::recursive_directory_iterator it(classes, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".class") continue;
    // A class file stores the names of the classes it uses as plain text with slashes, so a byte
    // search finds them.
    if (readSmallFile(it->path()).find("javax/servlet/") != std::string::npos) return true;
  }
  return false;
}

TomcatFolder describeTomcatFolder(const fs::path& destination, const std::string& serverHome) {
  TomcatFolder folder;
  // "webapps/" names the folder "webapps" names.
  fs::path dir = destination.lexically_normal();
  // Without this the parent of "webapps/" would be "webapps" itself, and conf would be sought
  // inside it.
  if (!dir.has_filename()) dir = dir.parent_path();
  const fs::path base = dir.parent_path();
  std::error_code ec;
  // The defaults returned here make refusesJavax false for any other folder.
  if (!fs::is_regular_file(base / "conf" / "server.xml", ec)) return folder;
  folder.isTomcat = true;

  std::optional<bool> jakarta = webXmlIsJakarta(base / "conf" / "web.xml");
  if (!jakarta) jakarta = jarHoldsJakarta(base / "lib" / "servlet-api.jar");
  if (!jakarta && !serverHome.empty())
    jakarta = jarHoldsJakarta(fs::path(serverHome) / "lib" / "servlet-api.jar");
  folder.runsJakarta = jakarta.value_or(false);

  std::string legacy = legacyAppBase(readSmallFile(base / "conf" / "server.xml"));
  if (legacy.empty()) legacy = "webapps-javaee";
  // A relative name counts from the Tomcat base, not from the current directory.
  folder.legacyFolder = fs::path(legacy).is_absolute() ? fs::path(legacy) : base / legacy;
  const fs::path normalLegacy = folder.legacyFolder.lexically_normal();
  // equivalent sees through symbolic links but fails when a folder does not exist; the comparison
  // of the paths then decides.
  folder.isLegacyFolder = fs::equivalent(normalLegacy, dir, ec) || dir == normalLegacy;
  return folder;
}

std::string javaxWayOut(const TomcatFolder& folder) {
  return "give it to Tomcat through " + folder.legacyFolder.string() +
         " instead, with Tomcat's migration tool in Tomcat's lib folder (Debian's "
         "tomcat-jakartaee-migration), "
         "which converts it as Tomcat deploys it, or deploy it to a javax server such as Jetty 9";
}

}  // namespace webserver

#pragma once

// A Tomcat 10 of the test's own: Debian's tomcat10 (CATALINA_HOME=/usr/share/tomcat10) run
// with `catalina.sh run` over a CATALINA_BASE in a temporary folder, its conf copied from
// /usr/share/tomcat10/etc, with
//   - one HTTP connector on 127.0.0.1 and a free port,
//   - backgroundProcessorDelay="1", so a WAR dropped in is deployed within a second or two,
//   - xmlValidation and xmlNamespaceAware on every context, so Tomcat checks web.xml,
//   - the javax-to-jakarta migration in lib/: a WAR dropped into webapps-javaee is converted
//     into webapps and deployed there.
// It is started by the constructor, polled until it answers, and stopped by its process id
// when the object goes, also when the test fails.

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "support/TestSupport.h"

namespace targettest {

class TomcatServer {
 public:
  // "" when a server can be started here, else why not.
  static std::string unavailable();

  // Raises std::runtime_error, with the server's output, when it does not come up.
  TomcatServer();
  ~TomcatServer();
  TomcatServer(const TomcatServer&) = delete;
  TomcatServer& operator=(const TomcatServer&) = delete;

  // "http://127.0.0.1:<port>"
  std::string url() const;
  // Where a J2EE 1.2/1.3 (javax) WAR is dropped.
  std::filesystem::path legacyApps() const { return base_.path() / "webapps-javaee"; }
  std::filesystem::path apps() const { return base_.path() / "webapps"; }
  // Everything in logs/: the server's log files and its console output.
  std::string log() const;
  // The lines of the log at level SEVERE.
  std::string severeLines() const;
  // Stops the server, which writes out the rest of its log; the destructor does it otherwise.
  void stop();

 private:
  void writeConfiguration();
  void start();

  testsupport::ScopedTempDir base_{false};
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace targettest

#pragma once

// Real web servers of the test's own, each run in the foreground over a base folder in a
// temporary folder with one HTTP connector on 127.0.0.1 and a free port. The constructor starts
// the server and polls it until it answers; it is stopped by its process group when the object
// goes, also when the test fails.
//
//   TomcatServer: Debian's tomcat10 (CATALINA_HOME=/usr/share/tomcat10), `catalina.sh run` over
//     a CATALINA_BASE whose conf is copied from /usr/share/tomcat10/etc, with
//     backgroundProcessorDelay="1" (a WAR dropped in is deployed within a second or two),
//     xmlValidation and xmlNamespaceAware on every context (Tomcat checks web.xml), and the
//     javax-to-jakarta migration in lib/: a WAR dropped into webapps-javaee is converted into
//     webapps and deployed there.
//   JettyServer: Debian's jetty9 (9.4, jetty.home=/usr/share/jetty9), `java -jar start.jar` over
//     a jetty.base with the modules deploy, http and jsp, scanning webapps/ every second.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace targettest {

class WebServer {
 public:
  virtual ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // "http://127.0.0.1:<port>"
  std::string url() const;
  // Where a WAR is dropped to be deployed.
  std::filesystem::path apps() const { return base_.path() / "webapps"; }
  // Everything in logs/: the server's log files and its console output.
  std::string log() const;
  // The log's lines that hold this text (" SEVERE ", ":WARN:").
  std::string linesWith(const std::string& text) const;
  // Stops the server, which writes out the rest of its log; the destructor does it otherwise.
  void stop();

 protected:
  WebServer();
  const std::filesystem::path& base() const { return base_.path(); }
  int port() const { return port_; }
  // Starts argv (its console in logs/console.out) with the environment given instead of
  // this process's, and waits until it answers; raises std::runtime_error with its log when
  // it ends before or does not answer within 60 seconds.
  void start(const std::string& name, std::vector<std::string> argv, std::vector<std::string> environment);

 private:
  testsupport::ScopedTempDir base_{false};
  int port_ = 0;
  pid_t pid_ = -1;
};

class TomcatServer : public WebServer {
 public:
  // "" when a server can be started here, else why not.
  static std::string unavailable();
  TomcatServer();
  // Where a J2EE 1.2/1.3 (javax) WAR is dropped.
  std::filesystem::path legacyApps() const { return base() / "webapps-javaee"; }
  std::string severeLines() const { return linesWith(" SEVERE "); }
};

class JettyServer : public WebServer {
 public:
  // "" when a server can be started here, else why not.
  static std::string unavailable();
  JettyServer();
};

// The environment of this process without the variables whose names start with one of these.
std::vector<std::string> environmentWithout(const std::vector<std::string>& prefixes);

}  // namespace targettest

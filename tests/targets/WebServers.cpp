/*
 * Runs a real Tomcat or Jetty as a child process over a temporary folder of its own. The base
 * constructor picks the port and makes the common folders first, so the derived constructors can
 * write that port into their configuration before they call start(). start() spawns the process
 * and polls it over HTTP, while stop() signals its whole process group and is what the destructor
 * calls too. They share pid_, which is above zero only while there is a child to stop and reap.
 */
#include "targets/WebServers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/TestJdk.h"
#include "targets/HttpProbe.h"

// POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace fs = std::filesystem;

namespace targettest {

namespace {

const fs::path kTomcatHome = "/usr/share/tomcat10";
const fs::path kMigrationLib = "/usr/share/tomcat-jakartaee-migration/lib";
const fs::path kJettyHome = "/usr/share/jetty9";

// The migration tool's jar, whatever its version; empty when it is not installed.
fs::path migrationJar() {
  // With the error_code forms a missing folder throws nothing: the loop does not run and the
  // result is the empty path.
  std::error_code ec;
  for (fs::directory_iterator it(kMigrationLib, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with("jakartaee-migration") && name.ends_with(".jar")) return it->path();
  }
  return {};
}

// A port nothing listens on just now.
int freePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("no socket for a free port");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  // The address still holds port 0, which lets the kernel choose one; getsockname then reads back
  // which it chose.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  // Checked after the close, so the socket is released on the failing path too.
  if (port == 0) throw std::runtime_error("no free port on 127.0.0.1");
  return port;
}

std::string replaced(std::string text, const std::string& what, const std::string& with) {
  // Each search begins at the start again, so the new text must not contain the old one and the
  // old one must not be empty, or the loop would not end.
  for (std::size_t at; (at = text.find(what)) != std::string::npos;) text.replace(at, what.size(), with);
  return text;
}

// Port -1 on Server means no shutdown port: the connector's port is the only one to choose, and
// the server is ended by signal.
const char* const kTomcatServerXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Server port="-1" shutdown="SHUTDOWN">
  <Service name="Catalina">
    <Connector port="@PORT@" address="127.0.0.1" protocol="HTTP/1.1" connectionTimeout="20000"/>
    <Engine name="Catalina" defaultHost="localhost" backgroundProcessorDelay="1">
      <Host name="localhost" appBase="webapps" legacyAppBase="webapps-javaee" unpackWARs="true"
            autoDeploy="true"/>
    </Engine>
  </Service>
</Server>
)";

// As conf/context.xml this holds the defaults of every web application, so a WAR is validated
// without a setting of its own.
const char* const kTomcatContextXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Context xmlValidation="true" xmlNamespaceAware="true">
  <WatchedResource>WEB-INF/web.xml</WatchedResource>
</Context>
)";

// What Debian's own start.ini of jetty9 starts, less what the sample does not need.
const char* const kJettyStartIni = R"(--module=deploy,http,jsp
jetty.http.host=127.0.0.1
jetty.http.port=@PORT@
jetty.deploy.scanInterval=1
)";

// A short-lived server: start quickly rather than run fast.
const char* const kQuickJvm = "-XX:TieredStopAtLevel=1 -XX:+UseSerialGC -Xshare:auto";

}  // namespace

std::vector<std::string> environmentWithout(const std::vector<std::string>& prefixes) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    bool dropped = false;
    // The comparison runs over the whole "NAME=value" text: "JAVA_" drops JAVA_HOME=... and
    // JAVA_OPTS=... but keeps JAVA=...
    for (const std::string& prefix : prefixes) dropped = dropped || text.starts_with(prefix);
    if (!dropped) environment.push_back(text);
  }
  return environment;
}

// ---- Any web server -------------------------------------------------------------------------

WebServer::WebServer() : port_(freePort()) {
  // logs must exist before start(), because opening console.out in the child creates the file but
  // not its folder.
  for (const char* folder : {"logs", "temp", "webapps"}) fs::create_directories(base_.path() / folder);
}

// Members are destroyed after this body, so the server has ended before base_ goes.
WebServer::~WebServer() { stop(); }

std::string WebServer::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void WebServer::start(const std::string& name, std::vector<std::string> args,
                      std::vector<std::string> environment) {
  const std::string console = (base_.path() / "logs/console.out").string();
  std::vector<char*> argv, envp;
  // The pointers lead into the strings of the by-value parameters, which stay alive and unchanged
  // until posix_spawn has returned.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  for (std::string& text : environment) envp.push_back(text.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The child carries these actions out in the order they are added: output is opened first, then
  // errors are joined to it, so both end up in one file.
  posix_spawn_file_actions_addopen(&actions, 1, console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addchdir_np(&actions, base_.path().c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own process group, so that stopping it reaches every process it started.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 makes the child's own pid the group's number, which is why stop() can signal -pid_.
  posix_spawnattr_setpgroup(&attributes, 0);
  const int rc = ::posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // posix_spawn returns its error instead of setting errno, and pid_ is then unspecified; -1 keeps
  // stop() from signalling a process that is not ours.
  if (rc != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + name);
  }

  httpprobe::Url root;
  httpprobe::parseUrl(url() + "/", root, nullptr);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    // Any HTTP status counts as an answer, even a 404 from a server that has no application yet.
    if (httpprobe::get(root, 1000).status != 0) return;
    int status = 0;
    // This call also reaps the ended child, so its pid must be forgotten: the system may give the
    // number to another process.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      throw std::runtime_error(name + " ended before it answered:\n" + log());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Stopping first lets the server finish its log files before log() reads them for the message.
  stop();
  throw std::runtime_error(name + " did not answer within 60 seconds:\n" + log());
}

void WebServer::stop() {
  // Makes a second call harmless, and keeps kill from getting 0 or 1, which would name other
  // processes than the server's.
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  int status = 0;
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    // SIGTERM gets 15 seconds to work; after that SIGKILL cannot be ignored, so the blocking wait
    // that follows comes to an end.
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(-pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  pid_ = -1;
}

std::string WebServer::log() const {
  std::string text;
  std::error_code ec;
  // The files come in whatever order the folder gives them, so each gets a heading with its name.
  for (fs::directory_iterator it(base_.path() / "logs", ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    text += "==== " + it->path().filename().string() + "\n" + testsupport::readFile(it->path());
  }
  return text;
}

std::string WebServer::linesWith(const std::string& piece) const {
  std::string found;
  std::stringstream in(log());
  for (std::string line; std::getline(in, line);)
    if (line.find(piece) != std::string::npos) found += line + "\n";
  return found;
}

// ---- Tomcat 10 ------------------------------------------------------------------------------

std::string TomcatServer::unavailable() {
  if (!fs::is_regular_file(kTomcatHome / "bin/catalina.sh") || !fs::is_directory(kTomcatHome / "etc"))
    return "Debian's tomcat10 is not installed (tools/install-deps.sh installs it)";
  if (migrationJar().empty())
    return "Debian's tomcat-jakartaee-migration is not installed (tools/install-deps.sh installs it)";
  if (packagingtest::jdkHome().empty()) return "no JDK found for Tomcat";
  return "";
}

TomcatServer::TomcatServer() {
  for (const char* folder : {"conf", "lib", "work", "webapps-javaee"})
    fs::create_directories(base() / folder);
  // Must come before the two writes below, which replace the copied server.xml and context.xml.
  fs::copy(kTomcatHome / "etc", base() / "conf", fs::copy_options::recursive);
  testsupport::writeFile(base() / "conf/server.xml",
                         replaced(kTomcatServerXml, "@PORT@", std::to_string(port())));
  testsupport::writeFile(base() / "conf/context.xml", kTomcatContextXml);
  fs::create_symlink(migrationJar(), base() / "lib" / migrationJar().filename());

  // Inherited settings are removed first and our own added after, so no name appears twice.
  std::vector<std::string> environment = environmentWithout({"CATALINA_", "JAVA_"});
  environment.push_back("CATALINA_HOME=" + kTomcatHome.string());
  environment.push_back("CATALINA_BASE=" + base().string());
  environment.push_back("JAVA_HOME=" + packagingtest::jdkHome());
  environment.push_back(std::string("JAVA_OPTS=") + kQuickJvm);
  start("Tomcat", {"/bin/sh", (kTomcatHome / "bin/catalina.sh").string(), "run"}, environment);
}

// ---- Jetty 9.4 ------------------------------------------------------------------------------

std::string JettyServer::unavailable() {
  if (!fs::is_regular_file(kJettyHome / "start.jar") || !fs::is_directory(kJettyHome / "modules"))
    return "Debian's jetty9 is not installed (tools/install-deps.sh installs it)";
  if (packagingtest::jdkHome().empty()) return "no JDK found for Jetty";
  return "";
}

JettyServer::JettyServer() {
  testsupport::writeFile(base() / "start.ini", replaced(kJettyStartIni, "@PORT@", std::to_string(port())));
  std::vector<std::string> args = {packagingtest::jdkHome() + "/bin/java"};
  // No shell splits this command line, so the options are separated here; they must stand before
  // -jar, since what follows the jar goes to Jetty as arguments.
  std::istringstream options(kQuickJvm);
  for (std::string option; options >> option;) args.push_back(option);
  // Jetty unpacks each WAR in java.io.tmpdir: the base's own.
  args.insert(args.end(),
              {"-Djava.io.tmpdir=" + (base() / "temp").string(), "-jar", (kJettyHome / "start.jar").string(),
               "jetty.home=" + kJettyHome.string(), "jetty.base=" + base().string()});
  start("Jetty", args, environmentWithout({"JETTY_", "JAVA_"}));
}

}  // namespace targettest

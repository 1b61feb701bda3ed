/*
 * Runs a private Tomcat as a child process for tests. Constructing the object writes a
 * CATALINA_BASE folder and then spawns catalina.sh over it, and the constructor returns once the
 * server answers HTTP. The configuration has to come first, because it picks the port that url()
 * and the polling use and creates the logs folder the console output is opened in. pid_ ties
 * starting and stopping together: it is positive while a child still has to be reaped and -1
 * otherwise. The logs live in the temporary folder, so they can be read after stop() while the
 * object exists.
 */
#include "targets/TomcatServer.h"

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
#include <vector>

#include "support/TestJdk.h"
#include "targets/HttpProbe.h"

extern char** environ;

namespace fs = std::filesystem;

namespace targettest {

namespace {

const fs::path kHome = "/usr/share/tomcat10";
const fs::path kMigrationLib = "/usr/share/tomcat-jakartaee-migration/lib";

// The migration tool's jar, whatever its version; empty when it is not installed.
fs::path migrationJar() {
  // The error_code overloads make a missing folder end the loop instead of throwing, so
  // unavailable() gets an empty path to report.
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
  // Stays 0 if bind or getsockname fails, so both failures pass through the one close before the
  // throw. Binding to port 0 lets the kernel choose the number.
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  if (port == 0) throw std::runtime_error("no free port on 127.0.0.1");
  return port;
}

// Server port -1 turns off Tomcat's shutdown port, so the process is ended by signal. @PORT@ is
// filled in by writeConfiguration().
const char* const kServerXml = R"(<?xml version="1.0" encoding="UTF-8"?>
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

const char* const kContextXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Context xmlValidation="true" xmlNamespaceAware="true">
  <WatchedResource>WEB-INF/web.xml</WatchedResource>
</Context>
)";

}  // namespace

std::string TomcatServer::unavailable() {
  if (!fs::is_regular_file(kHome / "bin/catalina.sh") || !fs::is_directory(kHome / "etc"))
    return "Debian's tomcat10 is not installed (tools/install-deps.sh installs it)";
  if (migrationJar().empty())
    return "Debian's tomcat-jakartaee-migration is not installed (tools/install-deps.sh installs it)";
  if (packagingtest::jdkHome().empty()) return "no JDK found for Tomcat";
  return "";
}

TomcatServer::TomcatServer() {
  writeConfiguration();
  start();
}

TomcatServer::~TomcatServer() { stop(); }

std::string TomcatServer::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void TomcatServer::writeConfiguration() {
  const fs::path base = base_.path();
  for (const char* folder : {"conf", "lib", "logs", "temp", "work", "webapps", "webapps-javaee"})
    fs::create_directories(base / folder);
  // Must run before the two files are written below: without an overwrite option fs::copy fails on
  // a file that already exists in conf.
  fs::copy(kHome / "etc", base / "conf", fs::copy_options::recursive);
  port_ = freePort();
  std::string server = kServerXml;
  server.replace(server.find("@PORT@"), 6, std::to_string(port_));
  testsupport::writeFile(base / "conf/server.xml", server);
  testsupport::writeFile(base / "conf/context.xml", kContextXml);
  fs::create_symlink(migrationJar(), base / "lib" / migrationJar().filename());
}

void TomcatServer::start() {
  const fs::path base = base_.path();
  std::vector<std::string> environment;
  // Inherited Tomcat and Java settings are dropped, so the caller's shell cannot change the server
  // and the entries added below are not duplicates.
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    if (!text.starts_with("CATALINA_") && !text.starts_with("JAVA_")) environment.push_back(text);
  }
  environment.push_back("CATALINA_HOME=" + kHome.string());
  environment.push_back("CATALINA_BASE=" + base.string());
  environment.push_back("JAVA_HOME=" + packagingtest::jdkHome());
  // A short-lived server: start quickly rather than run fast.
  environment.push_back("JAVA_OPTS=-XX:TieredStopAtLevel=1 -XX:+UseSerialGC -Xshare:auto");
  std::vector<char*> envp;
  // envp points into the strings of environment, so that vector must not change from here until
  // the spawn. The same holds for args and argv.
  for (std::string& text : environment) envp.push_back(text.data());
  envp.push_back(nullptr);

  const std::string catalina = (kHome / "bin/catalina.sh").string();
  const std::string console = (base / "logs/console.out").string();
  std::vector<std::string> args = {"/bin/sh", catalina, "run"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Comes after descriptor 1 is opened, so that errors go to console.out too, through the same
  // file offset.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own process group, so that stopping it reaches every process it started.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 means a new group whose id is the child's own pid, which is what lets stop() signal
  // -pid_.
  posix_spawnattr_setpgroup(&attributes, 0);
  const int rc = ::posix_spawn(&pid_, "/bin/sh", &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + catalina);
  }

  httpprobe::Url root;
  httpprobe::parseUrl(url() + "/", root, nullptr);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    // Any HTTP status counts as up, even a 404 for the root; 0 stands for no answer yet.
    if (httpprobe::get(root, 1000).status != 0) return;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // waitpid has reaped the child, so its number may be reused and must not be signalled later.
      pid_ = -1;
      throw std::runtime_error("Tomcat ended before it answered:\n" + log());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Needed here because the destructor does not run for an object whose constructor throws.
  stop();
  throw std::runtime_error("Tomcat did not answer within 60 seconds:\n" + log());
}

void TomcatServer::stop() {
  // Makes a second call harmless and keeps kill() from getting 0 or 1, which would address the
  // test's own group or process 1.
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  int status = 0;
  // 0 means the child still runs. After 15 seconds the group is killed, and the blocking wait then
  // reaps the child.
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(-pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  pid_ = -1;
}

std::string TomcatServer::log() const {
  std::string text;
  std::error_code ec;
  for (fs::directory_iterator it(base_.path() / "logs", ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    text += "==== " + it->path().filename().string() + "\n" + testsupport::readFile(it->path());
  }
  return text;
}

std::string TomcatServer::severeLines() const {
  std::string found;
  std::stringstream in(log());
  for (std::string line; std::getline(in, line);)
    if (line.find(" SEVERE ") != std::string::npos) found += line + "\n";
  return found;
}

}  // namespace targettest

// The sample's Reference Implementation EAR deployment, run by the real program against the
// stand-in RI home of the test tree, beside what its outside tools take on their own in the
// same run: the jar tool packing the same three archives (WAR, EJB JAR, EAR) and the stand-in
// deploytool's two calls on the same EAR. The system's own share is measured, not subtracted:
// the same deployment with a jar tool and a deploytool that return at once.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "platform/Spawn.h"

namespace fs = std::filesystem;
using benchtiming::median;
using benchtiming::secondsOf;

namespace {

const fs::path kProgram = DEPLOY_PROGRAM;
const fs::path kModel = fs::path(DEPLOY_SOURCE_DIR) / "examples/shop/model.xml";
const fs::path kStandInHome = fs::path(DEPLOY_STANDINS_DIR) / "sunri-home";

// The JDK whose jar tool is on PATH.
std::string jdkHome() {
  std::error_code ec;
  for (const char* dir : {"/usr/bin", "/usr/local/bin"}) {
    fs::path jar = fs::canonical(fs::path(dir) / "jar", ec);
    if (!ec) return jar.parent_path().parent_path().string();
  }
  return {};
}

bool succeeded(const std::vector<std::string>& argv, const fs::path& folder = {}) {
  const spawn::Outcome outcome = spawn::run(argv, folder.string());
  if (!outcome.succeeded()) std::fprintf(stderr, "%s failed:\n%s\n", argv[0].c_str(), outcome.output.c_str());
  return outcome.succeeded();
}

// A scratch folder that TEMP names for the deployment, with a copy of the stand-in home.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "sunribench-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    fs::copy(kStandInHome, root_ / "home", fs::copy_options::recursive);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path home() const { return root_ / "home"; }
  fs::path work() const { return root_ / "DeployTemp"; }
  fs::path ear() const { return work() / "ear"; }

  bool deploy() const { return deployWith(home(), jdkHome()); }

  // The same deployment with a jar tool that only leaves an empty archive and a deploytool
  // that does nothing: what is left is the system's own work and the starting of its children.
  bool deployWithInstantTools() const {
    const fs::path sdk = root_ / "instant-sdk", jdk = root_ / "instant-jdk";
    writeScript(sdk / "bin/deploytool", "exit 0\n");
    // An empty archive under the name --file= gives.
    writeScript(jdk / "bin/jar", "for a; do case $a in --file=*) : >\"${a#--file=}\" ;; esac; done\n");
    return deployWith(sdk, jdk.string());
  }

  // The three archives packed again from the folders the deployment packed them from.
  bool packAgain() const {
    const std::string jar = jdkHome() + "/bin/jar";
    const fs::path web = work() / "classes/webapp", ejb = work() / "classes/ejbClasses";
    for (const fs::path& archive : {web / "WebJar.war", ejb / "EJBJar.jar", ear() / "shop.ear",
                                    ear() / "shopClient.jar", ear() / "WebJar.war", ear() / "EJBJar.jar"})
      fs::remove(archive);
    return succeeded({jar, "cvf", "WebJar.war", "."}, web) &&
           succeeded({jar, "cvf", "EJBJar.jar", "."}, ejb) &&
           copied(web / "WebJar.war", ear() / "WebJar.war") &&
           copied(ejb / "EJBJar.jar", ear() / "EJBJar.jar") &&
           succeeded({jar, "cvf", "shop.ear", "."}, ear());
  }

  // The two calls of the stand-in deploytool that the deployment's scripts make.
  bool runTools() const {
    const std::vector<std::string> env = {"env", "J2EE_HOME=" + home().string(), "JAVA_HOME=" + jdkHome(),
                                          (home() / "bin/deploytool").string()};
    auto call = [&](std::vector<std::string> args) {
      args.insert(args.begin(), env.begin(), env.end());
      return succeeded(args, ear());
    };
    const std::string archive = (ear() / "shop.ear").string();
    return call({"-generateSQL", archive, "localhost"}) &&
           call({"-deploy", archive, "localhost", (ear() / "shopClient.jar").string()});
  }

 private:
  bool deployWith(const fs::path& sdk, const std::string& jdk) const {
    fs::remove_all(work());
    return succeeded({"env", "TEMP=" + root_.string(), kProgram.string(), "--model", kModel.string(),
                      "--batch", "--target", "Sun J2EE Reference Implementation (J2EE 1.3)", "--select",
                      "all", "--set", "Sun J2EE Home Directory=" + sdk.string(), "--set",
                      "JDK Root Directory=" + jdk, "--set", "Deployment Unit Name=shop"});
  }

  static void writeScript(const fs::path& path, const std::string& body) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n" << body;
    fs::permissions(path, fs::perms::owner_all);
  }

  static bool copied(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
  }

  fs::path root_;
};

}  // namespace

int main() {
  if (!fs::exists(kStandInHome / "bin/deploytool")) {
    std::fprintf(stderr, "The stand-in RI home is built with the tests (DEPLOY_TESTS=ON): %s\n",
                 kStandInHome.c_str());
    return 1;
  }
  if (jdkHome().empty()) {
    std::fprintf(stderr, "No jar tool on PATH.\n");
    return 1;
  }
  const int kRuns = benchtiming::runs(7);
  std::vector<double> deployment, jar, tools, own;
  for (int i = 0; i < kRuns; ++i) {  // interleaved, so all four see the same machine
    Scratch scratch;
    bool ok = true;
    deployment.push_back(secondsOf([&] { ok = scratch.deploy(); }));
    jar.push_back(secondsOf([&] { ok = ok && scratch.packAgain(); }));
    tools.push_back(secondsOf([&] { ok = ok && scratch.runTools(); }));
    own.push_back(secondsOf([&] { ok = ok && scratch.deployWithInstantTools(); }));
    if (!ok) return 1;
  }
  const double d = median(deployment), j = median(jar), t = median(tools), o = median(own);
  std::printf("The sample's RI EAR deployment (WAR, EJB JAR, EAR, two deploytool calls), median of %d runs\n",
              kRuns);
  std::printf("  whole deployment                    %8.1f ms\n", d * 1e3);
  std::printf("  jar tool alone, the three archives  %8.1f ms\n", j * 1e3);
  std::printf("  stand-in deploytool alone, 2 calls  %8.1f ms\n", t * 1e3);
  std::printf("  with tools that return at once      %8.1f ms  (the system's own share: %.0f %%)\n", o * 1e3,
              100 * o / d);
  return 0;
}

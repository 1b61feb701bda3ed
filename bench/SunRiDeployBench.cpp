// The sample's Reference Implementation EAR deployment, run by the real program against the
// stand-in RI home of the test tree, beside what its outside tools take on their own: the jar
// tool packing the same three archives (WAR, EJB JAR, EAR) and the stand-in deploytool's two
// calls on the same EAR. What the deployment takes beyond those two is the system's own share.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "packaging/BatchTemplate.h"

namespace fs = std::filesystem;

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

int quietly(const std::vector<std::string>& argv, const fs::path& folder = {}) {
  std::string line = batchtemplate::commandLine(argv) + " </dev/null >/dev/null 2>&1";
  if (!folder.empty()) line = "cd " + batchtemplate::commandLine({folder.string()}) + " && " + line;
  return std::system(line.c_str());
}

// A scratch folder with TEMP for one deployment and a copy of the stand-in home.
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
  const fs::path& root() const { return root_; }
  fs::path work() const { return root_ / "DeployTemp"; }

  int deploy() const {
    return quietly({"env", "TEMP=" + root_.string(), kProgram.string(), "--model", kModel.string(), "--batch",
                    "--target", "Sun J2EE Reference Implementation (J2EE 1.3)", "--select", "all", "--set",
                    "Sun J2EE Home Directory=" + (root_ / "home").string(), "--set",
                    "JDK Root Directory=" + jdkHome(), "--set", "Deployment Unit Name=shop"});
  }

 private:
  fs::path root_;
};

bool ready(benchmark::State& state) {
  if (!fs::exists(kStandInHome / "bin/deploytool")) {
    state.SkipWithError("the stand-in RI home is built with the tests (DEPLOY_TESTS=ON)");
    return false;
  }
  if (jdkHome().empty()) {
    state.SkipWithError("no jar tool on PATH");
    return false;
  }
  return true;
}

// Deploys once into the scratch folder; false, with the benchmark skipped, when that fails.
bool deployedOnce(benchmark::State& state, const Scratch& scratch) {
  if (scratch.deploy() == 0) return true;
  state.SkipWithError("the deployment failed");
  return false;
}

void BM_SunRiEarDeployment(benchmark::State& state) {
  if (!ready(state)) return;
  Scratch scratch;
  for (auto _ : state) {
    if (scratch.deploy() != 0) {
      state.SkipWithError("the deployment failed");
      return;
    }
  }
}

// The folders a deployment packs, as they stand before packing, packed as it packs them.
void BM_JarToolForTheThreeArchives(benchmark::State& state) {
  if (!ready(state)) return;
  Scratch scratch;
  if (!deployedOnce(state, scratch)) return;
  const fs::path w = scratch.work();
  for (const char* archive : {"ear/shop.ear", "ear/WebJar.war", "ear/EJBJar.jar", "ear/shopClient.jar",
                              "classes/webapp/WebJar.war", "classes/ejbClasses/EJBJar.jar"})
    fs::remove(w / archive);
  const std::string jar = jdkHome() + "/bin/jar";
  for (auto _ : state) {
    quietly({jar, "cvf", "WebJar.war", "."}, w / "classes/webapp");
    quietly({jar, "cvf", "EJBJar.jar", "."}, w / "classes/ejbClasses");
    state.PauseTiming();
    fs::rename(w / "classes/webapp/WebJar.war", w / "ear/WebJar.war");
    fs::rename(w / "classes/ejbClasses/EJBJar.jar", w / "ear/EJBJar.jar");
    state.ResumeTiming();
    quietly({jar, "cvf", "shop.ear", "."}, w / "ear");
    state.PauseTiming();
    for (const char* archive : {"ear/shop.ear", "ear/WebJar.war", "ear/EJBJar.jar"}) fs::remove(w / archive);
    state.ResumeTiming();
  }
}

// The two calls of the stand-in deploytool that the deployment's scripts make.
void BM_StandInToolsForTheEar(benchmark::State& state) {
  if (!ready(state)) return;
  Scratch scratch;
  if (!deployedOnce(state, scratch)) return;
  const fs::path ear = scratch.work() / "ear";
  const std::string tool = (scratch.root() / "home/bin/deploytool").string();
  const std::string env = "J2EE_HOME=" + (scratch.root() / "home").string();
  for (auto _ : state) {
    quietly({"env", env, "JAVA_HOME=" + jdkHome(), tool, "-generateSQL", (ear / "shop.ear").string(),
             "localhost"},
            ear);
    quietly({"env", env, "JAVA_HOME=" + jdkHome(), tool, "-deploy", (ear / "shop.ear").string(), "localhost",
             (ear / "shopClient.jar").string()},
            ear);
  }
}

BENCHMARK(BM_SunRiEarDeployment)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_JarToolForTheThreeArchives)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_StandInToolsForTheEar)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

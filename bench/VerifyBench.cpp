// What the check before packing costs: the sample's EAR verified beside packing it with the
// jar tool; the grammar check of each of the sample's descriptors beside reading it alone; a
// synthetic EJB module of 1,000 to 100,000 classes verified, so that the cost per class shows
// whether it stays linear; and `j2eedeploy --verify` of a WAR of 100,000 classes beside
// `unzip -t` of the same file, with the ratio of the two.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "BenchArgs.h"
#include "BenchTiming.h"
#include "core/CDeployVeskCommon.h"
#include "core/IController.h"
#include "core/SelectionTree.h"
#include "core/TickedLeaves.h"
#include "descriptors/CWeblogic61_WebHelper.h"
#include "modeldoc/DocJ2EEService.h"
#include "modeldoc/DocShellProvider.h"
#include "modeldoc/ModelDocument.h"
#include "platform/Spawn.h"
#include "platform/UserInterface.h"
#include "targets/CDeployerTable.h"
#include "tools/XmlValidation.h"
#include "verify/ApplicationVerifier.h"
#include "verify/ArchiveVerification.h"
#include "verify/ModuleFiles.h"

namespace fs = std::filesystem;

namespace {

// Makes a new, uniquely named folder; mkdtemp fills in the X's of the string in place. The caller
// owns the folder and removes it.
fs::path scratchFolder(const std::string& name) {
  std::string pattern = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
  return mkdtemp(pattern.data());
}

std::string jdkHome() {
  // JAVA_HOME counts only when it really holds bin/jar; otherwise the search goes on below.
  if (const char* home = std::getenv("JAVA_HOME"); home && fs::exists(fs::path(home) / "bin/jar"))
    return home;
  std::error_code ec;
  // canonical follows the symbolic links to the real tool, and two steps up from it is the JDK:
  // /opt/jdk/bin/jar gives /opt/jdk. If there is no such file, the error code is set and the
  // result is empty.
  const fs::path jar = fs::canonical("/usr/bin/jar", ec);
  return ec ? std::string() : jar.parent_path().parent_path().string();
}

// The sample with everything ticked, gathered and described as the Reference Implementation
// target describes it: web.xml, ejb-jar.xml, its runtime descriptor and application.xml.
class SampleDeployment : public IController {
 public:
  SampleDeployment()
      : root_(scratchFolder("verifybench")),
        host_(std::make_unique<modeldoc::DocShellProvider>(
            modeldoc::ModelDocument::open(DEPLOY_SOURCE_DIR "/examples/shop/model.xml"))) {
    host_->j2ee().setEchoToStderr(false);
    host_->j2ee().setLogFile("");
    common.models().setOpenModels(&host_->document().openModels());
    common.InitializeJ2EE(this);
    common.SetController(this);
    common.SetInitialize("", (root_ / "DeployTemp").string(), "", "", jdkHome(), "", "Shop", "", "", "", "",
                         "", "");
    common.setApplicationServer(deployers::kSunRefImpl.facts);
    describe();
  }
  ~SampleDeployment() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  host::Shell* GetShell() override { return host_->getShell(); }
  CDeployVeskCommon& getCommon() override { return common; }

  // The order matters: both module archives have to lie in the EAR folder before CreateEARFile
  // packs it. Each Copy2Ear call passes one archive and leaves the other argument empty.
  void pack() {
    common.GenerateJar("WebJar.war", common.getWebAppDir());
    common.Copy2Ear("WebJar.war", "");
    common.GenerateJar("EJBJar.jar", common.getJavaArtifactDir());
    common.Copy2Ear("", "EJBJar.jar");
    common.CreateEARFile();
  }
  std::string ear() const { return common.getEarDir() + "Shop.ear"; }

  CDeployVeskCommon common;

 private:
  // Fills the trees, ticks them, gathers the files and only then writes the descriptors, which
  // draw on what was ticked and gathered.
  void describe() {
    const host::OpenModels& models = host_->document().openModels();
    TreeNode* ejbs = ejbTree_.add(nullptr, "EJBs", "EJBs");
    TreeNode* ejbJava = ejbTree_.add(nullptr, "Java Classes", "Java Classes");
    common.PopulateEJB(ejbTree_, models);
    common.SetInitializeNodesForEJB(ejbs, ejbJava);
    TreeNode* webFiles = webTree_.add(nullptr, "Web Files", "Web Files");
    TreeNode* servlets = webTree_.add(nullptr, "Servlets", "Servlets");
    TreeNode* webJava = webTree_.add(nullptr, "Java Classes", "Java Classes");
    common.PopulateWEB(webTree_, models);
    common.SetInitializeNodesForWEB(webJava, servlets, webFiles);
    // Ticks every node, categories included, whatever the filling had selected, so the whole
    // sample is deployed.
    for (SelectionTree* tree : {&ejbTree_, &webTree_})
      for (std::size_t i = 0; i < tree->count(); ++i) tree->at(i)->checked = true;
    std::string ejbFolder;
    common.GatherArtifacts(ejbFolder);
    // The helper is the sink of the web gathering: it collects entries there and getWebString
    // turns them into text, so the loop has to finish before web.xml is written.
    CWeblogic61_WebHelper web;
    std::string keys;
    // All three categories add their element ids to keys, each followed by a semicolon, as in
    // "a;b;". The EJBs are left out of the web gathering, as GatherArtifacts has dealt with the
    // EJB side above.
    for (TreeNode* category : {ejbs, servlets, webFiles}) {
      if (category != ejbs) common.GatherWebArtifacts(category->firstChild(), web);
      forEachTickedLeaf(category->firstChild(),
                        [&](const TreeNode& leaf) { keys += nodeElementId(leaf) + ";"; });
    }
    common.WriteDD(common.getWebAppDir() + "WEB-INF/web.xml", "web",
                   web.getWebStandardHeader() + web.getWebString(common) + web.getWebStandardFooter());
    common.CreateEJBJAR("Sun RI");
    host_->j2ee().generateSunDeploymentDescriptor(keys, common.getEarDir() + "META-INF", "jdbc/ShopDB", true,
                                                  "shop");
    // These archive names have to match the ones pack() creates and the ones listed in toBePacked.
    common.CreateApplicationDescriptor("EJBJar.jar", "WebJar.war", "1.3", "SunRI");
  }

  fs::path root_;
  std::unique_ptr<modeldoc::DocShellProvider> host_;
  SelectionTree ejbTree_, webTree_;
};

// One deployment, built at the first call, serves all benchmarks of the sample, so archives that
// pack() leaves in its folders are there for later ones.
SampleDeployment& sample() {
  static SampleDeployment deployment;
  return deployment;
}

// Answers every question Yes, so a missing tool does not end the benchmark.
struct YesToAll : platform::IUserInterface {
  bool askYesNo(const std::string&, const std::string&) override { return true; }
  void showMessage(const std::string&, const std::string&, platform::MessageIcon) override {}
  // The interface forbids returning from here. std::exit still destroys static objects, so a
  // finished sample removes its scratch folder.
  [[noreturn]] void endProcess(int code) override { std::exit(code); }
};

void BM_PackTheSampleEar(benchmark::State& state) {
  YesToAll yes;
  platform::setUserInterface(&yes);
  for (auto _ : state) sample().pack();
  // The interface object is local, so its pointer is withdrawn before it goes out of scope.
  platform::setUserInterface(nullptr);
}

void BM_VerifyTheSampleWorkingDirectory(benchmark::State& state) {
  CDeployVeskCommon& common = sample().common;
  for (auto _ : state) {
    // Built anew in each round, so opening the folders is part of the measured time and nothing
    // kept in the object carries over to the next round.
    verify::Application application;
    application.modules.push_back(
        {verify::Module::Kind::Web, "", std::make_unique<verify::FolderFiles>(common.getWebAppDir())});
    application.modules.push_back(
        {verify::Module::Kind::Ejb, "", std::make_unique<verify::FolderFiles>(common.getJavaArtifactDir())});
    application.ear = std::make_unique<verify::FolderFiles>(common.getEarDir());
    // Names the two module archives, because this check looks at the folders before packing and
    // cannot count on finding them in the EAR folder.
    application.toBePacked = {"WebJar.war", "EJBJar.jar"};
    benchmark::DoNotOptimize(verify::ApplicationVerifier(application).run());
  }
}

void BM_VerifyTheSampleEar(benchmark::State& state) {
  YesToAll yes;
  platform::setUserInterface(&yes);
  // When this benchmark is run alone, through a filter, no EAR exists yet and it is packed here,
  // outside the timed loop. The yes-answering interface is needed only for that.
  if (!fs::exists(sample().ear())) sample().pack();
  platform::setUserInterface(nullptr);
  for (auto _ : state) {
    const verify::ArchiveResult result = verify::verifyArchive(sample().ear());
    // The sample is expected to verify without findings; any finding turns the result into an
    // error that shows the first one, instead of a time.
    if (!result.report.findings.empty())
      state.SkipWithError(result.report.findings.front().describe().c_str());
  }
}

// The sample's descriptors (web.xml 2.3, ejb-jar.xml 2.0, application.xml 1.3 and the runtime
// descriptor, which has no grammar), each read and checked as the verifier does: with
// argument 0 for well-formedness alone, with 1 against the system's grammar tables as well.
void BM_CheckEachDescriptor(benchmark::State& state) {
  CDeployVeskCommon& common = sample().common;
  std::vector<std::pair<std::string, std::string>> descriptors;
  for (const std::string& folder : {common.getWebAppDir(), common.getJavaArtifactDir(), common.getEarDir()}) {
    const verify::FolderFiles files(folder);
    for (const std::string& name : files.names())
      if (name.ends_with(".xml")) descriptors.emplace_back(files.where(name), files.read(name));
  }
  // The tables, never a DTD, while this runs; the benchmarks after it keep the caller's catalog.
  const char* caller = std::getenv("XML_CATALOG_FILES");
  const std::optional<std::string> callersCatalog =
      caller ? std::optional<std::string>(caller) : std::nullopt;
  setenv("XML_CATALOG_FILES", "", 1);
  xmlvalidation::Options options;
  options.against =
      state.range(0) ? xmlvalidation::Options::Against::Table : xmlvalidation::Options::Against::Dtd;
  for (auto _ : state)
    for (const auto& [name, text] : descriptors)
      if (!xmlvalidation::checkText(text, name, options).ok()) state.SkipWithError(name.c_str());
  if (callersCatalog)
    setenv("XML_CATALOG_FILES", callersCatalog->c_str(), 1);
  else
    unsetenv("XML_CATALOG_FILES");
  state.counters["descriptors"] = static_cast<double>(descriptors.size());
  state.counters["per_descriptor"] =
      benchmark::Counter(static_cast<double>(descriptors.size()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// An EJB module of n classes: n/4 beans, each naming its implementation, home and remote
// interface, and one class more that no descriptor names.
class SyntheticModule {
 public:
  explicit SyntheticModule(int classes) : root_(scratchFolder("verifybench-synthetic")) {
    std::string beans;
    for (int b = 0; b < classes / 4; ++b) {
      const std::string package = "p" + std::to_string(b / 100), name = "Bean" + std::to_string(b);
      fs::create_directories(root_ / "com" / package);
      for (const char* suffix : {"", "Home", "EJB", "Helper"})
        std::ofstream(root_ / "com" / package / (name + suffix + ".class")) << "class";
      const std::string java = "com." + package + "." + name;
      beans += "<session><ejb-name>" + name + "</ejb-name><home>" + java + "Home</home><remote>" + java +
               "</remote><ejb-class>" + java +
               "EJB</ejb-class><session-type>Stateless</session-type>"
               "<transaction-type>Container</transaction-type></session>\n";
    }
    fs::create_directories(root_ / "META-INF");
    // With the DOCTYPE of EJB 2.0, so that the grammar check runs over every bean too.
    std::ofstream(root_ / "META-INF" / "ejb-jar.xml")
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE ejb-jar PUBLIC \"-//Sun Microsystems, Inc.//DTD Enterprise "
           "JavaBeans 2.0//EN\" \"http://java.sun.com/dtd/ejb-jar_2_0.dtd\">\n<ejb-jar><enterprise-beans>\n"
        << beans << "</enterprise-beans></ejb-jar>\n";
  }
  ~SyntheticModule() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string folder() const { return root_.string(); }

 private:
  fs::path root_;
};

void BM_VerifyASyntheticModule(benchmark::State& state) {
  // Created before the loop, so writing up to 100,000 files is not timed; its folder is removed
  // when the function ends.
  const SyntheticModule module(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    verify::Application application;
    application.modules.push_back(
        {verify::Module::Kind::Ejb, "", std::make_unique<verify::FolderFiles>(module.folder())});
    const verify::Report report = verify::ApplicationVerifier(application).run();
    if (!report.findings.empty()) state.SkipWithError(report.findings.front().describe().c_str());
  }
  // Classes over all rounds, from which the library prints a rate of items per second.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["classes"] = static_cast<double>(state.range(0));
  // Seconds per class (shown with its SI prefix: "1.5u" is 1.5 microseconds); the same at
  // every size means the cost is linear.
  state.counters["per_class"] =
      benchmark::Counter(static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A WAR of web.xml and class files of 1.5 kB each, deflated as a jar tool does.
class LargeWar {
 public:
  explicit LargeWar(int classes)
      : root_(scratchFolder("verifybench-war")), path_((root_ / "large.war").string()) {
    std::mt19937 random(5);
    for (std::size_t i = 0; i < 1536; ++i)
      classBytes_ += i % 3 ? static_cast<char>("java/lang/Object"[i % 16]) : static_cast<char>(random());
    int error = 0;
    zip_t* archive = zip_open(path_.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    add(archive, "WEB-INF/web.xml", webXml_);
    for (int i = 0; i < classes; ++i)
      add(archive,
          "WEB-INF/classes/com/acme/p" + std::to_string(i / 1000) + "/C" + std::to_string(i) + ".class",
          classBytes_);
    zip_close(archive);
  }
  ~LargeWar() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  // libzip reads the bytes when the archive is closed: they live as long as the object.
  static void add(zip_t* archive, const std::string& name, const std::string& bytes) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  }
  const std::string webXml_ =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE web-app PUBLIC \"-//Sun Microsystems, Inc.//DTD Web Application "
      "2.3//EN\" \"http://java.sun.com/dtd/web-app_2_3.dtd\">\n<web-app><display-name>large</display-name>"
      "</web-app>\n";
  fs::path root_;
  std::string path_;
  std::string classBytes_;
};

// The wall time of the command; what it printed, in *failed, when it did not succeed.
double secondsOf(const std::vector<std::string>& command, std::string* failed = nullptr) {
  spawn::Outcome outcome;
  const double seconds = benchtiming::secondsOf([&] { outcome = spawn::run(command, ""); });
  if (failed && !outcome.succeeded()) *failed = outcome.output;
  return seconds;
}

// The program's --verify of the WAR, each run timed; then unzip -t of the same file as many
// times, and the ratio of the two totals. Without unzip the ratio is skipped, and says so.
void BM_VerifyALargeWarBesideUnzip(benchmark::State& state) {
  const LargeWar war(static_cast<int>(state.range(0)));
  double verifying = 0;
  for (auto _ : state) {
    std::string failed;
    const double seconds = secondsOf({DEPLOY_PROGRAM, "--verify", war.path()}, &failed);
    if (!failed.empty()) state.SkipWithError(failed.c_str());
    state.SetIterationTime(seconds);
    verifying += seconds;
  }
  state.counters["classes"] = static_cast<double>(state.range(0));
  if (std::system("command -v unzip >/dev/null 2>&1") != 0) {
    state.SetLabel("unzip is not installed: the ratio to unzip -t is skipped");
    return;
  }
  double unzipping = 0;
  for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
    unzipping += secondsOf({"unzip", "-tqq", war.path()});
  state.counters["unzip_t_ms"] = 1000 * unzipping / static_cast<double>(state.iterations());
  state.counters["ratio_to_unzip_t"] = verifying / unzipping;
}

}  // namespace

BENCHMARK(BM_PackTheSampleEar)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VerifyTheSampleWorkingDirectory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerifyTheSampleEar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckEachDescriptor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VerifyASyntheticModule)
    ->Apply(benchargs::sizes<1000, 10000, 100000>)
    ->Unit(benchmark::kMillisecond);
// A smoke run takes a WAR of 1 000 classes.
BENCHMARK(BM_VerifyALargeWarBesideUnzip)
    ->Arg(benchtiming::smoke() ? 1000 : 100000)
    ->UseManualTime()
    ->Iterations(benchtiming::runs(5))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

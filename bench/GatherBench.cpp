// Gathers a synthetic application of 10,000 class files and 1,000 web files into a working
// directory, beside `cp -r` of the same files in the same run, and prints the ratio.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "BenchTiming.h"
#include "core/CDeployVeskCommon.h"
#include "core/SelectionTree.h"
#include "core/WebDescriptorSinks.h"
#include "modeldoc/DocJ2EEService.h"
#include "modeldoc/DocShellProvider.h"
#include "modeldoc/ModelDocument.h"
#include "platform/Spawn.h"

namespace fs = std::filesystem;
using benchtiming::median;
using benchtiming::secondsOf;

namespace {

constexpr int kPackages = 100, kClassesPerPackage = 100;  // 10,000 class files
constexpr int kFolders = 10, kFilesPerFolder = 100;       // 1,000 web files
// Each file holds 2,048 bytes, so the 11,000 files come to 22,528,000 bytes, about 22.5 MB.
const std::string kContent(2048, 'x');

// Takes the callbacks of GatherWebArtifacts and drops them, so building a web descriptor adds
// nothing to the measured time.
struct NullSink : IWebDescriptorSink {
  void addServletFile(host::Element*, const std::string&) override {}
  void addJSPFile(const std::string&, const std::string&, host::Element*, CDeployVeskCommon&) override {}
  void addTagLibSupport(host::Element*, const std::string&, TreeNode*, CDeployVeskCommon&) override {}
  void AddEjbRef(CDeployVeskCommon&, host::AssociationEnd*, host::Element*, host::Element*, host::Element*,
                 const std::string&) override {}
};

void writeFile(const fs::path& path) { std::ofstream(path, std::ios::binary) << kContent; }

// The project on disk and its model document, made once for all runs.
class Application {
 public:
  // Writes the files and the XML that describes them in the same loops, so the two cannot drift
  // apart: class C0 of package p0 is classes/com/p0/C0.class on disk.
  Application() {
    // mkdtemp replaces the XXXXXX in place, which is why it gets a writable string and not a
    // literal; root_ copies the resulting path.
    std::string pattern = (fs::temp_directory_path() / "gatherbench-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    std::string java, web;
    for (int p = 0; p < kPackages; ++p) {
      const std::string pkg = "p" + std::to_string(p);
      fs::create_directories(root_ / "project" / "classes" / "com" / pkg);
      java += "<package name=\"" + pkg + "\">";
      for (int c = 0; c < kClassesPerPackage; ++c) {
        const std::string name = "C" + std::to_string(c);
        java += "<class name=\"" + name + "\"/>";
        writeFile(root_ / "project" / "classes" / "com" / pkg / (name + ".class"));
      }
      java += "</package>";
    }
    for (int d = 0; d < kFolders; ++d) {
      const std::string folder = "d" + std::to_string(d);
      fs::create_directories(root_ / "project" / "web" / folder);
      web += "<package name=\"" + folder + "\">";
      for (int f = 0; f < kFilesPerFolder; ++f) {
        const std::string name = "page" + std::to_string(f) + ".html";
        web += "<class name=\"" + name + "\"><property set=\"Web\" name=\"File Name\" value=\"" + name +
               "\"/></class>";
        writeFile(root_ / "project" / "web" / folder / name);
      }
      web += "</package>";
    }
    // The names "classes" and "web" here must match the folders created above under project, the
    // folder handed to parse with this text.
    const std::string xml =
        "<models><model name=\"Bench\" kinds=\"Java\" outputLocation=\"classes\">"
        "<property set=\"Java\" name=\"JavaModelType\" value=\"Code\"/><package name=\"com\">" +
        java +
        "</package></model>"
        "<model name=\"BenchWeb\" stereotype=\"VirtualDirectory\" kinds=\"Web\">"
        "<property set=\"Web\" name=\"Source Root\" value=\"web\"/>" +
        web + "</model></models>";
    host_ = std::make_unique<modeldoc::DocShellProvider>(
        modeldoc::ModelDocument::parse(xml, "bench.xml", (root_ / "project").string()));
    host_->j2ee().setEchoToStderr(false);
    host_->j2ee().setLogFile("");
  }
  ~Application() {
    // The document goes before its files do. remove_all then reports through ec, because an
    // exception leaving a destructor would end the program.
    host_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  const fs::path& root() const { return root_; }
  modeldoc::DocShellProvider& host() { return *host_; }

 private:
  fs::path root_;
  std::unique_ptr<modeldoc::DocShellProvider> host_;
};

// Built on the first call and kept until the program exits. Both measuring functions call it
// before their clock starts, so creating the files is never timed.
Application& application() {
  static Application app;
  return app;
}

// The selection trees with every class and web file ticked.
void tickEverything(SelectionTree& tree, TreeNode*& javaClasses, TreeNode*& webFiles) {
  const host::OpenModels& models = application().host().document().openModels();
  javaClasses = tree.add(nullptr, "Java Classes", "Java Classes");
  webFiles = tree.add(nullptr, "Web Files", "Web Files");
  for (host::Model* model : models) {
    // A model whose kinds are exactly "Web" goes under Web Files, any other under Java Classes.
    TreeNode* top = model->getRootPackage()->getModelKinds() == "Web" ? webFiles : javaClasses;
    // Walks the nested packages with a stack of its own instead of recursion. The nodes all land
    // directly under top, however deep their package lies.
    std::vector<host::Package*> pending = {model->getRootPackage()};
    while (!pending.empty()) {
      host::Package* package = pending.back();
      pending.pop_back();
      for (host::Element* e : package->getOwnedElements()) {
        // Web files are class elements in the document too, so this one test picks up both sorts.
        if (e->getKind() == host::kClass) tree.add(top, e->getId(), e->getName())->checked = true;
      }
      for (host::Package* nested : package->getNestedPackages()) pending.push_back(nested);
    }
  }
}

// One gathering of everything into a fresh working directory.
double gatherOnce() {
  Application& app = application();
  const fs::path work = app.root() / "DeployTemp";
  // Clears the output of the previous run before the clock starts, so each run gathers into a
  // folder that is not there yet.
  fs::remove_all(work);
  CDeployVeskCommon common;
  common.setJ2EEService(&app.host().j2ee());
  common.models().setOpenModels(&app.host().document().openModels());
  common.SetInitialize("", work.string(), "", "", "", "", "Bench", "", "", "", "", "", "");
  SelectionTree tree;
  TreeNode *ejbJava = nullptr, *webFiles = nullptr, *none = nullptr;
  tickEverything(tree, ejbJava, webFiles);
  // Only Java classes and web files are ticked; the node for the beans, and the other two web
  // nodes below, stay null.
  common.SetInitializeNodesForEJB(none, ejbJava);
  common.SetInitializeNodesForWEB(none, none, webFiles);
  NullSink sink;
  // Only the two gathering calls are timed; the setup and the filling of the tree above are not.
  return secondsOf([&] {
    std::string ejbFolder;
    common.GatherArtifacts(ejbFolder);
    // Starts at the first file node, not at the "Web Files" heading above it.
    common.GatherWebArtifacts(webFiles->firstChild(), sink);
  });
}

// cp -r of the same files into a fresh folder, as a person would copy them.
double copyOnce() {
  Application& app = application();
  const fs::path work = app.root() / "PlainCopy";
  fs::remove_all(work);
  // cp does not create missing parent folders, so work must exist. The targets classes and webapp
  // must not, or cp -r would copy into them, giving classes/classes.
  fs::create_directories(work);
  return secondsOf([&] {
    // The time includes starting two cp processes.
    spawn::run({"cp", "-r", (app.root() / "project" / "classes").string(), (work / "classes").string()}, "");
    spawn::run({"cp", "-r", (app.root() / "project" / "web").string(), (work / "webapp").string()}, "");
  });
}

}  // namespace

int main() {
  // With 7 runs the median is the fourth smallest time; a smoke run has just one.
  const int kRuns = benchtiming::runs(7);
  std::vector<double> gather, copy;
  for (int i = 0; i < kRuns; ++i) {  // interleaved, so both see the same machine
    gather.push_back(gatherOnce());
    copy.push_back(copyOnce());
  }
  const double files = kPackages * kClassesPerPackage + kFolders * kFilesPerFolder;
  const double g = median(gather), c = median(copy);
  std::printf("%.0f files, median of %d runs\n", files, kRuns);
  // Times are in seconds: 0.11 s over 11,000 files prints as 110.0 ms and 10.0 us/file.
  std::printf("  gathering   %8.1f ms  %6.1f us/file\n", g * 1e3, g * 1e6 / files);
  std::printf("  cp -r       %8.1f ms  %6.1f us/file\n", c * 1e3, c * 1e6 / files);
  // The ratio of the two medians, not the median of per-run ratios; above 1 means gathering took
  // longer than cp.
  std::printf("  gathering / cp -r = %.2f\n", g / c);
  return 0;
}

// How the program holds up as models grow: for synthetic models of 1 000 to 1 000 000
// elements, the time per element and the peak memory per element of loading the model
// document, of filling both selection trees, and of the whole batch dry run of the real
// program, beside the time xmllint takes to parse the same file. No curve is fitted: the
// figures per element show the growth as it is.
//
//   ScaleBench [N ...]          the sizes to measure (default 1000 10000 100000 1000000)
//
// Each phase runs in a child process of its own (this program, re-run with --phase), so its
// peak memory is its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/CDeployVeskCommon.h"
#include "core/SelectionTree.h"
#include "modeldoc/DocJ2EEService.h"
#include "modeldoc/DocShellProvider.h"
#include "modeldoc/ModelDocument.h"
#include "modeldoc/SyntheticModel.h"
#include "targets/CDeployerTable.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// --phase load FILE | --phase trees FILE: prints the seconds the phase took.
int runPhase(const std::string& phase, const std::string& file) {
  auto start = Clock::now();
  modeldoc::DocShellProvider host(modeldoc::ModelDocument::open(file));
  if (phase == "load") {
    std::printf("%.6f\n", secondsSince(start));
    return 0;
  }
  host.j2ee().setEchoToStderr(false);
  host.j2ee().setLogFile("");
  const host::OpenModels& models = host.document().openModels();
  start = Clock::now();
  CDeployVeskCommon common;
  common.setJ2EEService(&host.j2ee());
  common.models().setOpenModels(&models);
  common.setApplicationServer(deployers::kTomcat.facts);
  common.getKelmSelection();
  SelectionTree web, ejb;
  TreeNode* webFiles = web.add(nullptr, "Web Files", "Web Files");
  TreeNode* servlets = web.add(nullptr, "Servlets", "Servlets");
  TreeNode* webJava = web.add(nullptr, "Java Classes", "Java Classes");
  common.PopulateWEB(web, models);
  common.SetInitializeNodesForWEB(webJava, servlets, webFiles);
  TreeNode* ejbs = ejb.add(nullptr, "EJBs", "EJBs");
  TreeNode* ejbJava = ejb.add(nullptr, "Java Classes", "Java Classes");
  common.PopulateEJB(ejb, models);
  common.SetInitializeNodesForEJB(ejbs, ejbJava);
  std::printf("%.6f\n", secondsSince(start));
  return 0;
}

struct Measured {
  double seconds = 0;    // wall time of the child, or what it printed
  double peakBytes = 0;  // its peak resident memory
  bool ok = false;
};

// Runs the command with standard output into a file; the child's own figure, when it prints
// one, is its time, else the wall time counts.
Measured measure(const std::vector<std::string>& argv, const fs::path& scratch, bool childTimes) {
  Measured m;
  const fs::path out = scratch / "child.out";
  std::fflush(stdout);  // or the child would print what this process has not yet written
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    std::freopen(out.c_str(), "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  m.seconds = secondsSince(start);
  m.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
  m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (childTimes && m.ok) {
    std::ifstream in(out);
    in >> m.seconds;
  }
  return m;
}

std::string self() { return fs::read_symlink("/proc/self/exe").string(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--phase") return runPhase(argv[2], argv[3]);

  std::vector<std::size_t> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::strtoull(argv[i], nullptr, 10));
  if (sizes.empty()) sizes = {1000, 10000, 100000, 1000000};

  const fs::path scratch = fs::temp_directory_path() / ("scalebench-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  setenv("TEMP", scratch.c_str(), 1);
  const bool haveXmllint = std::system("command -v xmllint >/dev/null 2>&1") == 0;

  std::printf("%10s %10s | %9s %9s | %9s %9s | %9s %9s | %9s %7s\n", "elements", "MB", "load", "load",
              "trees", "trees", "dry run", "dry run", "xmllint", "dry run");
  std::printf("%10s %10s | %9s %9s | %9s %9s | %9s %9s | %9s %7s\n", "", "", "ns/elem", "B/elem", "ns/elem",
              "B/elem", "ns/elem", "B/elem", "ns/elem", "/xmllint");
  // The dry run per element at each size, for the growth line at the end.
  std::vector<std::pair<std::size_t, double>> dryRuns;
  for (std::size_t n : sizes) {
    const fs::path file = scratch / ("model-" + std::to_string(n) + ".xml");
    std::size_t elements = 0;
    double megabytes = 0;
    {
      const modeldoc::SyntheticModel model = modeldoc::generateSyntheticModel(n);
      std::ofstream(file, std::ios::binary) << model.xml;
      elements = model.elements;
      megabytes = static_cast<double>(model.xml.size()) / 1e6;
    }
    const double e = static_cast<double>(elements);
    const Measured load = measure({self(), "--phase", "load", file.string()}, scratch, true);
    const Measured trees = measure({self(), "--phase", "trees", file.string()}, scratch, true);
    const Measured dry =
        measure({DEPLOY_PROGRAM, "--model", file.string(), "--batch", "--target",
                 "Sun J2EE Reference Implementation (J2EE 1.3)", "--select", "all", "--dry-run"},
                scratch, false);
    Measured lint;
    if (haveXmllint) lint = measure({"xmllint", "--noout", "--huge", file.string()}, scratch, false);
    auto ns = [&](const Measured& m) { return m.ok ? m.seconds * 1e9 / e : -1.0; };
    auto bytes = [&](const Measured& m) { return m.ok ? m.peakBytes / e : -1.0; };
    std::printf("%10zu %10.1f | %9.0f %9.0f | %9.0f %9.0f | %9.0f %9.0f | %9.0f %7.2f\n", elements, megabytes,
                ns(load), bytes(load), ns(trees), bytes(trees), ns(dry), bytes(dry), ns(lint),
                lint.ok && dry.ok ? dry.seconds / lint.seconds : -1.0);
    std::fflush(stdout);
    fs::remove(file);
    if (dry.ok) dryRuns.emplace_back(elements, ns(dry));
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  std::printf("(trees: the fill alone, its memory with the loaded document; -1: the step failed)\n");
  if (dryRuns.size() > 1) {
    // Against the second size: the first is mostly the program's start.
    const auto& [from, fromNs] = dryRuns[std::min<std::size_t>(1, dryRuns.size() - 2)];
    const auto& [to, toNs] = dryRuns.back();
    std::printf("dry run per element at %zu elements: %.2fx that at %zu\n", to, toNs / fromNs, from);
  }
  return 0;
}

// Time to fill both selection trees, from 1 000 to 1 000 000 model elements and per element,
// with a tenth of the shown elements (packages, classes, beans) selected in the host.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BenchArgs.h"
#include "core/CDeployVeskCommon.h"
#include "core/SelectionTree.h"
#include "modeldoc/DocJ2EEService.h"
#include "modeldoc/ModelDocument.h"
#include "modeldoc/SyntheticModel.h"
#include "targets/CDeployerTable.h"

namespace {

// The document's service, with the host selection chosen here.
class SelectingService : public modeldoc::DocJ2EEService {
 public:
  SelectingService(const modeldoc::ModelDocument& doc, std::string selection)
      : DocJ2EEService(doc), selection_(std::move(selection)) {
    setEchoToStderr(false);
    setLogFile("");
  }
  std::string getKelmSelection() override { return selection_; }

 private:
  std::string selection_;
};

// Every tenth package, class and component, each followed by ";".
std::string everyTenthShownElement(const host::OpenModels& models) {
  std::string out;
  std::size_t n = 0;
  for (host::Model* m : models) {
    std::vector<host::Package*> pending{m->getRootPackage()};
    while (!pending.empty()) {
      host::Package* p = pending.back();
      pending.pop_back();
      for (host::Element* e : p->getOwnedElements()) {
        const int kind = e->getKind();
        if (kind != host::kClass && kind != host::kComponent && kind != host::kPackage) continue;
        if (n++ % 10 == 0) out += e->getId() + ";";
      }
      for (host::Package* sub : p->getNestedPackages()) pending.push_back(sub);
    }
  }
  return out;
}

void BM_FillBothTrees(benchmark::State& state) {
  const auto model = modeldoc::generateSyntheticModel(static_cast<std::size_t>(state.range(0)));
  const auto doc = modeldoc::ModelDocument::parse(model.xml, "synthetic.xml", "");
  SelectingService service(*doc, everyTenthShownElement(doc->openModels()));

  SelectionTree web, ejb;
  std::size_t ticked = 0;
  for (auto _ : state) {
    CDeployVeskCommon common;  // fresh resident classes each round
    common.setJ2EEService(&service);
    common.models().setOpenModels(&doc->openModels());
    common.setApplicationServer(
        deployers::kTomcat.facts);  // all beans, and the tag libraries of ticked pages
    common.getKelmSelection();

    web.clear();
    TreeNode* webFiles = web.add(nullptr, "Web Files", "Web Files");
    TreeNode* servlets = web.add(nullptr, "Servlets", "Servlets");
    TreeNode* webJava = web.add(nullptr, "Java Classes", "Java Classes");
    common.PopulateWEB(web, doc->openModels());
    common.SetInitializeNodesForWEB(webJava, servlets, webFiles);

    ejb.clear();
    TreeNode* ejbs = ejb.add(nullptr, "EJBs", "EJBs");
    TreeNode* ejbJava = ejb.add(nullptr, "Java Classes", "Java Classes");
    common.PopulateEJB(ejb, doc->openModels());
    common.SetInitializeNodesForEJB(ejbs, ejbJava);

    benchmark::DoNotOptimize(common.getDeployList());
  }
  for (const SelectionTree* t : {&web, &ejb})
    for (std::size_t i = 0; i < t->count(); ++i) ticked += t->at(i)->checked ? 1 : 0;

  state.counters["elements"] = static_cast<double>(model.elements);
  state.counters["nodes"] = static_cast<double>(web.count() + ejb.count());
  state.counters["ticked"] = static_cast<double>(ticked);
  // Time per element, so growth shows as a rising figure instead of being fitted away.
  state.counters["per element"] =
      benchmark::Counter(static_cast<double>(model.elements),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FillBothTrees)
    ->Apply(benchargs::sizes<1000, 10000, 100000, 1000000>)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

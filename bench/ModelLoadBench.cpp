// Time to open a model document, from 1 000 to 1 000 000 elements, and per element. Shapes
// that once made loading quadratic should cost about what a plain model of the same size
// costs: each is printed beside its plain model, and the ratio of the two, with the time per
// element from the smaller size to the larger, shows that loading stays linear.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>

#include "BenchArgs.h"
#include "modeldoc/ModelDocument.h"
#include "modeldoc/SyntheticModel.h"

namespace {

void BM_LoadModelDocument(benchmark::State& state) {
  const modeldoc::SyntheticModel model =
      modeldoc::generateSyntheticModel(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto doc = modeldoc::ModelDocument::parse(model.xml, "synthetic.xml", "");
    benchmark::DoNotOptimize(doc.get());
  }
  state.counters["elements"] = static_cast<double>(model.elements);
  state.counters["bytes"] = static_cast<double>(model.xml.size());
  // Time per element, so growth shows as a rising figure instead of being fitted away.
  state.counters["per element"] =
      benchmark::Counter(static_cast<double>(model.elements),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadModelDocument)
    ->Apply(benchargs::sizes<1000, 10000, 100000, 1000000>)
    ->Unit(benchmark::kMillisecond);

std::string oneModel(const std::string& body) {
  return "<models><model name='M'>" + body + "</model></models>";
}

std::string sameNamedSiblings(int n) {
  std::string body;
  for (int i = 0; i < n; ++i) body += "<class name='A'/>";
  return oneModel(body);
}

std::string distinctSiblings(int n) {
  std::string body;
  for (int i = 0; i < n; ++i) body += "<class name='A" + std::to_string(i) + "'/>";
  return oneModel(body);
}

std::string property(int i) { return "<property set='J2EE' name='p" + std::to_string(i) + "' value='v'/>"; }

std::string propertiesOnOneElement(int n) {
  std::string body = "<class name='A'>";
  for (int i = 0; i < n; ++i) body += property(i);
  return oneModel(body + "</class>");
}

std::string propertiesSpread(int n) {  // ten on each of n / 10 classes
  std::string body;
  for (int i = 0; i < n; ++i) {
    if (i % 10 == 0) body += (i ? "</class>" : "") + std::string("<class name='A") + std::to_string(i) + "'>";
    body += property(i);
  }
  return oneModel(body + "</class>");
}

std::string manyModels(int n) {
  std::string text = "<models>";
  for (int i = 0; i < n; ++i) text += "<model name='M" + std::to_string(i) + "'/>";
  return text + "</models>";
}

std::string manyPackages(int n) {
  std::string body;
  for (int i = 0; i < n; ++i) body += "<package name='M" + std::to_string(i) + "'/>";
  return oneModel(body);
}

// Classes at the bottom of 250 packages with 200-letter names, each naming its neighbour.
std::string classes(int n, const std::string& prefix) {
  std::string body;
  for (int i = 0; i < n; ++i)
    body += "<class name='C" + std::to_string(i) + "'><dependency supplier='" + prefix + "C" +
            std::to_string((i + 1) % n) + "'/></class>";
  return body;
}

std::string deepAndLong(int n) {
  const std::string name(200, 'p');
  std::string open, close;
  for (int i = 0; i < 250; ++i) {
    open += "<package name='" + name + "'>";
    close += "</package>";
  }
  return oneModel(open + classes(n, "") + close);
}

std::string shallow(int n) { return oneModel(classes(n, "")); }

void load(benchmark::State& state, const std::function<std::string(int)>& make) {
  const std::string xml = make(static_cast<int>(state.range(0)));
  std::size_t elements = 0;
  for (auto _ : state) {
    auto doc = modeldoc::ModelDocument::parse(xml, "shape.xml", "");
    elements = doc->elementCount();
    benchmark::DoNotOptimize(doc.get());
  }
  state.counters["elements"] = static_cast<double>(elements);
  state.counters["bytes"] = static_cast<double>(xml.size());
  state.counters["per byte"] =
      benchmark::Counter(static_cast<double>(xml.size()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

const struct {
  const char* name;
  std::string (*make)(int);
} kShapes[] = {
    {"SameNamedSiblings", sameNamedSiblings},
    {"Plain/DistinctSiblings", distinctSiblings},
    {"PropertiesOnOneElement", propertiesOnOneElement},
    {"Plain/PropertiesSpread", propertiesSpread},
    {"ManyModels", manyModels},
    {"Plain/ManyPackages", manyPackages},
    {"DeepLongPackages", deepAndLong},
    {"Plain/Shallow", shallow},
};

const bool kRegistered = [] {
  for (const auto& shape : kShapes) {
    benchmark::RegisterBenchmark((std::string("BM_Shape/") + shape.name).c_str(),
                                 [make = shape.make](benchmark::State& state) { load(state, make); })
        ->Apply(benchargs::sizes<10000, 40000>)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();

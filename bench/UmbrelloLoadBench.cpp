// Time to read an Umbrello file (XMI 1.2, as the conventions tell users to save) into the
// model document's host, beside the time to open the model document of the same content (the
// one --print-model writes for it), from 1 000 to 100 000 elements, and their ratio.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "modeldoc/ModelDocument.h"
#include "umbrello/SyntheticXmi.h"
#include "umbrello/UmbrelloFile.h"

namespace {

std::unique_ptr<modeldoc::ModelDocument> readUmbrello(const std::string& xmi) {
  umbrello::Translation t = umbrello::translate(xmi, "synthetic.xmi", std::nullopt, "synthetic.deploy.xml");
  return modeldoc::ModelDocument::parse(std::move(t.xml), "synthetic.xmi", "");
}

}  // namespace

int main() {
  std::printf("%10s %12s %12s %12s %12s %8s\n", "elements", "xmi bytes", "doc bytes", "xmi ms", "doc ms",
              "ratio");
  for (std::size_t n : benchtiming::sizes<std::size_t>({1000, 10000, 100000})) {
    const umbrello::SyntheticXmi file = umbrello::generateSyntheticXmi(n);
    const std::string document =
        umbrello::translate(file.xmi, "synthetic.xmi", std::nullopt, "synthetic.deploy.xml").xml;
    std::size_t elements = 0;
    std::vector<double> xmi, doc;
    for (int run = 0; run < benchtiming::runs(7); ++run) {
      xmi.push_back(benchtiming::secondsOf([&] { elements = readUmbrello(file.xmi)->elementCount(); }));
      doc.push_back(
          benchtiming::secondsOf([&] { modeldoc::ModelDocument::parse(document, "synthetic.xml", ""); }));
    }
    const double x = benchtiming::median(xmi) * 1000, d = benchtiming::median(doc) * 1000;
    std::printf("%10zu %12zu %12zu %12.2f %12.2f %8.2f\n", elements, file.xmi.size(), document.size(), x, d,
                x / d);
  }
  return 0;
}

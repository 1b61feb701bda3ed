// synthetic-model N: prints a synthetic model document of about N elements on standard
// output, the one the benchmarks measure, so that their figures can be reproduced with the
// real program:  build/synthetic-model 100000 > big.xml && build/j2eedeploy --model big.xml ...
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "modeldoc/SyntheticModel.h"

int main(int argc, char** argv) {
  std::size_t elements = 0;
  const std::string_view arg = argc == 2 ? argv[1] : "";
  const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), elements);
  if (arg.empty() || error != std::errc() || end != arg.data() + arg.size()) {
    std::fprintf(stderr, "usage: synthetic-model N   (prints a model document of about N elements)\n");
    return 2;
  }
  const modeldoc::SyntheticModel model = modeldoc::generateSyntheticModel(elements);
  if (std::fwrite(model.xml.data(), 1, model.xml.size(), stdout) != model.xml.size() || std::fflush(stdout)) {
    std::fprintf(stderr, "synthetic-model: cannot write: %s\n", std::strerror(errno));
    return 1;
  }
  std::fprintf(stderr, "synthetic-model: %zu elements, %zu bytes\n", model.elements, model.xml.size());
  return 0;
}

#pragma once

// Large Umbrello files for the benchmarks, in XMI 1.2 as Umbrello writes it: per unit a package
// with a stateless session bean, a CMP 2.x entity bean with local interfaces, a servlet with an
// EJB reference and a helper class, the beans in the Component View's package of the same
// path, and in a virtual directory two server pages (one using a tag library) and a static page.

#include <cstddef>
#include <string>

namespace umbrello {

struct SyntheticXmi {
  std::string xmi;
  // Host elements of the model document the file amounts to; at least the number asked for.
  std::size_t elements = 0;
};

// The same size always gives the same file.
SyntheticXmi generateSyntheticXmi(std::size_t elements);

}  // namespace umbrello

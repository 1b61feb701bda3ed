#pragma once

// Large model documents for benchmarks and load tests, in the bundled sample's proportions:
// per unit a package with a stateless session bean, a CMP 2.x entity bean with local
// interfaces and a mapped table, a servlet with an EJB reference and a helper class, and in
// a virtual-directory model two server pages (one using a tag library) and a static page.

#include <cstddef>
#include <string>

namespace modeldoc {

struct SyntheticModel {
  std::string xml;
  // Host elements the document holds (packages, classes, components, their members and
  // relationships, associations and their ends); at least the number asked for.
  std::size_t elements = 0;
};

// The same size always gives the same document.
SyntheticModel generateSyntheticModel(std::size_t elements);

}  // namespace modeldoc

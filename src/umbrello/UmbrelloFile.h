#pragma once

// A file that Umbrello saved (XMI 1.2, or XMI 2.1 with its undeclared prefix "UML:"), read as
// the model document that it amounts to (docs/modelling-in-umbrello.md says how a drawing
// maps onto it), so that the model document's own reader and host serve it. Each line of the
// text made comes from a line of the Umbrello file or of its side file, which messages name.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "modeldoc/ModelDocument.h"

namespace umbrello {

// Where a line of the model document made comes from.
struct Place {
  int file = 0;  // 0 the Umbrello file, 1 the side file
  int line = 0;
};

struct Translation {
  std::string xml;           // the model document
  std::vector<Place> lines;  // by line of xml, from 1 (lines[0] is unused)
  std::vector<modeldoc::ModelWarning> warnings;
};

// The side file beside an Umbrello file: "shop.xmi" has "shop.deploy.xml".
std::string sideFileOf(const std::string& xmiPath);

// The model document of an Umbrello file's text; sideFile is the side file's text, when there
// is one. Names in messages are sourceName and sideName. A file that is not well-formed, is
// no Umbrello file or repeats the id of an element other than a dependency or an association
// raises platform::DeployError naming the file and the line.
Translation translate(std::string xmi, const std::string& sourceName,
                      const std::optional<std::string>& sideFile, const std::string& sideName);

}  // namespace umbrello

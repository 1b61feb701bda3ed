#pragma once

// A file that Umbrello saved (XMI 1.2, or XMI 2.1 with its undeclared prefix "UML:"), read as
// the model document that it amounts to (docs/modelling-in-umbrello.md says how a drawing
// maps onto it), so that the model document's host serves it. The document is built as the
// file is read; its text is written only when asked for (--print-model). Each element of the
// document comes from a line of the Umbrello file or of its side file, which messages name.

#include <cstddef>
#include <memory>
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

struct OpenedModel {
  std::unique_ptr<modeldoc::ModelDocument> document;
  // The reader's and the model document's warnings, each naming the Umbrello or side file.
  std::vector<modeldoc::ModelWarning> warnings;
  // The model document the file amounts to, as --print-model writes it, when asked for.
  std::string modelText;
};

// The side file beside an Umbrello file: "shop.xmi" has "shop.deploy.xml".
std::string sideFileOf(const std::string& xmiPath);

// The model document of an Umbrello file's text, built as the text is read; sideFile is the
// side file's text, when there is one. Names in messages are sourceName and sideName; baseDir
// resolves the models' relative paths, as a model document's folder does. withText also
// writes the document's text. A file that is not well-formed, is no Umbrello file, repeats the
// id of an element other than a dependency or an association, or does not make a consistent
// model raises platform::DeployError naming the file and the line.
OpenedModel load(std::string xmi, const std::string& sourceName, const std::optional<std::string>& sideFile,
                 const std::string& sideName, const std::string& baseDir, bool withText);

// The text alone, with the line of the Umbrello or side file that each of its lines comes from:
// what ModelDocument::parse makes of it is the document load() builds.
Translation translate(std::string xmi, const std::string& sourceName,
                      const std::optional<std::string>& sideFile, const std::string& sideName);

}  // namespace umbrello

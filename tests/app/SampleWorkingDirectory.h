#pragma once

// The sample application gathered into a working directory with everything ticked, as a
// deployment leaves it before its descriptors are written; the tests write the descriptors.

#include <filesystem>
#include <string>

#include "core/SelectionTree.h"
#include "support/ModelFixture.h"
#include "support/TestSupport.h"

namespace verifytest {

class SampleWorkingDirectory {
 public:
  SampleWorkingDirectory();

  // Writes a file below the working directory ("classes/webapp/WEB-INF/web.xml").
  void write(const std::string& relative, const std::string& text) const;
  void remove(const std::string& relative) const;
  std::string path(const std::string& relative) const { return (work / relative).string(); }
  // The log lines that begin with prefix.
  std::vector<std::string> logLines(const std::string& prefix);
  // " (model element "NAME" ID)" for the sample's element of that qualified name.
  std::string element(const std::string& qualifiedName) const;

  testsupport::ScopedTempDir temp;
  testsupport::RecordingUserInterface ui;
  testsupport::ModelFixture fx;
  std::filesystem::path work;

 private:
  SelectionTree ejbTree_, webTree_;
};

}  // namespace verifytest

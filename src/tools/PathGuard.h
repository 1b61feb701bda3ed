#pragma once

#include <string>
#include <string_view>

class IDeployReporter;

// Keeps what the system writes below the working directory: names that come from the model
// or a property (a package, a file name, a tag URI, an archive name) must not lead outside.
namespace pathguard {

// Whether a relative name, used below some folder, stays below it: not absolute and without
// a ".." segment, with "/" and "\" both separating segments. "" stays below.
bool staysBelow(std::string_view relative);

// Whether path lies inside folder, or is the folder itself, comparing the lexically
// normalised absolute forms.
bool isInside(const std::string& path, const std::string& folder);

// Logs "!!!error: " + message and asks whether to resume; No ends the process.
void refuse(IDeployReporter& common, const std::string& message);

}  // namespace pathguard

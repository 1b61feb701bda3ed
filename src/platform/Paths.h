#pragma once

#include <string>

namespace platform {

// The folder of the running executable, where quaylo.xml, the string tables, scripts/ and
// Icons/ are found.
std::string exeDir();
// For tests and tools that run from elsewhere: use this folder instead.
void setExeDirForTesting(const std::string& dir);

// The system's temporary folder: TEMP, else TMPDIR, else /tmp.
std::string tempDir();

// A path the system built with "\" separators, in the native form ("/" on Linux).
std::string nativePath(std::string path);

}  // namespace platform

#pragma once

#include <string>
#include <vector>

namespace platform {

// The folder of the running executable.
std::string exeDir();
// For tests and tools that run from elsewhere: use this folder instead, also as the data
// folder.
void setExeDirForTesting(const std::string& dir);

// The program's data folder, where its own read-only files are: the shipped quaylo.xml, the
// string tables, scripts/, Icons/ and the help pages. ../share/j2eedeploy relative to the
// executable's folder when there is one (an installed program), else the executable's
// folder itself (a build folder).
std::string dataDir();

// The folders where a file that users and administrators may replace is looked for, in
// order, the first that holds it winning: the user's ($XDG_CONFIG_HOME/j2eedeploy, by
// default ~/.config/j2eedeploy), the administrator's (/etc/j2eedeploy), the data folder.
std::vector<std::string> configFolders();
// The first of configFolders() that holds relative ("quaylo.xml", "scripts/X.sh"); the data
// folder's path of it when none does.
std::string findConfigFile(const std::string& relative);
// For tests: the administrator's folder is this one instead of /etc/j2eedeploy.
void setAdminConfigDirForTesting(const std::string& dir);

// The system's temporary folder: TEMP, else TMPDIR, else /tmp; absolute, as absolutePath
// makes a relative one.
std::string tempDir();

// A folder path as the deployment uses it: absolute (a relative one is taken from the current
// folder), "." and ".." segments resolved in the text, no separator at its end but the root's.
// Links are not followed. "" for a path that is empty or blank.
std::string absolutePath(const std::string& path);

// A path the system built with "\" separators, in the native form ("/" on Linux).
std::string nativePath(std::string path);

}  // namespace platform

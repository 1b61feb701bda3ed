#pragma once

#include <string>
#include <vector>

namespace spawn {

// Runs argv[0] (looked up on PATH when it holds no "/") with the arguments as given, so no
// value is ever read as shell syntax. The child has no standard input; its standard output
// and error go, interleaved as written, to a new file "OUT*.tmp" in TEMP that is read and
// deleted once the child has ended. Waits without a time limit and ignores the exit code.
// runDirectory "" keeps the current directory. A child that cannot be started (a missing
// program, a missing run directory) yields "". Raises platform::DeployError when no output
// file can be created in TEMP.
std::string runProcess(const std::vector<std::string>& argv, const std::string& runDirectory);

}  // namespace spawn

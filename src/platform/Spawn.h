#pragma once

#include <string>
#include <vector>

namespace spawn {

// How a child ended, beside what it wrote.
struct Outcome {
  enum class Ending { Exited, Signalled, NotStarted };
  Ending ending = Ending::NotStarted;
  int code = 0;        // the exit code, or the number of the signal that ended it
  std::string reason;  // why it could not be started
  std::string output;  // standard output and error, interleaved as written

  bool succeeded() const { return ending == Ending::Exited && code == 0; }
  // "exited with code 3", "was ended by signal 9", "could not be started: No such file or
  // directory": what follows the program's name in a message.
  std::string describe() const;
};

// Runs argv[0] (looked up on PATH when it holds no "/") with the arguments as given, so no
// value is ever read as shell syntax. The child has no standard input; its standard output
// and error go, interleaved as written, to a new file "OUT*.tmp" in TEMP that is read and
// deleted once the child has ended. The child leads a process group of its own, so that
// platform::abandonRunningWork (and so Ctrl+C or a kill) ends it and all it started; a signal
// from the terminal reaches it that way only. Waits without a time limit. runDirectory "" keeps the
// current directory. A child that cannot be started (a missing program, a missing run
// directory) has no output. Raises platform::DeployError when no output file can be created
// in TEMP.
Outcome run(const std::vector<std::string>& argv, const std::string& runDirectory);

// The same, for callers that want only the output.
std::string runProcess(const std::vector<std::string>& argv, const std::string& runDirectory);

}  // namespace spawn

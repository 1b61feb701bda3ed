#include "platform/Spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/Abandon.h"
#include "platform/DeployError.h"
#include "platform/Paths.h"
#include "platform/ProcessValues.h"

extern char** environ;

namespace spawn {
namespace {

// The output file: open while the child runs, deleted whatever happens.
class OutputFile {
 public:
  OutputFile() {
    path_ = platform::tempDir() + "/OUTXXXXXX.tmp";
    // Close-on-exec: only the child's standard output and error refer to it.
    fd_ = mkostemps(path_.data(), 4, O_CLOEXEC);
    if (fd_ < 0)
      throw platform::DeployError("Spawn.runProcess", "cannot create an output file in " +
                                                          platform::tempDir() + ": " + std::strerror(errno));
    // A run abandoned by a signal or the window's close leaves it in TEMP no more than the tool.
    removedWhenAbandoned_.emplace(path_);
  }
  ~OutputFile() {
    ::close(fd_);
    ::unlink(path_.c_str());
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  int fd() const { return fd_; }

  std::string readAll() const {
    std::string text;
    // The child's descriptors are duplicates sharing this one's file offset, which its writes have
    // moved to the end; without rewinding, nothing would be read.
    if (::lseek(fd_, 0, SEEK_SET) < 0) return text;
    char buffer[65536];
    for (;;) {
      ssize_t n = ::read(fd_, buffer, sizeof buffer);
      // A read interrupted by a signal is repeated; end of file or another error ends the loop
      // with the text gathered so far.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }

 private:
  std::string path_;
  int fd_ = -1;
  std::optional<platform::RemovedWhenAbandoned> removedWhenAbandoned_;
};

// A posix_spawn object, destroyed with its owner.
template <typename Object, int (*Init)(Object*), int (*Destroy)(Object*)>
class SpawnObject {
 public:
  SpawnObject() { Init(&object_); }
  ~SpawnObject() { Destroy(&object_); }
  SpawnObject(const SpawnObject&) = delete;
  SpawnObject& operator=(const SpawnObject&) = delete;
  Object* get() { return &object_; }

 private:
  Object object_;
};

using FileActions =
    SpawnObject<posix_spawn_file_actions_t, posix_spawn_file_actions_init, posix_spawn_file_actions_destroy>;
using SpawnAttributes = SpawnObject<posix_spawnattr_t, posix_spawnattr_init, posix_spawnattr_destroy>;

// Waits for the child to end and leaves it unreaped, so that its pid and group stay its own.
void waitForEnd(pid_t pid) {
  siginfo_t info{};
  while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::string Outcome::describe() const {
  switch (ending) {
    case Ending::Exited:
      return "exited with code " + std::to_string(code);
    case Ending::Signalled:
      return "was ended by signal " + std::to_string(code);
    case Ending::NotStarted:
      break;
  }
  return "could not be started: " + reason;
}

Outcome run(const std::vector<std::string>& argv, const std::string& runDirectory) {
  OutputFile output;
  Outcome outcome;
  if (argv.empty() || argv.front().empty()) {
    outcome.reason = "no program named";
    return outcome;
  }

  FileActions actions;
  posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(actions.get(), output.fd(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(actions.get(), output.fd(), STDERR_FILENO);
  if (!runDirectory.empty()) posix_spawn_file_actions_addchdir_np(actions.get(), runDirectory.c_str());

  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // The child gets the environment the program was started with: without the TZ that
  // start-up named only to read the local zone once.
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (!platform::localZoneNamedByUs() || std::strncmp(*e, "TZ=", 3) != 0) env.push_back(*e);
  env.push_back(nullptr);

  // A group of its own, so that it and all it starts can be ended together when the user
  // abandons the deployment; with the signal mask this thread had.
  platform::AbandonedOnSignal onSignal;
  platform::RunningGroup group;
  SpawnAttributes attributes;
  posix_spawnattr_setpgroup(attributes.get(), 0);
  posix_spawnattr_setsigmask(attributes.get(), &group.childSignalMask());
  posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);

  pid_t pid = 0;
  if (const int error =
          posix_spawnp(&pid, args[0], actions.get(), attributes.get(), args.data(), env.data())) {
    group.ended();
    outcome.reason = std::strerror(error);
    return outcome;
  }
  group.started(pid);
  waitForEnd(pid);
  group.ended();
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    outcome.ending = Outcome::Ending::Signalled;
    outcome.code = WTERMSIG(status);
  } else {
    outcome.ending = Outcome::Ending::Exited;
    outcome.code = WEXITSTATUS(status);
  }
  outcome.output = output.readAll();
  return outcome;
}

std::string runProcess(const std::vector<std::string>& argv, const std::string& runDirectory) {
  return run(argv, runDirectory).output;
}

}  // namespace spawn

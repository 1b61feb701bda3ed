#pragma once

// What a deployment leaves running while a tool runs: the tool's process group (it and what
// it started), the files that hold a secret and the file that catches the tool's output. The user may abandon
// the deployment at any moment (the window closed, Ctrl+C, a kill); then neither may outlive the program.

#include <signal.h>
#include <sys/types.h>

#include <string>

namespace platform {

// Ends every running child's process group with SIGTERM (never the program's own group) and
// removes every file registered with RemovedWhenAbandoned. Async-signal-safe; it does not wait
// for the children to go.
void abandonRunningWork() noexcept;

// While one lives, SIGINT, SIGTERM, SIGHUP and SIGQUIT abandon the running work first and then
// end the process as the signal's earlier action would: an ignored signal stays ignored, a
// handler someone else installed runs next. Holders on several threads share one installation.
class AbandonedOnSignal {
 public:
  AbandonedOnSignal();
  ~AbandonedOnSignal();
  AbandonedOnSignal(const AbandonedOnSignal&) = delete;
  AbandonedOnSignal& operator=(const AbandonedOnSignal&) = delete;
};

// A file that abandonRunningWork removes while this lives (a filled script holding a
// password, a tool's output file); removing it at the ordinary end stays the owner's job. A path too long to
// keep, or more such files than there are places for, are not registered.
class RemovedWhenAbandoned {
 public:
  explicit RemovedWhenAbandoned(const std::string& path);
  ~RemovedWhenAbandoned();
  RemovedWhenAbandoned(const RemovedWhenAbandoned&) = delete;
  RemovedWhenAbandoned& operator=(const RemovedWhenAbandoned&) = delete;

 private:
  AbandonedOnSignal onSignal_;
  int slot_ = -1;
};

// The process group of a child being started and run, for abandonRunningWork: made before the
// child is started, told the group once it is, and ended before the child is reaped, so that
// its number cannot have been reused when it is signalled. From its making until started or
// ended, this thread holds the abandoning signals off, so that none finds the place half
// filled; the child is to start with childSignalMask.
class RunningGroup {
 public:
  RunningGroup();
  ~RunningGroup();
  RunningGroup(const RunningGroup&) = delete;
  RunningGroup& operator=(const RunningGroup&) = delete;

  void started(pid_t group);  // the child's pid, the leader of its own group
  void ended();               // it did not start, or it exited and is not reaped yet
  const sigset_t& childSignalMask() const { return before_; }

 private:
  void letSignalsIn();

  int slot_ = -1;
  sigset_t before_;
  bool holding_ = false;
};

}  // namespace platform

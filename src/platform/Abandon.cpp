#include "platform/Abandon.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <mutex>

namespace platform {
namespace {

// One tool runs at a time; a few places keep two threads that spawn at once correct.
constexpr int kSlots = 8;

// A group's place: free, reserved while its child is being started, else the group.
constexpr pid_t kFree = 0;
constexpr pid_t kStarting = -1;
std::atomic<pid_t> groups[kSlots];

// A secret file's place. Filling and Removing keep the handler and a registration from
// reading and writing one path at once; a removed place stays its owner's until it ends.
enum SecretState : int { Empty, Filling, Armed, Removing, Removed };
struct Secret {
  std::atomic<int> state{Empty};
  char path[4096];
};
Secret secrets[kSlots];

static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the signal handler reads these");

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

std::mutex installing;
int holders = 0;                                // under installing
struct sigaction earlier[std::size(kSignals)];  // written under installing, before the handler
bool installed[std::size(kSignals)] = {};       // under installing

void waitAMoment() {
  const timespec aMillisecond{0, 1000000};
  ::nanosleep(&aMillisecond, nullptr);
}

void onSignal(int signal) {
  const int saved = errno;
  abandonRunningWork();
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    if (kSignals[i] == signal) ::sigaction(signal, &earlier[i], nullptr);
  ::raise(signal);  // delivered with the earlier action once this handler returns
  errno = saved;
}

}  // namespace

void abandonRunningWork() noexcept {
  const pid_t own = ::getpgrp();
  for (std::atomic<pid_t>& slot : groups) {
    pid_t group = slot.load();
    // Being started on another thread, which holds these signals off meanwhile: a moment.
    for (int i = 0; group == kStarting && i < 2000; ++i) {
      waitAMoment();
      group = slot.load();
    }
    if (group > 0 && group != own) {
      ::kill(-group, SIGTERM);
      ::kill(-group, SIGCONT);  // a stopped member ends too
    }
  }
  for (Secret& secret : secrets) {
    int armed = Armed;
    if (!secret.state.compare_exchange_strong(armed, Removing)) continue;
    ::unlink(secret.path);
    secret.state.store(Removed);
  }
}

AbandonedOnSignal::AbandonedOnSignal() {
  const std::lock_guard lock(installing);
  if (holders++ > 0) return;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    struct sigaction action {};
    action.sa_handler = &onSignal;
    action.sa_flags = SA_RESTART;
    ::sigemptyset(&action.sa_mask);
    installed[i] = ::sigaction(kSignals[i], nullptr, &earlier[i]) == 0 && earlier[i].sa_handler != SIG_IGN &&
                   ::sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

AbandonedOnSignal::~AbandonedOnSignal() {
  const std::lock_guard lock(installing);
  if (--holders > 0) return;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (!installed[i]) continue;
    installed[i] = false;
    // A handler installed after ours stays.
    struct sigaction current {};
    if (::sigaction(kSignals[i], nullptr, &current) == 0 && current.sa_handler == &onSignal)
      ::sigaction(kSignals[i], &earlier[i], nullptr);
  }
}

RemovedWhenAbandoned::RemovedWhenAbandoned(const std::string& path) {
  if (path.size() >= sizeof Secret::path) return;  // no such path reaches a tool either
  for (int i = 0; i < kSlots; ++i) {
    int empty = Empty;
    if (!secrets[i].state.compare_exchange_strong(empty, Filling)) continue;
    std::memcpy(secrets[i].path, path.c_str(), path.size() + 1);
    secrets[i].state.store(Armed);
    slot_ = i;
    return;
  }
}

RemovedWhenAbandoned::~RemovedWhenAbandoned() {
  if (slot_ < 0) return;
  // A handler removing it at this moment is done in an instant.
  while (secrets[slot_].state.load() == Removing) waitAMoment();
  secrets[slot_].state.store(Empty);
}

RunningGroup::RunningGroup() {
  // A handler on this thread would wait for the place this thread fills.
  sigset_t abandoning;
  ::sigemptyset(&abandoning);
  for (const int signal : kSignals) ::sigaddset(&abandoning, signal);
  holding_ = ::pthread_sigmask(SIG_BLOCK, &abandoning, &before_) == 0;
  if (!holding_) ::pthread_sigmask(SIG_SETMASK, nullptr, &before_);
  for (int i = 0; i < kSlots; ++i) {
    pid_t free = kFree;
    if (groups[i].compare_exchange_strong(free, kStarting)) {
      slot_ = i;
      return;
    }
  }
}

RunningGroup::~RunningGroup() { ended(); }

void RunningGroup::started(pid_t group) {
  if (slot_ >= 0) groups[slot_].store(group);
  letSignalsIn();
}

void RunningGroup::ended() {
  if (slot_ >= 0) groups[slot_].store(kFree);
  slot_ = -1;
  letSignalsIn();
}

void RunningGroup::letSignalsIn() {
  if (holding_) ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  holding_ = false;
}

}  // namespace platform

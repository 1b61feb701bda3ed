#pragma once

// A deployment runs beside the window's thread; whatever it asks of a window runs on the
// window's thread, and the deployment waits for it.

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <atomic>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/DeployError.h"
#include "platform/UserInterface.h"

namespace ui {

// Set while the windows are torn down with a deployment still running: the deployment's
// calls are still served (so it never waits for a window that waits for it), but no box opens.
inline std::atomic<bool>& windowsClosingFlag() {
  static std::atomic<bool> closing{false};
  return closing;
}
inline bool windowsClosing() { return windowsClosingFlag().load(); }

// Runs call on the thread of context and answers its result; at once when already there.
// The system's error and the end of the process raised there are raised again here, so
// they reach the caller as if the call had run on its own thread.
template <typename Call>
auto onGuiThread(QObject* context, Call&& call) -> decltype(call()) {
  if (QThread::currentThread() == context->thread()) return call();
  using Result = decltype(call());
  std::optional<platform::DeployError> error;
  std::optional<platform::ProcessEnded> ended;
  auto guarded = [&](auto&& run) {
    try {
      run();
    } catch (const platform::DeployError& e) {
      error = e;
    } catch (const platform::ProcessEnded& e) {
      ended = e;
    }
  };
  auto raise = [&] {
    if (error) throw *error;
    if (ended) throw *ended;
  };
  if constexpr (std::is_void_v<Result>) {
    QMetaObject::invokeMethod(
        context, [&] { guarded([&] { call(); }); }, Qt::BlockingQueuedConnection);
    raise();
  } else {
    Result result{};
    QMetaObject::invokeMethod(
        context, [&] { guarded([&] { result = call(); }); }, Qt::BlockingQueuedConnection);
    raise();
    return result;
  }
}

}  // namespace ui

#pragma once

// The one way to pass over a read that fails as host reads are expected to (a model without
// what is asked, a service that is not there): the platform::DeployError it raises is
// dropped, and the answer is the fallback (a value-initialised one unless given). Any other
// exception is a fault of ours and passes on. A failure that deserves a log line or a reason
// gets its own try/catch instead.
//
//   const std::string name = host::tolerate([&] { return element->getName(); });
//   host::tolerate([&] { addClassTree(nodes, root); });  // skipped when a read in it fails

#include <type_traits>

#include "platform/DeployError.h"

namespace host {

// A callable that answers nothing: a step made of reads rather than one read.
template <class F>
concept Step = std::is_void_v<std::invoke_result_t<F&>>;

template <Step F>
void tolerate(F&& step) {
  try {
    step();
  } catch (const platform::DeployError&) {
    // Dropped: the caller goes on without what the step would have done.
  }
}

// For reads only: a callable that answers nothing has no T to fall back on.
template <class Read, class T = std::invoke_result_t<Read&>>
T tolerate(Read&& read, T fallback = T{}) {
  try {
    return read();
  } catch (const platform::DeployError&) {
    return fallback;
  }
}

}  // namespace host

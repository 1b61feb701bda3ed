#pragma once

// A hash of a text for the tables whose keys come from outside input (the model document's
// ids, the selection trees' keys). Its key is drawn once per process, so no input can be
// written to make its keys collide: any two texts share a hash with a chance of a few in 2^61.

#include <cstdint>
#include <string_view>

namespace platform {

std::uint64_t seededHash(std::string_view text);

}  // namespace platform

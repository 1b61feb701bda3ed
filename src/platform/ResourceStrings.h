#pragma once

#include <string>

namespace platform {

// The localised user-interface strings by resource id; "" for an id not loaded.
const std::string& resString(int id);
void setResString(int id, const std::string& text);

}  // namespace platform

#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace platform {

class ResourceLibrary;

// The localised user-interface strings by resource id; "" for an id not loaded.
const std::string& resString(int id);
void setResString(int id, const std::string& text);

// An id of the add-in's string table and the buffer width, in bytes, its text is read into.
struct ResourceStringId {
  int id;
  std::size_t width;
};
// Every id the system shows, in table order.
std::span<const ResourceStringId> resourceStringIds();

// Fills every id's text from the library, cut to its width; with no library every text is
// "". Then sets the no-elements template.
void loadResourceStrings(const ResourceLibrary* library);

}  // namespace platform

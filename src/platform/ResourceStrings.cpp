#include "platform/ResourceStrings.h"

#include <map>

#include "platform/ProcessValues.h"
#include "platform/ResourceLibrary.h"

namespace platform {
namespace {

std::map<int, std::string>& table() {
  static std::map<int, std::string> t;
  return t;
}

const ResourceStringId kIds[] = {
    {1, 100}, {3, 50},  {6, 100}, {7, 70},  {15, 50}, {16, 50}, {18, 50}, {19, 50},
    {20, 50}, {21, 50}, {22, 50}, {24, 50}, {25, 50}, {26, 50}, {27, 50}, {28, 50},
    {29, 50}, {30, 50}, {31, 50}, {32, 50}, {33, 50}, {34, 50}, {35, 50}, {37, 50},
    {38, 50}, {39, 50}, {40, 50}, {41, 50}, {42, 50}, {43, 50}, {44, 70}, {47, 50},
};

}  // namespace

const std::string& resString(int id) {
  static const std::string kEmpty;
  auto it = table().find(id);
  return it == table().end() ? kEmpty : it->second;
}

void setResString(int id, const std::string& text) { table()[id] = text; }

std::span<const ResourceStringId> resourceStringIds() { return kIds; }

void loadResourceStrings(const ResourceLibrary* library) {
  for (const ResourceStringId& entry : kIds)
    setResString(entry.id, library ? library->loadString(entry.id, entry.width) : std::string());
  setNoElementsTemplate(kNoElementsTemplate);
}

}  // namespace platform

#include "platform/ResourceStrings.h"

#include <map>

namespace platform {
namespace {
std::map<int, std::string>& table() {
  static std::map<int, std::string> t;
  return t;
}
}  // namespace

const std::string& resString(int id) {
  static const std::string kEmpty;
  auto it = table().find(id);
  return it == table().end() ? kEmpty : it->second;
}

void setResString(int id, const std::string& text) { table()[id] = text; }

}  // namespace platform

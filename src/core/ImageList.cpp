#include "core/ImageList.h"

#include <algorithm>
#include <filesystem>

bool ImageList::insert(std::size_t position, const std::string& key, const std::string& file) {
  if (contains(key)) return false;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  position = std::min(position, images_.size());
  images_.insert(images_.begin() + static_cast<std::ptrdiff_t>(position), Image{key, file});
  return true;
}

bool ImageList::contains(const std::string& key) const {
  return std::any_of(images_.begin(), images_.end(), [&](const Image& i) { return i.key == key; });
}

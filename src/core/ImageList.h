#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The tree images by key. The trees refer to images by key only; a window that shows a tree
// loads the pictures from the files.
class ImageList {
 public:
  struct Image {
    std::string key;
    std::string file;
  };

  // Inserts before the 0-based position (at the end when past it). Fails, changing nothing,
  // when the key is already there or the file does not exist.
  bool insert(std::size_t position, const std::string& key, const std::string& file);
  bool contains(const std::string& key) const;
  const std::vector<Image>& images() const { return images_; }
  void clear() { images_.clear(); }

 private:
  std::vector<Image> images_;
};

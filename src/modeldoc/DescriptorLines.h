#pragma once

// Builds a descriptor one indented line at a time, each line ending with CR LF. Element
// content is escaped for XML; tags and attribute texts are the caller's.

#include <string>
#include <string_view>

namespace modeldoc {

class DescriptorLines {
 public:
  // A line as it is, at the current depth.
  void line(std::string_view text);
  // "<tag attributes>", and the following lines one level deeper.
  void open(std::string_view tag, std::string_view attributes = {});
  void close(std::string_view tag);
  // "<tag>value</tag>" with the value escaped.
  void leaf(std::string_view tag, std::string_view value);
  // "<tag/>".
  void empty(std::string_view tag);

  const std::string& text() const { return text_; }

 private:
  std::string text_;
  int depth_ = 0;
};

}  // namespace modeldoc

/*
 * Appends every line to one string, with open and close shifting the depth that indents whatever
 * is written between them.
 */
#include "modeldoc/DescriptorLines.h"

#include "tools/XmlText.h"

namespace modeldoc {

namespace {
constexpr int kIndent = 2;
}

void DescriptorLines::line(std::string_view text) {
  text_.append(static_cast<std::size_t>(depth_ * kIndent), ' ');
  text_ += text;
  text_ += "\r\n";
}

void DescriptorLines::open(std::string_view tag, std::string_view attributes) {
  std::string start = "<" + std::string(tag);
  if (!attributes.empty()) start += " " + std::string(attributes);
  line(start + ">");
  ++depth_;
}

void DescriptorLines::close(std::string_view tag) {
  // Lowering the depth first lines the end tag up with its start tag; stopping at 0 matters
  // because line casts the depth to an unsigned size.
  if (depth_ > 0) --depth_;
  line("</" + std::string(tag) + ">");
}

void DescriptorLines::leaf(std::string_view tag, std::string_view value) {
  const std::string name(tag);
  line("<" + name + ">" + xmltext::escape(value) + "</" + name + ">");
}

void DescriptorLines::empty(std::string_view tag) { line("<" + std::string(tag) + "/>"); }

}  // namespace modeldoc

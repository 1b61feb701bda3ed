#include "verify/XmlDescriptor.h"

#include <algorithm>

#include "tools/XmlValidation.h"

namespace verify {

XmlDescriptor::XmlDescriptor(const std::string& original) {
  // Read as UTF-8, so that an element's offset in the parsed text is one in the text whose
  // lines are counted; a line ends with LF, CR LF or CR alone, as XML has it.
  const std::string text = xmlvalidation::asUtf8(original);
  lineStarts_.push_back(0);
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
      lineStarts_.push_back(static_cast<std::ptrdiff_t>(i + 1));
  if (!doc_.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                        pugi::encoding_utf8))
    doc_.reset();
}

int XmlDescriptor::line(const pugi::xml_node& node) const {
  const std::ptrdiff_t offset = node.offset_debug();
  if (offset < 0) return 0;
  // With line starts 0, 10 and 25, offset 12 makes upper_bound point at 25, index 2, so the line
  // is 2.
  auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  return static_cast<int>(after - lineStarts_.begin());
}

std::string XmlDescriptor::text(const pugi::xml_node& node) {
  const std::string value = node.text().get();
  const auto first = value.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = value.find_last_not_of(" \t\r\n");
  return value.substr(first, last - first + 1);
}

std::string XmlDescriptor::childText(const pugi::xml_node& node, const char* name) {
  return text(node.child(name));
}

}  // namespace verify

/*
 * Checks generated XML and answers with gtest results that carry the reason for a failure.
 * parsesAsXml fills the document whose nodes childrenInOrder then walks, so a test calls it first.
 */
#include "support/XmlCheck.h"

#include <algorithm>

#include "support/GrammarAgreement.h"

namespace testsupport {

::testing::AssertionResult parsesAsXml(const std::string& text, pugi::xml_document& doc) {
  pugi::xml_parse_result r =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype);
  // Being well-formed is not enough to pass, as the verdict of the grammar comparison is what is
  // returned.
  if (r) return grammarVerdictsAgree(text, "the descriptor");
  return ::testing::AssertionFailure() << "not well-formed: " << r.description() << " at offset " << r.offset
                                       << " near: " << text.substr(static_cast<std::size_t>(r.offset), 40);
}

::testing::AssertionResult childrenInOrder(const pugi::xml_node& parent,
                                           const std::vector<std::string>& order) {
  std::size_t rank = 0;
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    auto it = std::find(order.begin(), order.end(), c.name());
    if (it == order.end())
      return ::testing::AssertionFailure()
             << "<" << c.name() << "> may not stand in <" << parent.name() << ">";
    auto r = static_cast<std::size_t>(it - order.begin());
    // For the order a, b, c the children a, c, c have ranks 0, 2, 2 and pass, while a, c, b fails
    // since 1 is below 2. Skipping b is allowed.
    if (r < rank)
      return ::testing::AssertionFailure() << "<" << c.name() << "> comes too late in <" << parent.name()
                                           << ">, after <" << order[rank] << ">";
    rank = r;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport

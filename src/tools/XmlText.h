#pragma once

#include <set>
#include <string>
#include <string_view>

// Text helpers shared by every descriptor writer. A value without special characters comes
// back unchanged, so descriptors of ordinary models stay byte for byte as they were.
namespace xmltext {

// Element content: "&", "<" and ">" become "&amp;", "&lt;" and "&gt;".
std::string escape(std::string_view text);
// An attribute value written between `quote` characters (' or "): as escape(), and the
// quote character becomes "&apos;" or "&quot;".
std::string escapeAttribute(std::string_view text, char quote);
// An XML name (without ":", as namespace-aware readers need for ids): each character that
// may not stand in a name becomes "_", and "_" goes in front when the first character may
// not start one. "Shop App" gives "Shop_App", "404.jsp" gives "_404.jsp"; a name is
// returned unchanged. The text is read as UTF-8.
std::string xmlName(std::string_view text);
// The id of one element of a document whose ids so far are `taken`, which gains it: the
// XML name of the text, or, where an earlier element already has that, the first free of
// name_2, name_3, ... Every file that points at the element uses the same name.
std::string uniqueName(std::string_view text, std::set<std::string>& taken);
// The encoding the XML declaration at the start of the text names; "" for none.
std::string declaredEncoding(std::string_view text);

}  // namespace xmltext

/*
 * Fills batch templates by key and quotes values so that the shell reads each as one word. fill
 * keeps the text as a list of pieces, in which inserted values are marked and passed over by later
 * keys, and joins them at the end.
 */
#include "tools/BatchTemplate.h"

#include <algorithm>

namespace batchtemplate {
namespace {

bool isOrdinary(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("_@%+=:,./-").find(c) != std::string_view::npos;
}

// A run of the text: either the template's own, or a value that has been inserted.
struct Piece {
  std::string text;
  bool inserted;
};

}  // namespace

std::string shellQuote(std::string_view value) {
  // An empty value passes this test too and stays empty, which is why commandLine writes '' for it
  // itself.
  if (std::all_of(value.begin(), value.end(), isOrdinary)) return std::string(value);
  std::string quoted = "'";
  for (char c : value) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  quoted += '\'';
  return quoted;
}

std::string commandLine(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& arg : argv) {
    if (!line.empty()) line += ' ';
    line += arg.empty() ? "''" : shellQuote(arg);
  }
  return line;
}

std::string fill(std::string_view templateText, const std::vector<Replacement>& replacements) {
  std::vector<Piece> pieces{{std::string(templateText), false}};
  for (const Replacement& r : replacements) {
    // An empty key would match at every position without moving on, and the search would never
    // end.
    if (r.key.empty()) continue;
    const std::string value = shellQuote(r.value);
    std::vector<Piece> next;
    next.reserve(pieces.size());
    for (Piece& piece : pieces) {
      if (piece.inserted) {
        next.push_back(std::move(piece));
        continue;
      }
      // The key text stays the template's own; only the value is set apart.
      std::string own;
      // With the key "JAR=", the prefix "set " and the value "a b", the text "JAR=x" becomes the
      // pieces "set JAR=", "'a b'" and "x".
      std::size_t from = 0;
      for (std::size_t at; (at = piece.text.find(r.key, from)) != std::string::npos;
           from = at + r.key.size()) {
        own.append(piece.text, from, at - from);
        own += r.prefix;
        own += r.key;
        next.push_back({std::move(own), false});
        own.clear();
        next.push_back({value, true});
      }
      own.append(piece.text, from);
      next.push_back({std::move(own), false});
    }
    pieces = std::move(next);
  }
  std::string out;
  for (const Piece& piece : pieces) out += piece.text;
  return out;
}

}  // namespace batchtemplate

/*
 * Makes two attempts in turn, both on lowercased text: the smallest edit distance within a limit,
 * then a substring search that must hit exactly one name.
 */
#include "app/NearestName.h"

#include <algorithm>

#include "platform/Text.h"

namespace {

using text::editDistance;

std::string lower(const std::string& text) { return text::lowerAscii(text); }

}  // namespace

std::optional<std::string> nearestName(const std::string& typed, const std::vector<std::string>& names) {
  // Names far longer than anything a user types are not worth the quadratic cost.
  constexpr std::size_t kLongest = 256;
  const std::string wanted = lower(typed.substr(0, kLongest));
  // A third of the typed length, but at least 2: five letters allow 2 edits, twelve allow 4.
  const std::size_t allowed = std::max<std::size_t>(2, wanted.size() / 3);
  const std::string* best = nullptr;
  // Starting one above the limit lets the strict comparison below enforce the limit and keep the
  // first of equals.
  std::size_t bestDistance = allowed + 1;
  for (const std::string& name : names) {
    if (name.size() > kLongest) continue;
    const std::size_t d = editDistance(wanted, lower(name));
    if (d < bestDistance) {
      best = &name;
      bestDistance = d;
    }
  }
  if (best) return *best;

  // One or two letters occur in too many names to point at one.
  if (wanted.size() < 3) return std::nullopt;
  const std::string* containing = nullptr;
  for (const std::string& name : names) {
    if (lower(name).find(wanted) == std::string::npos) continue;
    // A second hit makes the match ambiguous, so nothing is suggested.
    if (containing) return std::nullopt;
    containing = &name;
  }
  if (containing) return *containing;
  return std::nullopt;
}

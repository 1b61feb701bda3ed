#include "app/NearestName.h"

#include <algorithm>
#include <cctype>

namespace {

std::string lower(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Levenshtein distance, one row at a time.
std::size_t editDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::optional<std::string> nearestName(const std::string& typed, const std::vector<std::string>& names) {
  // Names far longer than anything a user types are not worth the quadratic cost.
  constexpr std::size_t kLongest = 256;
  const std::string wanted = lower(typed.substr(0, kLongest));
  const std::size_t allowed = std::max<std::size_t>(2, wanted.size() / 3);
  const std::string* best = nullptr;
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

  if (wanted.size() < 3) return std::nullopt;
  const std::string* containing = nullptr;
  for (const std::string& name : names) {
    if (lower(name).find(wanted) == std::string::npos) continue;
    if (containing) return std::nullopt;
    containing = &name;
  }
  if (containing) return *containing;
  return std::nullopt;
}

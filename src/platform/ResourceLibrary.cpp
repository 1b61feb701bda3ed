#include "platform/ResourceLibrary.h"

#include <charconv>
#include <fstream>

#include "platform/CodePage.h"
#include "platform/Text.h"

namespace platform {
namespace {

// Larger files are not string tables; they are refused rather than read.
constexpr std::size_t kMaxFileSize = 1u << 20;

// One pass from the left, so an escaped backslash followed by "n" yields a backslash and an "n",
// not a line break. An unknown escape such as "\q" and a lone backslash at the end are kept as
// written.
std::string unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    char next = text[++i];
    if (next == 'n')
      out += '\n';
    else if (next == 't')
      out += '\t';
    else if (next == '\\')
      out += '\\';
    else
      out += std::string("\\") + next;
  }
  return out;
}

}  // namespace

std::string ResourceLibrary::fileName(const std::string& language) {
  return "KorvexJ2eeAddinUI." + language + ".txt";
}

std::optional<ResourceLibrary> ResourceLibrary::open(const std::string& folder, const std::string& language) {
  if (!language.empty() && language != "en") {
    if (auto localised = openFile(folder + "/" + fileName(language))) return localised;
  }
  return openFile(folder + "/" + fileName("en"));
}

std::optional<ResourceLibrary> ResourceLibrary::openFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  ResourceLibrary library;
  library.path_ = path;
  std::string content;
  content.resize(kMaxFileSize + 1);
  in.read(content.data(), static_cast<std::streamsize>(content.size()));
  if (in.bad()) return std::nullopt;
  content.resize(static_cast<std::size_t>(in.gcount()));
  if (content.size() > kMaxFileSize) {
    library.problems_.push_back(path + ": larger than 1 MB, not read as a string table");
    return library;
  }
  if (content.rfind("\xEF\xBB\xBF", 0) == 0) content.erase(0, 3);

  int number = 0;
  for (const std::string& line : text::lines(content)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::size_t eq = line.find('=');
    int id = 0;
    const char* end = line.data() + (eq == std::string::npos ? 0 : eq);
    auto [ptr, ec] = std::from_chars(line.data(), end, id);
    if (eq == std::string::npos || eq == 0 || ec != std::errc() || ptr != end) {
      library.problems_.push_back(path + ":" + std::to_string(number) + ": not an \"id=text\" line, skipped");
      continue;
    }
    library.texts_[id] = unescape(line.substr(eq + 1));
  }
  return library;
}

std::string ResourceLibrary::loadString(int id, std::size_t width) const {
  auto it = texts_.find(id);
  if (it == texts_.end()) return {};
  const std::string& text = it->second;
  return cutToWidth(text.substr(0, text.find('\0')), width);
}

std::string cutToWidth(const std::string& text, std::size_t width) {
  // Handled first, because width - 1 would wrap around to a huge value.
  if (width == 0) return {};
  if (text.size() <= width - 1) return text;
  // For the bytes 61 C3 A9 and width 3, cut starts at 2 on the continuation byte A9 and steps back
  // to 1, leaving "a".
  std::size_t cut = width - 1;
  // Step back over continuation bytes to the start of the character that would be split.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

std::string userInterfaceLanguage() {
  std::string language = localeLanguage(localeFromEnvironment({"LC_ALL", "LC_MESSAGES", "LANG"}));
  if (language.empty() || language == "c" || language == "posix") return "en";
  return language;
}

}  // namespace platform

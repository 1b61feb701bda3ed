#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The add-in's string table: a UTF-8 text file beside the executable, one "id=text" line
// per string. Blank lines and lines starting with "#" are skipped; in a text "\n", "\t" and
// "\\" stand for a line break, a tab and a backslash; a line may end in CR LF or LF.
class ResourceLibrary {
 public:
  // "KorvexJ2eeAddinUI.<language>.txt" in the folder, else the English one; none when
  // neither file can be read.
  static std::optional<ResourceLibrary> open(const std::string& folder, const std::string& language);
  static std::optional<ResourceLibrary> openFile(const std::string& path);
  static std::string fileName(const std::string& language);

  // The text of the id as a buffer of that width in bytes (the terminating NUL included)
  // holds it: at most width - 1 bytes, cut at a character boundary, ending at a NUL. ""
  // for an id the table lacks.
  std::string loadString(int id, std::size_t width) const;

  const std::string& path() const { return path_; }
  // One line per line that was not understood, naming the file and the line.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::string path_;
  std::map<int, std::string> texts_;
  std::vector<std::string> problems_;
};

// The language of the user-interface texts: LC_ALL, else LC_MESSAGES, else LANG; "en" for
// "C", "POSIX" or none.
std::string userInterfaceLanguage();

// The prefix of text that fits width - 1 bytes without splitting a UTF-8 character.
std::string cutToWidth(const std::string& text, std::size_t width);

}  // namespace platform

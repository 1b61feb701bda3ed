/*
 * Prepares what one run of the jar tool reads: a list of entries and a manifest, both in a fresh
 * temporary folder. The constructor lists the folder to be packed and writes the two files,
 * throwing a DeployError when the temporary folder or a file cannot be written. arguments() merely
 * names those files and the destructor deletes them, so the object must outlive the run of the
 * tool. entryTime() stands apart and yields a time in the form arguments() takes.
 */
#include "tools/JarInputs.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/DeployError.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace {

const char* const kSource = "JarInputs.JarInputs";
const char* const kManifest = "Manifest-Version: 1.0\r\nCreated-By: j2eedeploy\r\n\r\n";
const char* const kFixedTime = "1980-02-01T00:00:00Z";
// What --date accepts, in seconds since 1970: 1980-01-01T00:00:02Z to 2099-12-31T23:59:59Z.
constexpr long long kEarliest = 315532802;
constexpr long long kLatest = 4102444799;

void listFolder(const fs::path& root, const fs::path& relative, const std::string& leaveOut,
                std::vector<std::string>& entries) {
  std::vector<std::pair<std::string, bool>> children;  // name, is a folder
  std::error_code ec;
  // symlink_status() does not follow links, so a link to a folder is listed as an entry and never
  // walked; a link back to a parent cannot make the recursion endless.
  for (fs::directory_iterator it(root / relative, ec), end; !ec && it != end; it.increment(ec))
    children.emplace_back(it->path().filename().string(),
                          it->symlink_status(ec).type() == fs::file_type::directory);
  std::sort(children.begin(), children.end());
  for (const auto& [name, folder] : children) {
    // The path is relative to the root with "/" between its parts, so leaveOut has to come in that
    // form too.
    const std::string path = (relative / name).generic_string();
    if (path == leaveOut || path == "META-INF/MANIFEST.MF") continue;
    if (folder) listFolder(root, relative / name, leaveOut, entries);
    // The jar tool makes META-INF/ itself, for its manifest.
    if (path != "META-INF") entries.push_back(path);
  }
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // A full disk may show only when the buffer is written out; the destructor of the stream would
  // swallow that error.
  if (!out.flush()) throw platform::DeployError(kSource, "cannot write " + path);
}

}  // namespace

JarInputs::JarInputs(const std::string& folder, const std::string& leaveOut) {
  std::string pattern = platform::tempDir() + "/JARXXXXXX";
  // mkdtemp() writes the chosen name over the six X in place, which is why it gets the string's
  // own buffer.
  if (!::mkdtemp(pattern.data()))
    throw platform::DeployError(
        kSource, "cannot make a folder for the jar tool's argument files in the temporary folder " +
                     text::forMessage(platform::tempDir()) +
                     " (TEMP, else TMPDIR, else /tmp): " + std::strerror(errno));
  folder_ = pattern;
  entries_ = folder_ + "/entries";
  manifest_ = folder_ + "/MANIFEST.MF";
  writeFile(entries_, argumentFile(entryOrder(folder, leaveOut)));
  writeFile(manifest_, kManifest);
}

JarInputs::~JarInputs() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(folder_, ec);
}

std::vector<std::string> JarInputs::arguments(const std::string& archiveName, const std::string& time) const {
  return {"--verbose", "--file=" + archiveName, "--manifest=" + manifest_, "--date=" + time, "@" + entries_};
}

std::vector<std::string> JarInputs::entryOrder(const std::string& folder, const std::string& leaveOut) {
  std::vector<std::string> entries;
  listFolder(fs::path(folder), fs::path(), leaveOut, entries);
  return entries;
}

std::string JarInputs::argumentFile(const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& entry : entries) {
    text += "\"./";
    // A backslash starts an escape inside the quotes, so a file named a"b is written as "./a\"b".
    for (char c : entry) {
      switch (c) {
        case '"':
          text += "\\\"";
          break;
        case '\\':
          text += "\\\\";
          break;
        case '\n':
          text += "\\n";
          break;
        case '\r':
          text += "\\r";
          break;
        case '\t':
          text += "\\t";
          break;
        case '\f':
          text += "\\f";
          break;
        default:
          text += c;
      }
    }
    text += "\"\n";
  }
  return text;
}

std::string JarInputs::entryTime(std::string& problem) {
  problem.clear();
  const char* value = std::getenv("SOURCE_DATE_EPOCH");
  if (!value || !*value) return kFixedTime;
  char* end = nullptr;
  errno = 0;
  long long seconds = std::strtoll(value, &end, 10);
  // strtoll() alone would take leading blanks and a sign; the digit test refuses " 5" and "-5",
  // *end refuses "12x", and errno a number too large for long long.
  if (errno != 0 || *end != '\0' || !std::isdigit(static_cast<unsigned char>(*value))) {
    problem = "SOURCE_DATE_EPOCH \"" + text::forMessage(value) +
              "\" is no number of seconds; the archives' entries carry " + kFixedTime;
    return kFixedTime;
  }
  if (seconds < kEarliest || seconds > kLatest) {
    problem =
        "SOURCE_DATE_EPOCH " + std::string(value) + " lies outside the years a ZIP file holds (1980 to 2099)";
    // A value of 0, for example, becomes 315532802, written as 1980-01-01T00:00:02Z.
    seconds = std::clamp(seconds, kEarliest, kLatest);
    problem += "; the archives' entries carry the nearest time it can hold";
  }
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

#include "verify/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/DeployError.h"

namespace verify {
namespace {

std::string errorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The message belongs to the error object, so it is copied before zip_error_fini releases it.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

[[noreturn]] void refuseArchive(int code) {
  const std::string what = code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS ? "is not a ZIP archive"
                           : code == ZIP_ER_NOENT                        ? "does not exist"
                                                                         : "cannot be read";
  throw platform::DeployError("ZipArchive.open", what + " (" + errorText(code) + ")");
}

[[noreturn]] void refuse(const std::string& why) { throw platform::DeployError("ZipArchive.read", why); }

// "283 bytes", "8 MB", "4.0 GB": a size as a message gives it.
std::string sizeText(std::uint64_t bytes) {
  if (bytes < 10000) return std::to_string(bytes) + " bytes";
  const char* const units[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
  double value = static_cast<double>(bytes);
  int unit = -1;
  while (value >= 1024 && unit < 5) {
    value /= 1024;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, value < 10 && value != static_cast<int>(value) ? "%.1f %s" : "%.0f %s",
                value, units[unit]);
  return text;
}

// libzip turns the time of every entry into local time; the program names the local zone at
// start-up (platform::nameLocalZoneOnce) so that the C library reads it once, not per entry.
// The central directory is read once: libzip's consistency check would read every entry's
// local header besides; what is read of an entry is checked as it is read.
constexpr int kOpenFlags = ZIP_RDONLY;

// A local header's signature: how every ZIP archive that the usual tools write begins.
bool beginsAsZip(const std::string& path) {
  char start[4] = {};
  std::ifstream in(path, std::ios::binary);
  return in.read(start, sizeof start) &&
         std::string_view(start, sizeof start) == std::string_view("PK\3\4", 4);
}

// The bytes before the archive (an executable archive's launch script) when the offsets its
// end record gives count from where the archive begins, as the JDK reads them; 0 for none.
std::uint64_t leadingBytes(const std::string& path) {
  constexpr std::size_t kEndRecord = 22, kLongestComment = 0xFFFF;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  if (size < static_cast<std::streamoff>(kEndRecord)) return 0;
  const auto tailSize =
      static_cast<std::size_t>(std::min<std::streamoff>(size, kEndRecord + kLongestComment));
  std::string tail(tailSize, '\0');
  if (!in.seekg(size - static_cast<std::streamoff>(tailSize)) ||
      !in.read(tail.data(), static_cast<std::streamsize>(tailSize)))
    return 0;
  const auto at = tail.rfind(std::string_view("PK\5\6", 4), tailSize - kEndRecord);
  if (at == std::string::npos) return 0;
  auto number = [&](std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(tail[at + offset + i]);
    return std::uint64_t{value};
  };
  const std::uint64_t directorySize = number(12), directoryOffset = number(16);
  const std::uint64_t end = static_cast<std::uint64_t>(size) - tailSize + at;
  if (directoryOffset == 0xFFFFFFFF || directoryOffset + directorySize >= end) return 0;
  const std::uint64_t leading = end - directorySize - directoryOffset;
  char start[4] = {};
  if (!in.seekg(static_cast<std::streamoff>(leading)) || !in.read(start, sizeof start) ||
      std::string_view(start, sizeof start) != std::string_view("PK\3\4", 4))
    return 0;
  return leading;
}

// The archive that begins after the leading bytes, or null.
zip* openAfter(const std::string& path, std::uint64_t leading) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_file_create(path.c_str(), leading, -1, &error);
  zip* archive = source ? zip_open_from_source(source, kOpenFlags, &error) : nullptr;
  if (source && !archive) zip_source_free(source);
  zip_error_fini(&error);
  return archive;
}

}  // namespace

ZipArchive::ZipArchive(std::string bytes, std::shared_ptr<Budget> budget)
    : bytes_(std::move(bytes)), budget_(std::move(budget)) {}

std::vector<std::string> ZipArchive::fileNames() const {
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* entry = zip_get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!entry || !*entry) continue;
    std::string entryName = entry;
    if (entryName.back() != '/') names.push_back(std::move(entryName));
  }
  return names;
}

ZipArchive::~ZipArchive() {
  // This runs before the members are destroyed, so bytes_ still exists while libzip lets go of it.
  if (archive_) zip_discard(archive_);
}

std::unique_ptr<ZipArchive> ZipArchive::open(const std::string& path) {
  // libzip says only "Operation not supported" of what it cannot seek in.
  std::error_code ec;
  const auto type = std::filesystem::status(path, ec).type();
  if (type == std::filesystem::file_type::directory)
    throw platform::DeployError("ZipArchive.open", "is a folder; --verify reads WAR, EJB JAR and EAR files");
  if (!ec && type != std::filesystem::file_type::regular)
    throw platform::DeployError(
        "ZipArchive.open",
        "is no regular file; --verify reads an archive from a file, not from a pipe or a device");
  int code = 0;
  zip* archive = zip_open(path.c_str(), kOpenFlags, &code);
  if (!archive && code == ZIP_ER_NOZIP) {
    if (beginsAsZip(path))
      throw platform::DeployError(
          "ZipArchive.open",
          "is cut short: it begins as a ZIP archive, but the list of its entries at its end is missing");
    if (const std::uint64_t leading = leadingBytes(path)) archive = openAfter(path, leading);
  }
  if (!archive) refuseArchive(code);
  std::unique_ptr<ZipArchive> result(new ZipArchive({}, std::make_shared<Budget>()));
  result->archive_ = archive;
  return result;
}

std::unique_ptr<ZipArchive> ZipArchive::openInner(const std::string& name) const {
  // libzip reads the bytes where they are, so they stay in the object from now on.
  std::unique_ptr<ZipArchive> result(
      new ZipArchive(readBounded(name, ziplimits::kArchive, "an archive inside another"), budget_));
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(result->bytes_.data(), result->bytes_.size(), 0, &error);
  if (source) result->archive_ = zip_open_from_source(source, kOpenFlags, &error);
  const int code = zip_error_code_zip(&error);
  zip_error_fini(&error);
  if (!result->archive_) {
    if (source) zip_source_free(source);
    refuseArchive(code);
  }
  return result;
}

std::string ZipArchive::read(const std::string& name) const {
  return readBounded(name, ziplimits::kText, "a descriptor");
}

std::string ZipArchive::readBounded(const std::string& name, std::uint64_t limit, const char* what) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(archive_, name.c_str(), ZIP_FL_ENC_GUESS, &stat) != 0)
    refuse(std::string("cannot be read: ") + zip_strerror(archive_));
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
    refuse("is encrypted, and no server reads it without the password");
  const std::uint64_t declared = stat.size;
  if (declared > limit)
    refuse("declares " + sizeText(declared) + ", more than the " + sizeText(limit) + " allowed for " + what);
  if (declared > budget_->left)
    refuse("declares " + sizeText(declared) + ", more than the " + sizeText(budget_->left) + " left of the " +
           sizeText(ziplimits::kWhole) + " one archive may give");
  if (declared > ziplimits::kRatioFrom && (stat.valid & ZIP_STAT_COMP_SIZE) &&
      declared / ziplimits::kRatio > stat.comp_size)
    refuse("declares " + sizeText(declared) + " compressed into " + sizeText(stat.comp_size) +
           ", a ratio no real archive has");
  zip_file_t* file = zip_fopen_index(archive_, stat.index, 0);
  if (!file) refuse(std::string("cannot be read: ") + zip_strerror(archive_));
  // Read one byte past what it declares, to see whether it holds more.
  std::string content;
  content.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(declared, 1u << 20)));
  char buffer[64 * 1024];
  std::string why;
  while (why.empty()) {
    const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
    if (got < 0) why = std::string("cannot be read: ") + zip_file_strerror(file);
    if (got <= 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
    if (content.size() > declared) why = "holds more than the " + sizeText(declared) + " it declares";
  }
  zip_fclose(file);
  if (why.empty() && content.size() < declared)
    why = "holds " + sizeText(content.size()) + ", less than the " + sizeText(declared) + " it declares";
  if (!why.empty()) refuse(why);
  budget_->left -= content.size();
  return content;
}

}  // namespace verify

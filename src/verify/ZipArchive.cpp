/*
 * Opens ZIP archives through libzip, from a path or from bytes in memory, and reads single entries
 * into strings. Both factories open read-only with a consistency check, turn a failure into a
 * DeployError, keep the handle and list the file names. Reads then share that handle until the
 * destructor discards it.
 */
#include "verify/ZipArchive.h"

#include <zip.h>

#include "platform/DeployError.h"
#include "platform/Text.h"

namespace verify {
namespace {

const char* const kSource = "ZipArchive.open";

std::string errorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The message belongs to the error object, so it is copied before zip_error_fini releases it.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

[[noreturn]] void refuse(const std::string& name, int code) {
  const std::string what = code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS ? "is not a ZIP archive"
                           : code == ZIP_ER_NOENT                        ? "does not exist"
                                                                         : "cannot be read";
  (void)name;
  throw platform::DeployError(kSource, what + " (" + errorText(code) + ")");
}

}  // namespace

ZipArchive::ZipArchive(std::string bytes, std::string name)
    : bytes_(std::move(bytes)), name_(std::move(name)) {}

void ZipArchive::listFiles() {
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  // A negative count is taken as 0, since the cast to size_t would turn it into a huge
  // reservation.
  names_.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* entry = zip_get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    // Skipping empty names also keeps the call to back() below valid.
    if (!entry || !*entry) continue;
    std::string entryName = entry;
    if (entryName.back() != '/') names_.push_back(std::move(entryName));
  }
}

ZipArchive::~ZipArchive() {
  // This runs before the members are destroyed, so bytes_ still exists while libzip lets go of it.
  if (archive_) zip_discard(archive_);
}

std::unique_ptr<ZipArchive> ZipArchive::open(const std::string& path) {
  int code = 0;
  zip* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) refuse(path, code);
  std::unique_ptr<ZipArchive> result(new ZipArchive({}, path));
  result->archive_ = archive;
  result->listFiles();
  return result;
}

std::unique_ptr<ZipArchive> ZipArchive::fromBytes(std::string bytes, const std::string& name) {
  // libzip reads the bytes where they are, so they stay in the object from now on.
  std::unique_ptr<ZipArchive> result(new ZipArchive(std::move(bytes), name));
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer, which belongs to the string in result.
  zip_source_t* source = zip_source_buffer_create(result->bytes_.data(), result->bytes_.size(), 0, &error);
  result->archive_ = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  const int code = zip_error_code_zip(&error);
  zip_error_fini(&error);
  if (!result->archive_) {
    // An opened archive owns its source; when opening fails the source is still ours to free.
    if (source) zip_source_free(source);
    refuse(name, code);
  }
  result->listFiles();
  return result;
}

std::string ZipArchive::read(const std::string& name) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  // It always throws; the string return type only lets callers write "return fail(...)".
  const auto fail = [&](const std::string& why) -> std::string {
    throw platform::DeployError("ZipArchive.read", text::forMessage(name_) + "!/" + text::forMessage(name) +
                                                       " cannot be read: " + why);
  };
  if (zip_stat(archive_, name.c_str(), ZIP_FL_ENC_GUESS, &stat) != 0) return fail(zip_strerror(archive_));
  zip_file_t* file = zip_fopen_index(archive_, stat.index, 0);
  if (!file) return fail(zip_strerror(archive_));
  std::string content(static_cast<std::size_t>(stat.size), '\0');
  const zip_int64_t got = zip_fread(file, content.data(), content.size());
  // The error text is copied here because zip_fclose frees the file object that holds it.
  const std::string why = got < 0 ? zip_file_strerror(file) : "";
  zip_fclose(file);
  if (got < 0) return fail(why);
  // Cuts the string to the bytes actually delivered, in case they are fewer than the size in the
  // entry's record.
  content.resize(static_cast<std::size_t>(got));
  return content;
}

}  // namespace verify

#pragma once

// A ZIP archive (a JAR, WAR or EAR) read in process with libzip: its entry names and their
// contents. Nothing is extracted to disk.
//
// An archive is untrusted: what an entry declares of itself is not believed. An entry is
// read as a stream, at most as many bytes as the caller allows and as it declares; one that
// declares more than that, holds more or less than it declares, or would expand further
// than real archives do, is refused by name. What all the entries of one archive (and the
// archives read out of it) give is bounded too.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct zip;

namespace verify {

// The bounds on what is read out of an archive.
namespace ziplimits {
// A descriptor, a manifest, anything read as text.
constexpr std::uint64_t kText = 8u << 20;
// An archive inside another (a WAR in an EAR, a JAR in a WAR), which is read into memory.
constexpr std::uint64_t kArchive = 512u << 20;
// Everything read out of one archive and the archives inside it together.
constexpr std::uint64_t kWhole = 2048ull << 20;
// Uncompressed to compressed size: real archives stay far below it; only an entry above
// kRatioFrom bytes is held to it, as a small one may be all zeros.
constexpr std::uint64_t kRatio = 200;
constexpr std::uint64_t kRatioFrom = 1u << 20;
}  // namespace ziplimits

class ZipArchive {
 public:
  // Raise platform::DeployError saying why when it is missing, a folder, no regular file, cut
  // short or no ZIP file; the caller's finding names the archive.
  static std::unique_ptr<ZipArchive> open(const std::string& path);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // The names of the entries that are files (not folders), in archive order.
  std::vector<std::string> fileNames() const;
  // The entry's content, read as text (at most ziplimits::kText); raises
  // platform::DeployError, saying why, when it cannot be read or is refused.
  std::string read(const std::string& name) const;
  // An archive inside this one, read into memory; what it gives counts against this
  // archive's whole.
  std::unique_ptr<ZipArchive> openInner(const std::string& name) const;

 private:
  struct Budget {
    std::uint64_t left = ziplimits::kWhole;
  };
  ZipArchive(std::string bytes, std::shared_ptr<Budget> budget);
  // what: what an entry of that limit is, for the message that refuses a larger one.
  std::string readBounded(const std::string& name, std::uint64_t limit, const char* what) const;

  zip* archive_ = nullptr;
  std::string bytes_;  // what an archive in memory is read from; outlives archive_
  std::shared_ptr<Budget> budget_;
};

}  // namespace verify

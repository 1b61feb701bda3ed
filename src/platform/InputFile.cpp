/*
 * Opens a path once, checks what was opened and reads it into a string under a size limit. The
 * checks use the descriptor, not the path, so the file examined is the file read even if the path
 * is replaced meanwhile.
 */
#include "platform/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {
namespace {

std::string sizeText(std::size_t bytes) {
  // Whole megabytes, rounded down: 64 << 20 gives "64 MB".
  if (bytes >= (1u << 20)) return std::to_string(bytes >> 20) + " MB";
  return std::to_string(bytes) + " bytes";
}

bool refuse(std::string* why, std::string reason) {
  *why = std::move(reason);
  return false;
}

}  // namespace

bool readInputFile(const std::string& path, std::size_t maxBytes, std::string* text, std::string* why,
                   Links links) {
  // Without O_NONBLOCK, opening a FIFO that has no writer would wait here, before fstat can refuse
  // it. O_NOFOLLOW concerns only the last component of the path.
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::kRefuse ? O_NOFOLLOW : 0);
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    if (errno == ELOOP && links == Links::kRefuse) return refuse(why, "it is a symbolic link");
    return refuse(why, std::strerror(errno));
  }
  struct stat st {};
  std::string reason;
  if (::fstat(fd, &st) != 0)
    reason = std::strerror(errno);
  else if (S_ISDIR(st.st_mode))
    reason = "it is a folder";
  else if (!S_ISREG(st.st_mode))
    reason = "it is not a regular file";
  else if (static_cast<std::size_t>(st.st_size) > maxBytes)
    reason = "it is larger than " + sizeText(maxBytes);
  if (!reason.empty()) {
    ::close(fd);
    return refuse(why, reason);
  }
  // A refusal before this point leaves *text as it was; a failure in the loop leaves in it what
  // was read so far.
  text->clear();
  text->reserve(static_cast<std::size_t>(st.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) reason = std::strerror(errno);
    if (n <= 0) break;
    text->append(chunk, static_cast<std::size_t>(n));
    // A file that grows while it is read is held to the same bound.
    if (text->size() > maxBytes) {
      reason = "it is larger than " + sizeText(maxBytes);
      break;
    }
  }
  ::close(fd);
  if (!reason.empty()) return refuse(why, reason);
  return true;
}

}  // namespace platform

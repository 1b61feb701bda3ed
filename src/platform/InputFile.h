#pragma once

// Reading an input file whole, as the readers of the configuration, the settings and the
// model document do: only a regular file of a bounded size is read, and opening never waits
// (a FIFO, a device or /dev/zero is refused, not read until memory runs out).

#include <cstddef>
#include <string>

namespace platform {

enum class Links { kFollow, kRefuse };

// The whole file into *text. False, with the reason in *why ("it is a folder", "it is not a
// regular file", "it is larger than 64 MB", "it is a symbolic link", or the system's words),
// when it cannot be read.
bool readInputFile(const std::string& path, std::size_t maxBytes, std::string* text, std::string* why,
                   Links links = Links::kFollow);

}  // namespace platform

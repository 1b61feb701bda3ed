#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

// The system's one error: a number, the raising class and member ("Quaylo.parseTarget")
// and a short description ("invalid XML config file"). An error nobody handles reaches
// the top level, which shows the description and ends the process.
class DeployError : public std::runtime_error {
 public:
  static constexpr std::uint32_t kNumber = 0x80040200u;  // automation error base + 512

  DeployError(std::string source, std::string description)
      : std::runtime_error(description), source_(std::move(source)), description_(std::move(description)) {}

  std::uint32_t number() const { return kNumber; }
  // The number as the host's automation interfaces show it: -2147220992.
  std::int32_t signedNumber() const { return static_cast<std::int32_t>(kNumber); }
  const std::string& source() const { return source_; }
  const std::string& description() const { return description_; }

 private:
  std::string source_;
  std::string description_;
};

}  // namespace platform

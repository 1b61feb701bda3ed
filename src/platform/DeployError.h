#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

// The system's one error: a number, the raising class and member ("Quaylo.parseTarget")
// and a short description ("invalid XML config file"). An error nobody handles reaches
// the top level, which shows its message and ends the process.
class DeployError : public std::runtime_error {
 public:
  static constexpr std::uint32_t kNumber = 0x80040200u;  // automation error base + 512

  DeployError(std::string source, std::string description)
      : std::runtime_error(description), source_(std::move(source)), description_(std::move(description)) {}
  // The same error found at a place of an input ("quaylo.xml:12:5") and about a subject there
  // ("the element <port> in a target"): the description stays as the system gives it, the
  // message shows all three.
  DeployError(std::string source, std::string description, std::string place, std::string subject)
      : std::runtime_error(compose(place, description, subject)),
        source_(std::move(source)),
        description_(std::move(description)),
        place_(std::move(place)),
        subject_(std::move(subject)) {}

  std::uint32_t number() const { return kNumber; }
  // The number as the host's automation interfaces show it: -2147220992.
  std::int32_t signedNumber() const { return static_cast<std::int32_t>(kNumber); }
  const std::string& source() const { return source_; }
  const std::string& description() const { return description_; }
  const std::string& place() const { return place_; }
  const std::string& subject() const { return subject_; }
  // What the user reads: "place: description: subject", or the description alone.
  std::string message() const { return what(); }

 private:
  static std::string compose(const std::string& place, const std::string& description,
                             const std::string& subject) {
    std::string text = place.empty() ? description : place + ": " + description;
    return subject.empty() ? text : text + ": " + subject;
  }

  std::string source_;
  std::string description_;
  std::string place_;
  std::string subject_;
};

}  // namespace platform

#pragma once

// The settings remembered between runs: "tessary.properties" in TEMP, one "key=value" line
// per setting of the target deployed last, then one line per property (Password ones left
// out). The controller writes it when a deployment starts and reads it once, at step 0.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

class CDeployTargetCfg;
class CQuayloCfg;

namespace settings {

// TEMP + "/tessary.properties".
std::string settingsFilePath();

// Replaces the file as a whole with the lines of this target: a new owner-only file is
// written beside it and renamed over it, so a crash never leaves half a file and a link
// planted at its place is replaced, not followed. False, with the reason in *error, when
// the file could not be written, or when a key or value holds a line break (it would come
// back as a setting of its own); the old file then stays as it was.
bool writeSettings(const CDeployTargetCfg& cfg, std::string* error = nullptr);
bool writeSettings(const CDeployTargetCfg& cfg, const std::string& path, std::string* error = nullptr);

// What reading found, so that a user can be told which settings are in force and why.
struct ReadReport {
  enum Outcome {
    kNoFile,   // nothing at the path
    kRead,     // every line applied to `target`
    kNotUsed,  // nothing applied: `reason` says why
    kStopped,  // the lines before `line` applied, the rest not: `reason` says why
  };
  Outcome outcome = kNoFile;
  std::string path;
  std::string target;    // kRead: the target the file names
  std::size_t line = 0;  // kStopped: the line reading stopped at, from 1
  std::string reason;    // kNotUsed, kStopped: ready for a message, input shown escaped
};

// Applies the file to the target whose name its first line gives and returns that target,
// which becomes the current one. Without a file, or when reading stops (an empty file, a
// target or property the registry does not have, a bad Boolean), what was applied stays and
// the result is the registry's first target (none when the registry is empty). Nothing is
// ever added to the registry or to a property map. A link, anything but a plain file, or a
// file of another user at the file's place (in a shared temporary folder anyone may put one
// there), or one beyond 4 MB, is not used.
CDeployTargetCfg* readSettings(CQuayloCfg& registry);
CDeployTargetCfg* readSettings(CQuayloCfg& registry, const std::string& path, ReadReport* report = nullptr);

// Splits at the first "=": the key before it, the value everything after it; none when the
// line has no "=".
std::optional<std::pair<std::string, std::string>> splitSetting(const std::string& line);

}  // namespace settings

#pragma once

// The settings remembered between runs: "tessary.properties" in TEMP, one "key=value" line
// per setting of the target deployed last, then one line per property (Password ones left
// out). The controller writes it when a deployment starts and reads it once, at step 0.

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

// Applies the file to the target whose name its first line gives and returns that target,
// which becomes the current one. Without a file, or when reading stops (an empty file, a
// target or property the registry does not have, a bad Boolean), what was applied stays and
// the result is the registry's first target (none when the registry is empty). Nothing is
// ever added to the registry or to a property map. A link, anything but a plain file, or a
// file beyond 4 MB at the file's place counts as no file.
CDeployTargetCfg* readSettings(CQuayloCfg& registry);
CDeployTargetCfg* readSettings(CQuayloCfg& registry, const std::string& path);

// Splits at the first "=": the key before it, the value everything after it; none when the
// line has no "=".
std::optional<std::pair<std::string, std::string>> splitSetting(const std::string& line);

}  // namespace settings

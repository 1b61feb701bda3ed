#include "config/SettingsFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

#include "config/CQuayloCfg.h"
#include "config/ModuleKind.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace settings {
namespace {

// Far beyond one target's settings; a bigger file is not read.
constexpr std::size_t kMaxFileSize = 4u << 20;

// Both words must stay among those parseBoolean accepts.
const char* boolText(bool b) { return b ? "True" : "False"; }

// The keys here and those in applySetting must match, since a key that is neither known there nor
// a property of the target stops the reading.
std::string settingsText(const CDeployTargetCfg& cfg) {
  std::string text;
  auto line = [&text](const std::string& key, const std::string& value) {
    text += key + "=" + value + "\r\n";
  };
  line("name", cfg.getName());
  line("class", cfg.getClass());
  line("tempDir", cfg.tempDir);
  line("baseDir", cfg.baseDir);
  line("cleanAfter", boolText(cfg.bCleanAfter));
  line("cleanBefore", boolText(cfg.bCleanBefore));
  line("compileSources", boolText(cfg.bCompileSources));
  line("editXML", boolText(cfg.bEditXML));
  line("media", boolText(cfg.bMedia));
  line("startCompilation", boolText(cfg.bStartCompilation));
  line("j2eeModule", cfg.bJ2EEModule);
  line("j2eeVersion", cfg.bJ2EEVersion);
  line("stopOnError", boolText(cfg.bStopOnError));
  // Passwords are kept out of the file, so after reading such a property still has the value it
  // had in the registry.
  for (const auto& entry : cfg.getProperties())
    if (entry.value.propType != kPropPassword) line(entry.value.name, entry.value.value);
  return text;
}

// Reads errno, so a caller that does other work after the failure must restore it first. Always
// answers false, to be returned directly.
bool fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  // write may take only part of the text, so the loop goes on from where it stopped, and a call
  // interrupted by a signal is repeated.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// "True"/"False" in any case, or a number: 0 is False, any other True.
std::optional<bool> parseBoolean(std::string text) {
  const std::string lower = text::lowerAscii(text);
  if (lower == "true") return true;
  if (lower == "false") return false;
  auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  // Blanks around a number are dropped: in " 12 " first is 1 and the last digit is at 2, which
  // leaves two characters.
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  // from_chars accepts no leading plus, so one is removed; "+2" reads as 2, while "++2" is
  // refused.
  if (text[0] == '+') text.erase(0, 1);
  if (text.empty() || text[0] == '+') return std::nullopt;
  double number = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The number must use up the whole text and be finite: "1x", "inf" and a value out of range are
  // all refused.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
  return number != 0;
}

// Who owns a file, for a message: "nobody (uid 65534)".
std::string ownerText(uid_t uid) {
  const std::string number = "uid " + std::to_string(uid);
  // A uid without an entry in the user database gives null, and the message then shows the number
  // alone.
  const struct passwd* owner = ::getpwuid(uid);
  return owner ? text::forMessage(owner->pw_name) + " (" + number + ")" : number;
}

// The whole file; none, with the outcome in *report, when nothing readable, plain and of
// this user is at its place.
std::optional<std::string> readPlainFile(const std::string& path, ReadReport& report) {
  auto notUsed = [&report](const std::string& why) -> std::optional<std::string> {
    report.outcome = ReadReport::kNotUsed;
    report.reason = why;
    return std::nullopt;
  };
  // O_NOFOLLOW makes a symbolic link at the path fail with ELOOP. O_NONBLOCK keeps the open from
  // waiting for a writer when a FIFO stands there.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is the ordinary case of a first run: the report keeps the outcome it was
    // reset to, with no reason.
    if (errno == ENOENT) return std::nullopt;
    if (errno == ELOOP) return notUsed("it is a symbolic link");
    return notUsed(std::string("it cannot be read: ") + std::strerror(errno));
  }
  struct stat st {};
  std::string problem;
  // The checks use the open descriptor rather than the path, so they concern the very file that is
  // read below, even if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0)
    problem = std::string("it cannot be read: ") + std::strerror(errno);
  else if (!S_ISREG(st.st_mode))
    problem = "it is not a plain file";
  else if (st.st_uid != ::geteuid())
    problem = "it belongs to another user, " + ownerText(st.st_uid);
  else if (static_cast<std::size_t>(st.st_size) > kMaxFileSize)
    problem = "it is larger than 4 MB";
  if (!problem.empty()) {
    ::close(fd);
    return notUsed(problem);
  }
  std::string text;
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
    if (text.size() > kMaxFileSize) {  // it grew while it was read
      ::close(fd);
      return notUsed("it is larger than 4 MB");
    }
  }
  ::close(fd);
  return text;
}

// The first setting whose key or value would not come back as written: a line break in it
// would end the line early and start another setting on the next run.
std::optional<std::string> settingWithLineBreak(const CDeployTargetCfg& cfg) {
  auto breaks = [](const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; };
  // Only texts are listed; the flags are written as True or False and cannot hold a line break.
  const std::pair<const char*, const std::string*> kTexts[] = {
      {"name", &cfg.getName()},  {"class", &cfg.getClass()},       {"tempDir", &cfg.tempDir},
      {"baseDir", &cfg.baseDir}, {"j2eeModule", &cfg.bJ2EEModule}, {"j2eeVersion", &cfg.bJ2EEVersion}};
  for (const auto& [key, value] : kTexts)
    if (breaks(*value)) return std::string(key);
  for (const auto& entry : cfg.getProperties()) {
    const CDeployProperty& p = entry.value;
    // Password properties are skipped because settingsText does not write them.
    if (p.propType != kPropPassword && (breaks(p.name) || breaks(p.value))) return p.name;
  }
  return std::nullopt;
}

// Applies one line to the target; what is wrong with it when reading must stop. origin
// names the line.
std::optional<std::string> applySetting(CDeployTargetCfg& cfg, const std::string& key,
                                        const std::string& value, const std::string& origin) {
  using Text = std::string CDeployTargetCfg::*;
  using Flag = bool CDeployTargetCfg::*;
  static const std::map<std::string, Text> kTexts = {{"baseDir", &CDeployTargetCfg::baseDir},
                                                     {"j2eeModule", &CDeployTargetCfg::bJ2EEModule},
                                                     {"j2eeVersion", &CDeployTargetCfg::bJ2EEVersion}};
  static const std::map<std::string, Flag> kFlags = {
      {"cleanAfter", &CDeployTargetCfg::bCleanAfter},
      {"cleanBefore", &CDeployTargetCfg::bCleanBefore},
      {"compileSources", &CDeployTargetCfg::bCompileSources},
      {"editXML", &CDeployTargetCfg::bEditXML},
      {"startCompilation", &CDeployTargetCfg::bStartCompilation},
      {"stopOnError", &CDeployTargetCfg::bStopOnError},
      {"media", &CDeployTargetCfg::bMedia}};

  if (key == "class") {
    cfg.setClass(value);
    cfg.classOrigin = origin;
    return std::nullopt;
  }
  if (key == "tempDir") {
    // Absolute from here on: the scripts run in other folders than this process.
    cfg.tempDir = platform::absolutePath(value);
    return std::nullopt;
  }
  // The wizard would show another choice than the file holds, without a word.
  if (key == "j2eeModule" && !value.empty() && !parseModuleKind(value))
    return "'j2eeModule' takes " + std::string(kModuleKindChoices) + ", not '" + text::forMessage(value) +
           "'";
  if (key == "j2eeVersion" && !value.empty() && value != "1.2" && value != "1.3")
    return "'j2eeVersion' takes 1.2 or 1.3, not '" + text::forMessage(value) + "'";
  if (auto t = kTexts.find(key); t != kTexts.end()) {
    cfg.*(t->second) = value;
    return std::nullopt;
  }
  if (auto f = kFlags.find(key); f != kFlags.end()) {
    std::optional<bool> b = parseBoolean(value);
    if (!b) return "'" + key + "' takes True, False or a number, not '" + text::forMessage(value) + "'";
    cfg.*(f->second) = *b;
    return std::nullopt;
  }
  CDeployProperty* prop = cfg.getProperties().find(key);
  if (!prop)
    return "the target '" + text::forMessage(cfg.getName()) + "' has no property '" + text::forMessage(key) +
           "'";
  prop->value = value;
  return std::nullopt;
}

CDeployTargetCfg* firstTarget(CQuayloCfg& registry) {
  TargetMap& targets = registry.getTargets();
  // The first in the order of the configuration; null when the registry is empty.
  return targets.empty() ? nullptr : &targets.entryAt(0).value;
}

}  // namespace

std::string settingsFilePath() { return platform::tempDir() + "/tessary.properties"; }

bool writeSettings(const CDeployTargetCfg& cfg, std::string* error) {
  return writeSettings(cfg, settingsFilePath(), error);
}

bool writeSettings(const CDeployTargetCfg& cfg, const std::string& path, std::string* error) {
  if (std::optional<std::string> key = settingWithLineBreak(cfg)) {
    if (error) *error = "the value of '" + text::forMessage(*key, 80) + "' holds a line break";
    return false;
  }
  // Created beside the destination because rename replaces a file in one step only within one file
  // system. mkostemp writes the real name over the X's, so temp is the name to rename or unlink
  // later.
  std::string temp = path + ".XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // created 0600
  if (fd < 0) return fail(error, "cannot create a file beside " + path);
  // fsync comes before the rename, so that after a crash the final name does not stand for data
  // that never reached the disk.
  bool ok = writeAll(fd, settingsText(cfg)) && ::fsync(fd) == 0;
  // close and unlink may change errno, so the error that counts is kept. A failed close matters
  // only if all went well before.
  int savedErrno = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) == 0) return true;
  if (ok) savedErrno = errno;
  ::unlink(temp.c_str());
  errno = savedErrno;
  return fail(error, "cannot write " + path);
}

CDeployTargetCfg* readSettings(CQuayloCfg& registry) { return readSettings(registry, settingsFilePath()); }

CDeployTargetCfg* readSettings(CQuayloCfg& registry, const std::string& path, ReadReport* report) {
  ReadReport ignored;
  ReadReport& r = report ? *report : ignored;
  r = ReadReport{};
  r.path = path;
  auto notUsed = [&](const std::string& why) {
    r.outcome = ReadReport::kNotUsed;
    r.reason = why;
    return firstTarget(registry);
  };
  std::optional<std::string> text = readPlainFile(path, r);
  if (!text) return firstTarget(registry);
  if (text->empty()) return notUsed("it is empty");

  CDeployTargetCfg* target = nullptr;
  std::size_t number = 0;
  for (const std::string& line : text::lines(*text)) {
    ++number;
    auto setting = splitSetting(line);
    if (number == 1) {
      if (!setting) return notUsed("its first line names no target");
      target = registry.getTargets().find(setting->second);
      if (!target)
        return notUsed("it names the target '" + text::forMessage(setting->second) +
                       "', which the configuration does not have");
      continue;
    }
    if (!setting) continue;
    if (auto problem =
            applySetting(*target, setting->first, setting->second, path + ":" + std::to_string(number))) {
      r.outcome = ReadReport::kStopped;
      r.line = number;
      r.reason = *problem;
      return firstTarget(registry);
    }
  }
  r.outcome = ReadReport::kRead;
  r.target = target->getName();
  return target;
}

std::optional<std::pair<std::string, std::string>> splitSetting(const std::string& line) {
  // Splits at the first "=", so a value may contain more of them: "a=b=c" gives "a" and "b=c".
  // Neither part is trimmed.
  std::size_t eq = line.find('=');
  if (eq == std::string::npos) return std::nullopt;
  return std::make_pair(line.substr(0, eq), line.substr(eq + 1));
}

}  // namespace settings

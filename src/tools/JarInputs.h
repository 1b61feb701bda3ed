#pragma once

// What the jar tool is given so that the same folder always packs into the same bytes: the
// entries in a fixed order, one fixed manifest and one time for every entry. The files live
// in a folder of their own in TEMP, removed with the object.

#include <string>
#include <vector>

class JarInputs {
 public:
  // Lists folder; leaveOut (the archive being made there) is not listed.
  JarInputs(const std::string& folder, const std::string& leaveOut);
  ~JarInputs();
  JarInputs(const JarInputs&) = delete;
  JarInputs& operator=(const JarInputs&) = delete;

  // The jar tool's options after --create: the file, the manifest, the time, the @-file.
  std::vector<std::string> arguments(const std::string& archiveName, const std::string& time) const;

  // Every file and folder below folder, names in byte order and each folder after what it
  // holds: the jar tool adds a folder's content in the file system's order when it reaches
  // the folder first, and skips what it has added already. Its own manifest is left out.
  static std::vector<std::string> entryOrder(const std::string& folder, const std::string& leaveOut);
  // The jar tool's @-file: each entry "./NAME" in double quotes, one a line.
  static std::string argumentFile(const std::vector<std::string>& entries);
  // The time of every entry as --date takes it: SOURCE_DATE_EPOCH (seconds since 1970) when
  // it is set, else 1980-02-01T00:00:00Z. problem says why a value set could not be used
  // as it is (not a number, or outside the years a ZIP file can hold).
  static std::string entryTime(std::string& problem);

 private:
  std::string folder_;  // of the inputs, in TEMP
  std::string entries_;
  std::string manifest_;
};

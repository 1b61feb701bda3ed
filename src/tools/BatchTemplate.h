#pragma once

#include <string>
#include <string_view>
#include <vector>

// Filling batch templates and writing commands for the shell.
namespace batchtemplate {

// One "KEY=" of a template: every occurrence of key becomes prefix + key + the value,
// quoted for the shell.
struct Replacement {
  std::string key;
  std::string value;
  std::string prefix;
};

// Applies the replacements in order. Each one looks only at the template's own text: a
// value already inserted is never scanned again by a later key, so a value that happens to
// hold "JAR=" reaches the script unchanged.
std::string fill(std::string_view templateText, const std::vector<Replacement>& replacements);

// The value as one shell word: unchanged when it holds only letters, digits and
// "_@%+=:,./-" (or is empty), else in single quotes with each "'" written as "'\''".
std::string shellQuote(std::string_view value);

// The command as a user would type it: each argument quoted as above, joined by blanks.
std::string commandLine(const std::vector<std::string>& argv);

}  // namespace batchtemplate

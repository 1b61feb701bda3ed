#pragma once

#include <initializer_list>
#include <string>

namespace platform {

// The ANSI code page that the user's locale has on Windows, as decimal text ("1252"). The
// locale is LC_ALL, else LC_CTYPE, else LANG; "C", "POSIX" or none count as English.
std::string readAnsiCodePage();
// The same for a locale name such as "de_DE.UTF-8" or "sr_RS@latin". A language without
// an ANSI code page gives "0", as Windows does for its Unicode-only locales.
std::string ansiCodePageForLocale(const std::string& localeName);

// The Windows font character set of a code page text; 0 for one the table does not list.
int charsetForCodePage(const std::string& codePage);

// The language part of a locale name ("de" for "de_DE.UTF-8"), lower case; "" for none.
std::string localeLanguage(const std::string& localeName);
// The first of the environment variables that is set and not empty; "" when none is.
std::string localeFromEnvironment(std::initializer_list<const char*> variables);

}  // namespace platform

/*
 * Turns a locale name into the decimal text of a Windows ANSI code page, and such a text into a
 * font character set number. The locale comes from the environment or from the caller; its
 * language part settles the C locale, Chinese and Serbian by rule, and other languages go through
 * a table. Code pages stay text throughout, so both tables are searched by string comparison. No
 * result is kept: the environment is read again whenever the code page is asked for.
 */
#include "platform/CodePage.h"

#include <cstdlib>

#include "platform/Text.h"

namespace platform {
namespace {

struct LanguageCodePage {
  const char* language;
  const char* codePage;
};

// Windows' default ANSI code page per language; Chinese and Serbian depend on more than
// the language and are handled before this table.
const LanguageCodePage kLanguages[] = {
    {"ja", "932"},
    {"ko", "949"},
    // Central European
    {"cs", "1250"},
    {"hu", "1250"},
    {"pl", "1250"},
    {"ro", "1250"},
    {"hr", "1250"},
    {"sk", "1250"},
    {"sl", "1250"},
    {"sq", "1250"},
    {"bs", "1250"},
    // Cyrillic
    {"ru", "1251"},
    {"uk", "1251"},
    {"be", "1251"},
    {"bg", "1251"},
    {"mk", "1251"},
    {"kk", "1251"},
    {"ky", "1251"},
    {"tt", "1251"},
    {"mn", "1251"},
    {"ba", "1251"},
    // Western
    {"en", "1252"},
    {"de", "1252"},
    {"fr", "1252"},
    {"es", "1252"},
    {"it", "1252"},
    {"nl", "1252"},
    {"pt", "1252"},
    {"da", "1252"},
    {"sv", "1252"},
    {"nb", "1252"},
    {"nn", "1252"},
    {"no", "1252"},
    {"fi", "1252"},
    {"is", "1252"},
    {"fo", "1252"},
    {"ca", "1252"},
    {"eu", "1252"},
    {"gl", "1252"},
    {"af", "1252"},
    {"id", "1252"},
    {"ms", "1252"},
    {"sw", "1252"},
    {"ga", "1252"},
    {"cy", "1252"},
    {"lb", "1252"},
    {"fy", "1252"},
    {"br", "1252"},
    {"oc", "1252"},
    {"rm", "1252"},
    {"zu", "1252"},
    {"xh", "1252"},
    {"fil", "1252"},
    {"el", "1253"},
    {"tr", "1254"},
    {"az", "1254"},
    {"uz", "1254"},
    {"he", "1255"},
    {"yi", "1255"},
    {"ar", "1256"},
    {"fa", "1256"},
    {"ur", "1256"},
    // Baltic
    {"et", "1257"},
    {"lv", "1257"},
    {"lt", "1257"},
    {"vi", "1258"},
    {"th", "874"},
};

std::string lower(std::string s) { return text::lowerAscii(std::move(s)); }

}  // namespace

std::string localeLanguage(const std::string& localeName) {
  // Without a separator find_first_of gives npos and substr keeps the whole name, so "ja" works as
  // "ja_JP.UTF-8" does. A name that starts with a separator gives "".
  std::size_t end = localeName.find_first_of("_.@-");
  return lower(localeName.substr(0, end));
}

std::string localeFromEnvironment(std::initializer_list<const char*> variables) {
  for (const char* name : variables) {
    const char* value = std::getenv(name);
    // A variable set to the empty string is passed over like an unset one, so an empty LC_ALL
    // still lets LC_CTYPE or LANG decide.
    if (value && *value) return value;
  }
  return {};
}

std::string ansiCodePageForLocale(const std::string& localeName) {
  std::string language = localeLanguage(localeName);
  // The language is cut at the dot, so "C.UTF-8" arrives here as "c" and gets 1252 too.
  if (language.empty() || language == "c" || language == "posix") return "1252";

  std::string name = lower(localeName);
  std::size_t territoryStart = name.find_first_of("_-");
  // Two characters after the first separator: "zh_TW.UTF-8" gives "tw". For "zh-Hant" they are
  // "ha", which is why the script is also searched for in the whole name below.
  std::string territory = territoryStart == std::string::npos ? "" : name.substr(territoryStart + 1, 2);
  if (language == "zh") {
    bool traditional =
        territory == "tw" || territory == "hk" || territory == "mo" || name.find("hant") != std::string::npos;
    return traditional ? "950" : "936";
  }
  // The modifier is looked for in the full name because the language part stops before it:
  // "sr_RS@latin" gives 1250, "sr_RS" 1251.
  if (language == "sr") return name.find("@latin") != std::string::npos ? "1250" : "1251";

  for (const LanguageCodePage& entry : kLanguages)
    if (language == entry.language) return entry.codePage;
  return "0";
}

std::string readAnsiCodePage() {
  std::string text = ansiCodePageForLocale(localeFromEnvironment({"LC_ALL", "LC_CTYPE", "LANG"}));
  return text.substr(0, 15);  // the system keeps at most 15 characters
}

int charsetForCodePage(const std::string& codePage) {
  static const struct {
    const char* codePage;
    int charset;
  } kCharsets[] = {{"932", 128}, {"936", 134},  {"949", 129},  {"950", 136},  {"1250", 238}, {"1251", 204},
                   {"1252", 0},  {"1253", 161}, {"1254", 162}, {"1255", 177}, {"1256", 178}, {"1257", 186}};
  // 0 is both the entry for 1252 and the answer for an unlisted text, so a caller cannot tell the
  // two apart.
  for (const auto& entry : kCharsets)
    if (codePage == entry.codePage) return entry.charset;
  return 0;
}

}  // namespace platform

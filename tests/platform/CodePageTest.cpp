/*
 * Pins the way from a POSIX locale name to a Windows code page, and from a code page to a charset
 * number. The locale is read from environment variables, which belong to the whole process, so the
 * test that changes them puts them back at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/CodePage.h"

namespace {

TEST(CodePage, LocalesMapToTheirWindowsCodePages) {
  // The region can decide (zh_CN gives 936, zh_TW 950), and so can a modifier (sr_RS gives 1251,
  // with @latin 1250). The encoding does not: ru_RU.KOI8-R still gives 1251.
  const std::pair<const char*, const char*> kCases[] = {
      {"ja_JP.UTF-8", "932"},
      {"zh_CN.UTF-8", "936"},
      {"zh_SG", "936"},
      {"ko_KR.EUC-KR", "949"},
      {"zh_TW.UTF-8", "950"},
      {"zh_HK", "950"},
      {"pl_PL.UTF-8", "1250"},
      {"sr_RS@latin", "1250"},
      {"sr_RS", "1251"},
      {"ru_RU.KOI8-R", "1251"},
      {"de_DE.UTF-8@euro", "1252"},
      {"en_US", "1252"},
      {"C", "1252"},
      {"POSIX", "1252"},
      {"C.UTF-8", "1252"},
      {"", "1252"},
      {"el_GR", "1253"},
      {"tr_TR.UTF-8", "1254"},
      {"he_IL", "1255"},
      {"ar_EG.UTF-8", "1256"},
      {"lt_LT", "1257"},
      {"th_TH.UTF-8", "874"},
      {"hi_IN", "0"},
  };
  for (auto [locale, codePage] : kCases)
    EXPECT_EQ(platform::ansiCodePageForLocale(locale), codePage) << locale;
}

TEST(CodePage, ReadFollowsLcAllThenLcCtypeThenLang) {
  struct Saved {
    const char* name;
    std::string value;
    bool set;
  } saved[] = {{"LC_ALL", "", false}, {"LC_CTYPE", "", false}, {"LANG", "", false}};
  // An absent variable is remembered apart from an empty one, because it has to be removed again,
  // not set to "".
  for (Saved& s : saved)
    if (const char* v = std::getenv(s.name)) s.value = v, s.set = true;

  setenv("LANG", "ja_JP.UTF-8", 1);
  setenv("LC_CTYPE", "ru_RU.UTF-8", 1);
  setenv("LC_ALL", "", 1);  // empty counts as unset
  EXPECT_EQ(platform::readAnsiCodePage(), "1251");
  setenv("LC_ALL", "zh_CN.UTF-8", 1);
  EXPECT_EQ(platform::readAnsiCodePage(), "936");
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  EXPECT_EQ(platform::readAnsiCodePage(), "932");

  for (const Saved& s : saved)
    if (s.set)
      setenv(s.name, s.value.c_str(), 1);
    else
      unsetenv(s.name);
}

TEST(CodePage, CharsetTable) {
  // The code page is matched as exact text: "0936" and "936 " give 0. So does 1252, so a 0 does
  // not tell a known page from an unknown text.
  const std::pair<const char*, int> kCases[] = {
      {"932", 128}, {"936", 134},  {"949", 129},  {"950", 136},  {"1250", 238}, {"1251", 204},
      {"1252", 0},  {"1253", 161}, {"1254", 162}, {"1255", 177}, {"1256", 178}, {"1257", 186},
      {"874", 0},   {"", 0},       {"0936", 0},   {"936 ", 0},
  };
  for (auto [codePage, charset] : kCases)
    EXPECT_EQ(platform::charsetForCodePage(codePage), charset) << codePage;
}

}  // namespace

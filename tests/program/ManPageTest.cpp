// The manual page made from docs/command-line.md, as `man -l` shows it, holds every option
// that --help names.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/Spawn.h"
#include "support/ProgramRun.h"

namespace {

TEST(ManPage, ShowsEveryOptionOfHelp) {
  if (!std::filesystem::exists(DEPLOY_MANPAGE)) GTEST_SKIP() << "no manual page built (go-md2man missing)";
  if (spawn::run({"man", "--version"}, "").ending != spawn::Outcome::Ending::Exited)
    GTEST_SKIP() << "no man here to show the manual page";
  // Plain text, one line for each paragraph, so no option is broken across lines.
  const std::string page =
      spawn::runProcess({"env", "LC_ALL=C", "MANWIDTH=1000", "man", "-l", "-P", "cat", DEPLOY_MANPAGE}, "");
  ASSERT_NE(page.find("J2EEDEPLOY(1)"), std::string::npos) << page;
  for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES", "EXIT CODES"})
    EXPECT_NE(page.find(std::string("\n") + section + "\n"), std::string::npos) << section;

  const std::string help = testsupport::ProgramRunner().run({"--help"}).out;
  const std::regex option("(^|[ ,\\[|])(-[a-z]|--[a-z][a-z0-9-]*)");
  int options = 0;
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it) {
    ++options;
    const std::string name = (*it)[2];
    EXPECT_NE(page.find(name), std::string::npos) << name << " is not in the manual page";
  }
  EXPECT_GT(options, 20);
}

}  // namespace

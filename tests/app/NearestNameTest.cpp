/*
 * Checks how a mistyped name is matched to one of a list of known names, and when no suggestion is
 * made.
 */
#include <gtest/gtest.h>

#include "app/NearestName.h"

namespace {

TEST(NearestName, WhatAUserMostLikelyMeant) {
  // The order matters: "Weblogic 6.2" is one character away from both 6.0 and 6.1, and the one
  // listed first wins.
  const std::vector<std::string> targets = {"Weblogic 5.1",
                                            "Weblogic 6.0",
                                            "Weblogic 6.1",
                                            "WebSphere 4.0",
                                            "Sun J2EE Reference Implementation (J2EE 1.3)",
                                            "Web Server (J2EE 1.2)"};
  const struct {
    const char* typed;
    const char* meant;  // "" for none
  } cases[] = {
      {"weblogic 6.1", "Weblogic 6.1"},  // letter case only
      {"Weblogic 6.2", "Weblogic 6.0"},  // equally near: the first
      {"WebLogic6.1", "Weblogic 6.1"},   // a blank missing
      {"websphere", "WebSphere 4.0"},    // contained in one name
      {"sun", "Sun J2EE Reference Implementation (J2EE 1.3)"},
      {"weblogic", ""},  // contained in three
      {"JBoss", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto near = nearestName(c.typed, targets);
    // No match reads as "" here, so the table can hold plain strings; the last check looks at the
    // empty optional itself.
    EXPECT_EQ(near.value_or(""), c.meant);
  }
  EXPECT_FALSE(nearestName("anything", {}).has_value());
}

}  // namespace

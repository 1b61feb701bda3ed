#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Text.h"

namespace {

using ::testing::ElementsAre;

TEST(TextTest, SplitKeepsEmptyPiecesAndTheLastOne) {
  EXPECT_THAT(text::split("a;;b;", ';'), ElementsAre("a", "", "b", ""));
  EXPECT_THAT(text::split("", ';'), ElementsAre(""));
  EXPECT_THAT(text::split("M::com::A", "::"), ElementsAre("M", "com", "A"));
  EXPECT_THAT(text::split("abc", ""), ElementsAre("abc"));
}

TEST(TextTest, TrimReplaceErase) {
  EXPECT_EQ(text::trimBlanks(" \t a b \t"), "a b");
  EXPECT_EQ(text::trimBlanks("   "), "");
  EXPECT_EQ(text::replaceAll("a.b.c", ".", "/"), "a/b/c");
  EXPECT_EQ(text::replaceAll(".war.war", ".war.war", ".war"), ".war");
  EXPECT_EQ(text::replaceAll("aa", "a", "aa"), "aaaa");  // an inserted text is not searched again
  EXPECT_EQ(text::replaceAll("x", "", "y"), "x");
  EXPECT_EQ(text::eraseAll("<a,<b>", "<"), "a,b>");
  EXPECT_EQ(text::upperAscii("Account-ü"), "ACCOUNT-ü");
}

}  // namespace

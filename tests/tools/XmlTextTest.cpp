/*
 * Checks the helpers that make strings fit for XML: escaping for element text and for attribute
 * values, and turning a free name into an XML name. Most cases are independent pairs of input and
 * expected output. The last test is different, as its calls share one set of names already given
 * out, and each result depends on the calls before it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tools/XmlText.h"

namespace {

TEST(XmlTextTest, EscapeTouchesOnlySpecialCharacters) {
  EXPECT_EQ(xmltext::escape("Shop App/servlet.jsp"), "Shop App/servlet.jsp");
  EXPECT_EQ(xmltext::escape("R&D <b> 'q' \"d\""), "R&amp;D &lt;b&gt; 'q' \"d\"");
  EXPECT_EQ(xmltext::escape("&amp;"), "&amp;amp;");
}

TEST(XmlTextTest, AttributeEscapesOnlyItsOwnQuote) {
  EXPECT_EQ(xmltext::escapeAttribute("a'b\"c<&", '\''), "a&apos;b\"c&lt;&amp;");
  EXPECT_EQ(xmltext::escapeAttribute("a'b\"c>", '"'), "a'b&quot;c&gt;");
}

TEST(XmlTextTest, XmlNameRule) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"ShopApp", "ShopApp"},
      {"Shop App", "Shop_App"},
      {"404.jsp", "_404.jsp"},
      {"ejb/Account", "ejb_Account"},
      {"shop.cart.view.jsp", "shop.cart.view.jsp"},
      {"-x", "_-x"},
      {" x", "_x"},
      {"", "_"},
      {"Bücher", "Bücher"},
      {"a:b", "a_b"},
      {"\xff"
       "a",
       "_a"},
      {"_ok", "_ok"},
      {"Grüße&Co", "Grüße_Co"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(xmltext::xmlName(c.in), c.out);
  }
}

TEST(XmlTextTest, UniqueNamesOfOneDocument) {
  // Names that the XML-name rule makes equal, and one that is already what a later suffix
  // would give, each get their own id.
  std::set<std::string> taken;
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"ejb.Teller&Co", "ejb.Teller_Co"},
      {"ejb.Teller Co", "ejb.Teller_Co_2"},
      {"ejb.Teller_Co_3", "ejb.Teller_Co_3"},
      {"ejb.Teller&Co", "ejb.Teller_Co_4"},
      {"Zürich", "Zürich"},
  };
  // The order of the cases matters. The second spelling of ejb.Teller_Co gets _2, the third entry
  // takes _3 as its own name, and so the fourth has to go on to _4.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(xmltext::uniqueName(c.in, taken), c.out);
  }
  EXPECT_EQ(taken.size(), 5u);
}

}  // namespace

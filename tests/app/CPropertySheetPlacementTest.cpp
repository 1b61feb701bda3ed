/*
 * Checks the two functions that decide how a grid value is edited and shown. placeEditors turns a
 * property type and the cell's geometry into the visible editors and their rectangles, and
 * displayText turns a property and its text into what the cell shows. Both are called with plain
 * values, so no sheet or view is built here.
 */
#include <gtest/gtest.h>

#include "app/CPropertySheet.h"
#include "config/CDeployProperty.h"

namespace {

// The wizard's grid with the third row current: L = 360 + 2727, T = 2160 + 630.
GridCellGeometry thirdRow() { return {360, 2160, 2727, 3528, 630, 315}; }

TEST(PlaceEditors, EachTypeGetsItsEditor) {
  // The cell runs from 3087 to 6615 and the text box is inset from it: it starts at 3147 and,
  // being 3417 wide, ends at 6564.
  const TwipsRect text{3087 + 60, 2790 + 40, 3528 - 111, 315 - 60};
  // Flush with the cell's right edge: 6174 + 441 = 6615.
  const TwipsRect button{3087 + 3528 - 441, 2790, 441, 315};
  const TwipsRect list{3087, 2790, 3528, 315};
  struct Case {
    PropertyType type;
    bool textBox, button, list;
  } cases[] = {
      {kPropString, true, false, false},  {kPropPassword, true, false, false},
      {kPropFile, true, true, false},     {kPropDir, true, true, false},
      {kPropBoolean, false, false, true}, {kPropEnum, false, false, true},
      {kPropNumber, true, false, false},  {kPropTrueFalse, true, false, false},
      {kPropUntyped, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EditorPlacement p = placeEditors(c.type, thirdRow(), false);
    EXPECT_EQ(p.showTextBox, c.textBox);
    EXPECT_EQ(p.showButton, c.button);
    EXPECT_EQ(p.showList, c.list);
    // A rectangle is compared just for an editor that is shown; what a hidden one holds is left
    // open.
    if (c.textBox) {
      EXPECT_EQ(p.textBox, text);
    }
    if (c.button) {
      EXPECT_EQ(p.button, button);
    }
    if (c.list) {
      EXPECT_EQ(p.list, list);
    }
  }
}

TEST(PlaceEditors, GB2312TextBoxSitsTwentyTwipsIn) {
  EXPECT_EQ(placeEditors(kPropString, thirdRow(), true).textBox.left, 3087 + 20);
  EXPECT_EQ(placeEditors(kPropDir, thirdRow(), true).textBox.left, 3087 + 20);
  // The button and the list do not move.
  EXPECT_EQ(placeEditors(kPropDir, thirdRow(), true).button,
            placeEditors(kPropDir, thirdRow(), false).button);
  EXPECT_EQ(placeEditors(kPropEnum, thirdRow(), true).list, placeEditors(kPropEnum, thirdRow(), false).list);
}

TEST(DisplayText, PasswordMaskedEnumUpToFirstCommaOthersAsGiven) {
  auto prop = [](int type, std::string value) {
    CDeployProperty p;
    p.propType = static_cast<PropertyType>(type);
    p.value = std::move(value);
    return p;
  };
  // The mask has eight asterisks for a password of six letters, so it does not give the length
  // away, while an empty password stays visibly empty.
  EXPECT_EQ(displayText(prop(kPropPassword, "secret"), "secret"), "********");
  EXPECT_EQ(displayText(prop(kPropPassword, ""), ""), "");
  EXPECT_EQ(displayText(prop(kPropEnum, "ORACLE_V8,DB2"), "ORACLE_V8,DB2"), "ORACLE_V8");
  EXPECT_EQ(displayText(prop(kPropEnum, "ORACLE_V8"), "ORACLE_V8"), "ORACLE_V8");
  // What the model answered for the Web Context Root, and any other value, as it is.
  EXPECT_EQ(displayText(prop(kPropString, ""), "shop"), "shop");
  EXPECT_EQ(displayText(prop(kPropString, "a,b"), "a,b"), "a,b");
}

}  // namespace

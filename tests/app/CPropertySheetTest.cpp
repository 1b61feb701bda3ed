/*
 * Drives the property grid as a user would and checks that the cells, the editors and the stored
 * properties stay in step. A test moves to a row with enter, puts text, a list choice or a dialog
 * answer into the windowless view, then calls the sheet's handler by hand, which carries it to the
 * property and the cell. Properties count from 1 like the grid rows, row 0 being the header. The
 * later tests build their own target, one of them without the harness.
 */
#include <gtest/gtest.h>

#include "WizardHarness.h"
#include "app/CPropertySheet.h"
#include "core/CDeployVeskCommon.h"
#include "platform/ProcessValues.h"

namespace {

using apptest::prop;
using apptest::WizardHarness;

// A target with one property of each kind the grid treats apart.
struct SheetTest : testing::Test {
  void SetUp() override {
    h.addTarget("Custom", {
                              prop("Unit", "shop", kPropString),                     // row 1
                              prop("Admin Password", "secret", kPropPassword),       // row 2
                              prop("DB Vendor", "ORACLE_V8,DB2UDB_V72", kPropEnum),  // row 3
                              prop("Update Deployment", "False", kPropBoolean),      // row 4
                              prop("Extra Jars", "", kPropFile),                     // row 5
                              prop("Home", "/opt/x", kPropDir),                      // row 6
                              prop("Web Context Root", "", kPropString),             // row 7
                              prop("Port", "7001", kPropNumber),                     // row 8
                          });
    h.toStep1("Custom");
  }
  CPropertySheet& sheet() { return h.controller->propertySheet(); }
  // leaveCell runs while the old cell is still current and enterCell after the move, so the order
  // of the three calls matters. Column 0 will do: the editors are placed over the value column
  // even though the name column is entered.
  void enter(int row) {
    sheet().leaveCell();
    h.view.setCurrentCell(row, 0);
    sheet().enterCell();
  }
  WizardHarness h;
};

TEST_F(SheetTest, FillShowsEveryPropertyAndEndsOnTheLastRow) {
  ASSERT_EQ(h.view.rowCount(), 9);
  const char* names[] = {"Unit",       "Admin Password", "DB Vendor",        "Update Deployment",
                         "Extra Jars", "Home",           "Web Context Root", "Port"};
  const char* shown[] = {"shop", "********", "ORACLE_V8", "False", "", "/opt/x", "shopctx", "7001"};
  for (int row = 1; row <= 8; ++row) {
    SCOPED_TRACE(row);
    // Row 0 is the header, so row 1 shows entry 0 of the arrays.
    EXPECT_EQ(h.view.cell(row, 0), names[row - 1]);
    EXPECT_EQ(h.view.cell(row, 1), shown[row - 1]);
  }
  EXPECT_EQ(h.view.currentRow(), 8);
  EXPECT_EQ(h.view.currentColumn(), 1);
  // The model's web context became the value; the Password and the Enum kept theirs.
  EXPECT_EQ(h.property(7).value, "shopctx");
  EXPECT_EQ(h.property(2).value, "secret");
  EXPECT_EQ(h.property(3).value, "ORACLE_V8");
  // Filling cuts an Enum's value down to its first choice, so the full list has to live on in
  // totalValue for the other choices not to be lost.
  EXPECT_EQ(h.property(3).totalValue, "ORACLE_V8,DB2UDB_V72");
  // The last row's text box is in place, holding its text, bold.
  EXPECT_TRUE(h.view.editorPlacement().showTextBox);
  EXPECT_EQ(h.view.textBoxText(), "7001");
  EXPECT_TRUE(h.view.isTextBoxBold());
}

TEST_F(SheetTest, EnteringAPasswordCellShowsTheMaskAndKeepsThePassword) {
  enter(2);
  EXPECT_EQ(h.view.textBoxText(), "********");
  EXPECT_TRUE(h.view.isTextBoxMasked());
  // Putting the mask into the text box must not count as typing, or the stored password would
  // become eight asterisks.
  EXPECT_EQ(h.property(2).value, "secret");
  // A password typed, the row left and entered again: still the typed one.
  h.type(2, "typed");
  enter(1);
  enter(2);
  EXPECT_EQ(h.view.cell(2, 1), "********");
  EXPECT_EQ(h.property(2).value, "typed");
}

TEST_F(SheetTest, TypingAPasswordShowsTheMaskInTheCell) {
  h.type(2, "pw");
  EXPECT_TRUE(h.view.isTextBoxMasked());
  EXPECT_EQ(h.view.cell(2, 1), "********");
  EXPECT_EQ(h.property(2).value, "pw");
  h.view.setTextBoxText("");
  // The handler carries the box's text to the property; with an empty box the cell goes blank
  // instead of keeping the mask.
  sheet().textBoxChanged();
  EXPECT_EQ(h.view.cell(2, 1), "");
  EXPECT_EQ(h.property(2).value, "");
  // Any other row drops the mask.
  h.type(1, "unit");
  EXPECT_FALSE(h.view.isTextBoxMasked());
  EXPECT_EQ(h.view.cell(1, 1), "unit");
  EXPECT_EQ(h.property(1).value, "unit");
}

TEST_F(SheetTest, EnumOffersItsChoicesAndStoresTheOneClicked) {
  enter(3);
  EXPECT_EQ(h.view.listItems(), (std::vector<std::string>{"ORACLE_V8", "DB2UDB_V72"}));
  EXPECT_EQ(h.view.listText(), "ORACLE_V8");
  EXPECT_TRUE(h.view.editorPlacement().showList);
  EXPECT_FALSE(h.view.editorPlacement().showTextBox);
  h.view.setListText("DB2UDB_V72");
  sheet().listClicked();
  EXPECT_EQ(h.property(3).value, "DB2UDB_V72");
  // A click changes the value alone. The list of choices stays whole, so the one not taken is
  // still known.
  EXPECT_EQ(h.property(3).totalValue, "ORACLE_V8,DB2UDB_V72");
  EXPECT_EQ(h.view.cell(3, 1), "DB2UDB_V72");
}

TEST_F(SheetTest, BooleanOffersFalseAndTrue) {
  enter(4);
  // The two choices are the sheet's own, as the property holds nothing but "False".
  EXPECT_EQ(h.view.listItems(), (std::vector<std::string>{"False", "True"}));
  h.view.setListText("True");
  sheet().listClicked();
  EXPECT_EQ(h.property(4).value, "True");
}

TEST_F(SheetTest, ChosenJarFilesAreAppended) {
  enter(5);
  EXPECT_TRUE(h.view.editorPlacement().showButton);
  // An answer is used up by one browse. The first fills the empty value without a leading
  // semicolon, the second is appended after one, and the third browse finds no answer left, which
  // counts as a cancel.
  h.view.fileAnswers.push_back({"/lib/a.jar", "/lib/b.jar"});
  sheet().browseClicked();
  EXPECT_EQ(h.property(5).value, "/lib/a.jar;/lib/b.jar");
  h.view.fileAnswers.push_back({"/lib/c.jar"});
  sheet().browseClicked();
  EXPECT_EQ(h.property(5).value, "/lib/a.jar;/lib/b.jar;/lib/c.jar");
  sheet().browseClicked();  // cancelled
  EXPECT_EQ(h.property(5).value, "/lib/a.jar;/lib/b.jar;/lib/c.jar");
}

TEST_F(SheetTest, ChosenFolderReplacesTheText) {
  enter(6);
  h.view.directoryAnswers.push_back("/srv/home");
  sheet().browseClicked();
  EXPECT_EQ(h.property(6).value, "/srv/home");
  EXPECT_EQ(h.view.cell(6, 1), "/srv/home");
  sheet().browseClicked();  // cancelled
  EXPECT_EQ(h.property(6).value, "/srv/home");
}

TEST_F(SheetTest, EditorsFollowTheCurrentRow) {
  enter(1);
  EXPECT_EQ(h.view.editorPlacement().textBox.top, CWindowlessView::kGridTop + 1 * 315 + 40);
  EXPECT_EQ(h.view.editorPlacement().textBox.left, CWindowlessView::kGridLeft + h.view.columnWidth(0) + 60);
  enter(8);  // a Number is edited as text where it is
  // Row 8 starts 8 * 315 = 2520 below the grid's top, and the box a further 40 down.
  EXPECT_EQ(h.view.editorPlacement().textBox.top, CWindowlessView::kGridTop + 8 * 315 + 40);
  h.view.setTextBoxText("7002");
  sheet().textBoxChanged();
  EXPECT_EQ(h.property(8).value, "7002");
}

TEST(PropertySheet, TargetWithoutPropertiesShowsOnlyTheHeader) {
  WizardHarness h;
  h.addTarget("Empty", {});
  h.toStep1("Empty");
  EXPECT_EQ(h.view.rowCount(), 1);
  EXPECT_EQ(h.view.cell(0, 0), "Property");
  EXPECT_TRUE(h.next());
}

// No controller: a view, the controller's target pointer and the services object. Without a
// host the web context cannot be read, so the value stays; the target is read at every call.
TEST(PropertySheet, BuiltOnAViewTheTargetAndTheServices) {
  CWindowlessView view;
  CDeployTargetCfg first, second;
  first.addProperty(prop("Web Context Root", "given", kPropString));
  first.addProperty(prop("DB Vendor", "ORACLE_V8,DB2UDB_V72", kPropEnum));
  second.addProperty(prop("Update Deployment", "False", kPropBoolean));
  CDeployTargetCfg* current = &first;
  CDeployVeskCommon services;
  CPropertySheet sheet(view, current, services);
  sheet.prepare();
  sheet.fill();
  ASSERT_EQ(view.rowCount(), 3);
  EXPECT_EQ(view.cell(1, 1), "given");
  EXPECT_EQ(view.cell(2, 1), "ORACLE_V8");
  // Filling ends on the last row, here the Enum, so its choices are already in the list.
  EXPECT_EQ(view.listItems(), (std::vector<std::string>{"ORACLE_V8", "DB2UDB_V72"}));

  // The grid is not filled again, so row 1 now stands for the Boolean of second although it was
  // filled from first.
  current = &second;
  view.setCurrentCell(1, 0);
  sheet.enterCell();
  EXPECT_EQ(view.listItems(), (std::vector<std::string>{"False", "True"}));
  EXPECT_TRUE(view.editorPlacement().showList);
}

TEST(PropertySheet, GB2312UsesArialAndMovesTheTextBox) {
  WizardHarness h;
  // Set before the wizard reaches the sheet, so that the font and the placement already follow it.
  platform::setFontCharset(134);
  h.addTarget("Custom", {prop("Unit", "shop", kPropString)});
  h.toStep1("Custom");
  EXPECT_EQ(h.view.gridFont(), "Arial 8");
  EXPECT_EQ(h.view.editorPlacement().textBox.left, CWindowlessView::kGridLeft + h.view.columnWidth(0) + 20);
  // The charset is not part of the harness and would carry over into later tests.
  platform::setFontCharset(0);
}

}  // namespace

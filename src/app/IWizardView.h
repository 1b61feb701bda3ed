#pragma once

#include <string>
#include <vector>

#include "tools/IDeployForm.h"

class CDeployController;
class ImageList;
class SelectionTree;

// A rectangle in twips, relative to the step-1 page.
struct TwipsRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const TwipsRect&) const = default;
};

// Where the property grid's three in-place editors go; hidden ones keep their old place.
struct EditorPlacement {
  bool showTextBox = false;
  bool showButton = false;
  bool showList = false;
  TwipsRect textBox;
  TwipsRect button;
  TwipsRect list;
  bool operator==(const EditorPlacement&) const = default;
};

// The controls of the wizard window that the controller reads and writes. The Qt window
// and the window-less driver both serve it. Setting a control from here never runs the
// window's own event handling: the controller runs whatever handling a change calls for.
class IWizardView : public IDeployForm {
 public:
  enum Pointer { kDefaultPointer = 0, kHourglass = 11 };

  // ---- Page 0: target and working directory ------------------------------------------
  // Replaces the target list's entries.
  virtual void setTargetNames(const std::vector<std::string>& names) = 0;
  // A name not in the list leaves the selection as it was.
  virtual void selectTarget(const std::string& name) = 0;
  virtual std::string targetText() const = 0;
  virtual std::string workingDirectory() const = 0;
  virtual void setWorkingDirectory(const std::string& dir) = 0;
  // The keyboard to the working directory's box, its text selected: where a refused value is
  // typed again.
  virtual void focusWorkingDirectory() = 0;
  virtual bool isEditXmlChecked() const = 0;
  virtual void setEditXmlChecked(bool checked) = 0;
  virtual bool isMediaChecked() const = 0;
  virtual void setMediaChecked(bool checked) = 0;

  // ---- Page 1: J2EE version and module kind --------------------------------------------
  // The module list's text: a module kind's (config/ModuleKind.h).
  virtual std::string moduleText() const = 0;
  virtual void selectModule(const std::string& module) = 0;
  virtual void setModuleEnabled(bool enabled) = 0;
  // Two option buttons: selecting one clears the other.
  virtual bool isJ2ee12Selected() const = 0;
  virtual bool isJ2ee13Selected() const = 0;
  virtual void selectJ2ee12() = 0;
  virtual void selectJ2ee13() = 0;
  virtual void setJ2ee12Enabled(bool enabled) = 0;
  virtual void setJ2ee13Enabled(bool enabled) = 0;

  // ---- Page 1: the property grid (two columns; row 0 is the header), in twips ------------
  virtual int gridLeft() const = 0;
  virtual int gridTop() const = 0;
  virtual int gridWidth() const = 0;
  virtual int columnWidth(int column) const = 0;
  virtual void setColumnWidth(int column, int twips) = 0;
  virtual int rowCount() const = 0;
  virtual void setRowCount(int rows) = 0;
  // Makes every row as high as the list editor.
  virtual void fitRowsToListEditor() = 0;
  // The row's top relative to the grid, and its height.
  virtual int cellTop(int row) const = 0;
  virtual int rowHeight(int row) const = 0;
  virtual std::string cell(int row, int column) const = 0;
  virtual void setCell(int row, int column, const std::string& text) = 0;
  // Left-aligned and centred vertically.
  virtual void alignCellLeft(int row, int column) = 0;
  virtual int currentRow() const = 0;
  virtual int currentColumn() const = 0;
  virtual void setCurrentCell(int row, int column) = 0;
  // The grid's and the text box's font.
  virtual void setGridFont(const std::string& name, int size) = 0;
  virtual void setGridFontBold(bool bold) = 0;
  // A line beside the grid about the target's server (its home folder lacks what the
  // deployment looks for); "" for none.
  virtual void setServerNote(const std::string& text) = 0;

  // ---- Page 1: the in-place editors ----------------------------------------------------
  virtual std::string textBoxText() const = 0;
  virtual void setTextBoxText(const std::string& text) = 0;
  virtual void setTextBoxBold(bool bold) = 0;
  // Masks every character with "*" while set.
  virtual void setTextBoxMasked(bool masked) = 0;
  virtual void setListItems(const std::vector<std::string>& items) = 0;
  virtual std::string listText() const = 0;
  virtual void setListText(const std::string& text) = 0;
  virtual void placeEditors(const EditorPlacement& placement) = 0;
  virtual void hideEditors() = 0;
  // The directory dialog; "" when cancelled.
  virtual std::string browseDirectory() = 0;
  // The open-file dialog for JAR files, several allowed; the chosen files' full paths,
  // none when cancelled.
  virtual std::vector<std::string> chooseFiles(const std::string& title, const std::string& filter) = 0;

  // ---- Pages 2 to 4 --------------------------------------------------------------------
  virtual SelectionTree& webTree() = 0;
  virtual SelectionTree& ejbTree() = 0;
  virtual ImageList& imageList() = 0;
  virtual std::string summaryText() const = 0;
  virtual void setSummaryText(const std::string& text) = 0;

  // ---- The window ---------------------------------------------------------------------
  // The controller the window forwards its navigation and events to.
  virtual void SetController(CDeployController* controller) = 0;
  // Shows the window without waiting for it.
  virtual void showWindow() = 0;
  virtual int mousePointer() const = 0;
  virtual void setMousePointer(int pointer) = 0;
  // Shows and enables the page of the step, hiding and disabling the others; on steps 2
  // and 3 the page's tree gets the keyboard focus.
  virtual void showPage(int step) = 0;
  virtual void setNavigation(bool backEnabled, bool nextEnabled, bool finishEnabled) = 0;
};

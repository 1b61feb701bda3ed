#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "app/IWizardView.h"
#include "config/ModuleKind.h"
#include "core/ImageList.h"
#include "core/SelectionTree.h"

// The wizard's controls without a window: what the batch mode and the tests drive the
// controller through. Its geometry is the wizard window's, in twips.
class CWindowlessView : public IWizardView {
 public:
  static constexpr int kGridLeft = 360;
  static constexpr int kGridTop = 2160;
  static constexpr int kGridWidth = 6255;
  // Row height and cell top both come from this, so cellTop(2) is 630.
  static constexpr int kListEditorHeight = 315;

  // Page 0
  void setTargetNames(const std::vector<std::string>& names) override { targetNames_ = names; }
  void selectTarget(const std::string& name) override;
  std::string targetText() const override { return targetText_; }
  std::string workingDirectory() const override { return workingDirectory_; }
  void setWorkingDirectory(const std::string& dir) override { workingDirectory_ = dir; }
  void focusWorkingDirectory() override {}
  bool isEditXmlChecked() const override { return editXml_; }
  void setEditXmlChecked(bool checked) override { editXml_ = checked; }
  bool isMediaChecked() const override { return media_; }
  void setMediaChecked(bool checked) override { media_ = checked; }

  // Page 1
  std::string moduleText() const override { return module_; }
  void selectModule(const std::string& module) override;
  void setModuleEnabled(bool enabled) override { moduleEnabled_ = enabled; }
  bool isJ2ee12Selected() const override { return j2ee12_; }
  bool isJ2ee13Selected() const override { return j2ee13_; }
  // The two act as one radio pair: selecting either clears the other, while at the start neither
  // is selected.
  void selectJ2ee12() override { j2ee12_ = true, j2ee13_ = false; }
  void selectJ2ee13() override { j2ee12_ = false, j2ee13_ = true; }
  void setJ2ee12Enabled(bool enabled) override { j2ee12Enabled_ = enabled; }
  void setJ2ee13Enabled(bool enabled) override { j2ee13Enabled_ = enabled; }

  // The grid
  int gridLeft() const override { return kGridLeft; }
  int gridTop() const override { return kGridTop; }
  int gridWidth() const override { return kGridWidth; }
  int columnWidth(int column) const override { return columnWidths_.at(column); }
  void setColumnWidth(int column, int twips) override { columnWidths_.at(column) = twips; }
  int rowCount() const override { return static_cast<int>(cells_.size()); }
  void setRowCount(int rows) override;
  void fitRowsToListEditor() override {}
  int cellTop(int row) const override { return row * kListEditorHeight; }
  int rowHeight(int) const override { return kListEditorHeight; }
  std::string cell(int row, int column) const override { return cells_.at(row).at(column); }
  void setCell(int row, int column, const std::string& text) override { cells_.at(row).at(column) = text; }
  void alignCellLeft(int, int) override {}
  int currentRow() const override { return currentRow_; }
  int currentColumn() const override { return currentColumn_; }
  void setCurrentCell(int row, int column) override;
  void setGridFont(const std::string& name, int size) override {
    gridFont_ = name + " " + std::to_string(size);
  }
  void setGridFontBold(bool) override {}
  void setServerNote(const std::string& text) override { serverNote_ = text; }
  const std::string& serverNote() const { return serverNote_; }

  // The editors
  std::string textBoxText() const override { return textBox_; }
  // Unlike typing in a window, this sends no change; the stored property follows only when
  // textBoxChanged runs.
  void setTextBoxText(const std::string& text) override { textBox_ = text; }
  void setTextBoxBold(bool bold) override { textBoxBold_ = bold; }
  void setTextBoxMasked(bool masked) override { textBoxMasked_ = masked; }
  void setListItems(const std::vector<std::string>& items) override { listItems_ = items; }
  std::string listText() const override { return listText_; }
  void setListText(const std::string& text) override { listText_ = text; }
  void placeEditors(const EditorPlacement& placement) override { placement_ = placement; }
  // Only the flags are cleared; the rectangles of the last placement stay readable.
  void hideEditors() override {
    placement_.showTextBox = placement_.showButton = placement_.showList = false;
  }
  std::string browseDirectory() override;
  std::vector<std::string> chooseFiles(const std::string& title, const std::string& filter) override;

  // Pages 2 to 4
  SelectionTree& webTree() override { return webTree_; }
  SelectionTree& ejbTree() override { return ejbTree_; }
  ImageList& imageList() override { return images_; }
  std::string summaryText() const override { return summary_; }
  void setSummaryText(const std::string& text) override { summary_ = text; }

  // The window
  void SetController(CDeployController* controller) override { controller_ = controller; }
  void showWindow() override { shown_ = true; }
  int mousePointer() const override { return pointer_; }
  // Also appends to the history, so a wait pointer that has since been set back can still be seen.
  void setMousePointer(int pointer) override;
  void showPage(int step) override { page_ = step; }
  void setNavigation(bool back, bool next, bool finish) override {
    back_ = back, next_ = next, finish_ = finish;
  }
  void showProgress(int percent) override { progress_ = percent; }
  void refresh() override {}

  // What a user or a test reads off the controls.
  const std::vector<std::string>& targetNames() const { return targetNames_; }
  bool isModuleEnabled() const { return moduleEnabled_; }
  bool isJ2ee12Enabled() const { return j2ee12Enabled_; }
  bool isJ2ee13Enabled() const { return j2ee13Enabled_; }
  bool isTextBoxBold() const { return textBoxBold_; }
  bool isTextBoxMasked() const { return textBoxMasked_; }
  const std::vector<std::string>& listItems() const { return listItems_; }
  const EditorPlacement& editorPlacement() const { return placement_; }
  const std::string& gridFont() const { return gridFont_; }
  int page() const { return page_; }
  bool isBackEnabled() const { return back_; }
  bool isNextEnabled() const { return next_; }
  bool isFinishEnabled() const { return finish_; }
  int progress() const { return progress_; }
  // The pointers shown, in order, the wait pointer included.
  const std::vector<int>& pointerHistory() const { return pointerHistory_; }
  CDeployController* controller() const { return controller_; }

  // The answers the dialogs give, in order; once they run out, a cancel.
  std::deque<std::string> directoryAnswers;
  // Each entry answers one chooseFiles call and may name several files; an empty entry reads as a
  // cancel too.
  std::deque<std::vector<std::string>> fileAnswers;

 private:
  std::vector<std::string> targetNames_;
  std::string targetText_;
  std::string workingDirectory_;
  bool editXml_ = false;
  bool media_ = false;

  std::string module_ = moduleKindText(ModuleKind::Ear);
  bool moduleEnabled_ = true;
  bool j2ee12_ = false;
  bool j2ee13_ = false;
  bool j2ee12Enabled_ = true;
  bool j2ee13Enabled_ = true;

  std::vector<std::array<std::string, 2>> cells_ = std::vector<std::array<std::string, 2>>(1);
  std::array<int, 2> columnWidths_{0, 0};
  int currentRow_ = 0;
  int currentColumn_ = 0;
  std::string gridFont_;
  std::string serverNote_;

  std::string textBox_;
  bool textBoxBold_ = false;
  bool textBoxMasked_ = false;
  std::vector<std::string> listItems_{"False", "True"};
  std::string listText_;
  EditorPlacement placement_;

  SelectionTree webTree_;
  SelectionTree ejbTree_;
  ImageList images_;
  std::string summary_;

  // Not owned; null until SetController is called.
  CDeployController* controller_ = nullptr;
  bool shown_ = false;
  int pointer_ = kDefaultPointer;
  std::vector<int> pointerHistory_;
  // No page shown yet; the wizard's steps count from 0.
  int page_ = -1;
  bool back_ = false, next_ = false, finish_ = false;
  // -1 tells that no progress was reported, as 0 is a valid percentage.
  int progress_ = -1;
};

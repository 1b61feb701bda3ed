#include "app/CWindowlessView.h"

#include <algorithm>

void CWindowlessView::selectTarget(const std::string& name) {
  if (std::find(targetNames_.begin(), targetNames_.end(), name) != targetNames_.end()) targetText_ = name;
}

void CWindowlessView::selectModule(const std::string& module) {
  if (parseModuleKind(module)) module_ = module;
}

void CWindowlessView::setRowCount(int rows) {
  // At least the header row stays. Shrinking pulls the current row back to the last one: from row
  // 3, setRowCount(2) gives row 1.
  cells_.resize(static_cast<std::size_t>(std::max(rows, 1)));
  currentRow_ = std::min(currentRow_, rowCount() - 1);
}

void CWindowlessView::setCurrentCell(int row, int column) {
  if (row < 0 || row >= rowCount() || column < 0 || column > 1) return;
  currentRow_ = row;
  currentColumn_ = column;
}

void CWindowlessView::setMousePointer(int pointer) {
  pointer_ = pointer;
  pointerHistory_.push_back(pointer);
}

std::string CWindowlessView::browseDirectory() {
  if (directoryAnswers.empty()) return {};
  std::string answer = directoryAnswers.front();
  directoryAnswers.pop_front();
  return answer;
}

std::vector<std::string> CWindowlessView::chooseFiles(const std::string&, const std::string&) {
  if (fileAnswers.empty()) return {};
  std::vector<std::string> answer = fileAnswers.front();
  fileAnswers.pop_front();
  return answer;
}

#include "app/CPropertySheet.h"

#include <exception>

#include "config/CDeployTargetCfg.h"
#include "core/CDeployVeskCommon.h"
#include "host/Tolerate.h"
#include "platform/ProcessValues.h"
#include "platform/Text.h"

namespace {

constexpr int kValueColumn = 1;
constexpr int kCharsetGB2312 = 134;

std::string beforeFirstComma(const std::string& text) { return text.substr(0, text.find(',')); }

}  // namespace

EditorPlacement placeEditors(PropertyType propType, const GridCellGeometry& cell, bool charset134) {
  const int L = cell.gridLeft + cell.column0Width;
  const int T = cell.gridTop + cell.cellTop;
  const int W = cell.column1Width;
  const int H = cell.cellHeight;
  const int d = charset134 ? 20 : 60;
  const TwipsRect textBox{L + d, T + 40, W - 111, H - 60};

  EditorPlacement p;
  switch (propType) {
    case kPropFile:
    case kPropDir:
      p.showTextBox = true;
      p.textBox = textBox;
      p.showButton = true;
      p.button = {L + W - W / 8, T, W / 8, H};
      break;
    case kPropBoolean:
    case kPropEnum:
      p.showList = true;
      p.list = {L, T, W, H};
      break;
    case kPropString:
    case kPropPassword:
    case kPropNumber:
    case kPropTrueFalse:
    case kPropUntyped:
      // Number, TrueFalse and untyped values are edited as text too, so the text box
      // always sits over the row it writes to.
      p.showTextBox = true;
      p.textBox = textBox;
      break;
  }
  return p;
}

std::string displayText(const CDeployProperty& property, const std::string& displayValue) {
  switch (property.propType) {
    case kPropPassword:
      return property.value.empty() ? std::string() : std::string("********");
    case kPropEnum:
      return beforeFirstComma(property.value);
    case kPropUntyped:
    case kPropString:
    case kPropNumber:
    case kPropTrueFalse:
    case kPropFile:
    case kPropDir:
    case kPropBoolean:
      break;
  }
  return displayValue;
}

CDeployProperty* CPropertySheet::propertyAtRow(int row) const {
  CDeployTargetCfg* cfg = target_;
  if (!cfg || row < 1 || static_cast<std::size_t>(row) > cfg->getProperties().size()) return nullptr;
  return &cfg->getProperties().entryAt(static_cast<std::size_t>(row - 1)).value;
}

void CPropertySheet::writeHeader() {
  IWizardView& v = view();
  // Integer division: a width of 6255 gives 3127 - 400 = 2727 for column 0, and column 1 takes the
  // remaining 3528, so the two fill the grid exactly.
  const int column0 = v.gridWidth() / 2 - 400;
  v.setColumnWidth(0, column0);
  v.setCell(0, 0, "Property");
  v.setColumnWidth(1, v.gridWidth() - column0);
  v.setCell(0, 1, "Value");
}

void CPropertySheet::prepare() {
  view().hideEditors();
  writeHeader();
  view().fitRowsToListEditor();
}

std::string CPropertySheet::displayValueFor(const std::string& value, const std::string& name) {
  if (name == "Web Context Root") {
    std::string context = services_.getWebContextModel();
    if (!context.empty()) return context;
  }
  return value;
}

// The grid fill goes on past any step that fails.
void CPropertySheet::fill() {
  IWizardView& v = view();
  if (platform::fontCharset() == kCharsetGB2312) host::tolerate([&] { v.setGridFont("Arial", 8); });
  host::tolerate([&] { writeHeader(); });
  CDeployTargetCfg* cfg = target_;
  const std::size_t count = cfg ? cfg->getProperties().size() : 0;
  host::tolerate([&] { v.setRowCount(static_cast<int>(count) + 1); });
  for (std::size_t i = 0; i < count; ++i) {
    const int row = static_cast<int>(i) + 1;
    CDeployProperty& property = cfg->getProperties().entryAt(i).value;
    host::tolerate([&] { v.setCurrentCell(row, v.currentColumn()); });
    host::tolerate([&] { v.setCell(row, 0, property.name); });
    // A failing model read shows the value as it is and keeps it.
    std::string shown = property.value;
    host::tolerate([&] { shown = displayValueFor(property.value, property.name); });
    shown = displayText(property, shown);
    host::tolerate([&] {
      v.setCell(row, kValueColumn, shown);
      v.alignCellLeft(row, kValueColumn);
    });
    if (property.propType != kPropPassword && property.propType != kPropEnum) property.value = shown;
  }
  host::tolerate([&] { v.fitRowsToListEditor(); });
  host::tolerate([&] { enterCell(); });
}

void CPropertySheet::enterCell() {
  IWizardView& v = view();
  CDeployProperty* property = propertyAtRow(v.currentRow());
  if (!property) return;
  v.setCurrentCell(v.currentRow(), kValueColumn);
  if (property->propType == kPropBoolean) {
    v.setListItems({"False", "True"});
  } else if (property->propType == kPropEnum) {
    v.setListItems(text::split(property->totalValue, ','));
  } else if (property->propType == kPropPassword) {
    // The text box shows the mask, and the stored password stays until the user types: a
    // password typed earlier survives coming back to its row.
    v.setTextBoxMasked(true);
    v.setTextBoxText(v.cell(v.currentRow(), kValueColumn));
    v.setTextBoxBold(true);
  } else {
    v.setTextBoxText(v.cell(v.currentRow(), kValueColumn));
    v.setTextBoxBold(true);
    // The window's change event would follow: the cell's text becomes the value.
    textBoxChanged();
  }
  positionTextBox();
}

void CPropertySheet::leaveCell() {
  IWizardView& v = view();
  v.setGridFontBold(false);
  v.alignCellLeft(v.currentRow(), v.currentColumn());
}

void CPropertySheet::textBoxChanged() {
  IWizardView& v = view();
  // registerProperty answers the raw text when the row has no property, and without this guard
  // that text would land in the header cell.
  if (!propertyAtRow(v.currentRow())) return;
  v.setCurrentCell(v.currentRow(), kValueColumn);
  v.setCell(v.currentRow(), kValueColumn, registerProperty(v.currentRow()));
}

std::string CPropertySheet::registerProperty(int propertyRow) {
  CDeployProperty* property = propertyAtRow(propertyRow);
  if (!property) return view().textBoxText();
  const std::string text = view().textBoxText();
  property->value = text;
  changed();
  if (property->propType == kPropPassword) {
    view().setTextBoxMasked(true);
    return text.empty() ? std::string() : std::string("********");
  }
  view().setTextBoxMasked(false);
  return text;
}

void CPropertySheet::listClicked() {
  IWizardView& v = view();
  CDeployProperty* property = propertyAtRow(v.currentRow());
  if (!property) return;
  v.setCurrentCell(v.currentRow(), kValueColumn);
  property->value = v.listText();
  v.setCell(v.currentRow(), kValueColumn, property->value);
  changed();
}

void CPropertySheet::browseClicked() {
  IWizardView& v = view();
  CDeployProperty* property = propertyAtRow(v.currentRow());
  if (!property) return;
  if (property->propType == kPropDir) {
    std::string dir = v.browseDirectory();
    if (dir.empty()) return;
    v.setTextBoxText(dir);
    // A view need not report a text set by code, and CWindowlessView does not, so the change is
    // passed on by hand.
    textBoxChanged();
  } else if (property->propType == kPropFile) {
    std::vector<std::string> files = v.chooseFiles("Select Java Archive Files", "Java Archive (*.jar)|*.jar");
    if (files.empty()) return;
    std::string text = v.textBoxText();
    // Picked files are appended: "a.jar" in the box and the picks b.jar and c.jar give
    // "a.jar;b.jar;c.jar". A picked directory replaces the text instead.
    for (const std::string& file : files) {
      if (!text.empty()) text += ";";
      text += file;
    }
    v.setTextBoxText(text);
    textBoxChanged();
  }
}

void CPropertySheet::startEdit() {
  const CDeployProperty* property = propertyAtRow(view().currentRow());
  if (property)
    editStart_ = EditStart{view().currentRow(), property->value};
  else
    editStart_.reset();
}

void CPropertySheet::cancelEdit() {
  IWizardView& v = view();
  CDeployProperty* property = propertyAtRow(v.currentRow());
  if (!property || !editStart_ || editStart_->row != v.currentRow()) return;
  property->value = editStart_->value;
  const std::string shown = displayText(*property, property->value);
  v.setCell(v.currentRow(), kValueColumn, shown);
  switch (property->propType) {
    case kPropBoolean:
    case kPropEnum:
      v.setListText(beforeFirstComma(property->value));
      break;
    case kPropPassword:
      // The mask again, over the password that was stored.
      v.setTextBoxMasked(true);
      v.setTextBoxText(shown);
      break;
    case kPropUntyped:
    case kPropString:
    case kPropNumber:
    case kPropTrueFalse:
    case kPropFile:
    case kPropDir:
      v.setTextBoxText(shown);
      break;
  }
  changed();
}

void CPropertySheet::changed() const {
  if (valueChanged_) valueChanged_();
}

void CPropertySheet::positionTextBox() {
  IWizardView& v = view();
  CDeployProperty* property = propertyAtRow(v.currentRow());
  if (!property) return;
  GridCellGeometry cell;
  cell.gridLeft = v.gridLeft();
  cell.gridTop = v.gridTop();
  cell.column0Width = v.columnWidth(0);
  cell.column1Width = v.columnWidth(1);
  cell.cellTop = v.cellTop(v.currentRow());
  cell.cellHeight = v.rowHeight(v.currentRow());
  EditorPlacement placement =
      placeEditors(property->propType, cell, platform::fontCharset() == kCharsetGB2312);
  v.placeEditors(placement);
  if (placement.showList) v.setListText(beforeFirstComma(property->value));
}

void CPropertySheet::clearPasswordCells() {
  IWizardView& v = view();
  CDeployTargetCfg* cfg = target_;
  if (!cfg) return;
  const std::size_t count = cfg->getProperties().size();
  for (std::size_t i = 0; i < count; ++i) {
    const int row = static_cast<int>(i) + 1;
    if (row >= v.rowCount()) break;
    v.setCurrentCell(row, kValueColumn);
    if (cfg->getProperties().entryAt(i).value.propType == kPropPassword) v.setCell(row, kValueColumn, "");
  }
}

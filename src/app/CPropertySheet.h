#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/IWizardView.h"
#include "config/CDeployProperty.h"

class CDeployTargetCfg;
class CDeployVeskCommon;

// Where the editors go for the grid's current cell: L = grid left + column 0 width,
// T = grid top + cell top, W = column 1 width, H = cell height, all in twips.
struct GridCellGeometry {
  int gridLeft = 0;
  int gridTop = 0;
  int column0Width = 0;
  int column1Width = 0;
  int cellTop = 0;
  int cellHeight = 0;
};

// The editor a property type gets: text box (String, Password and the types without an
// editor of their own), text box with a browse button (File, Dir), list (Boolean, Enum).
// With the GB2312 character set the text box sits closer to the cell's left edge.
EditorPlacement placeEditors(PropertyType propType, const GridCellGeometry& cell, bool charset134);

// The cell text of a property: Password masked, Enum up to its first ",", the rest as
// given (displayValue is what displayValueFor answered).
std::string displayText(const CDeployProperty& property, const std::string& displayValue);

// Step 1's property grid: one row per property of the current target configuration, and the
// in-place editors that write every change straight into the property's value. The
// window forwards the grid's and the editors' events to the handlers here.
class CPropertySheet {
 public:
  // target is the controller's pointer to the current target configuration, read at every
  // call: the controller points it elsewhere when step 0 chooses another target (none
  // before the first). services gives the model's web context.
  CPropertySheet(IWizardView& view, CDeployTargetCfg* const& target, CDeployVeskCommon& services)
      : view_(view), target_(target), services_(services) {}

  // Hides the editors, writes the header and sizes the rows.
  void prepare();
  // Rebuilds the grid for the current target; every step that fails is passed over. It
  // reads the model (the web context): the caller opens a read action around it.
  void fill();
  void clearPasswordCells();

  // Told after every value the user changes (typed, picked, browsed for, restored).
  void setValueChanged(std::function<void()> changed) { valueChanged_ = std::move(changed); }

  // Event handling.
  void enterCell();
  void leaveCell();
  void textBoxChanged();
  void listClicked();
  void browseClicked();
  // An editor opened over the current row: its value now is the one Esc restores.
  void startEdit();
  // Esc: the current row's property takes the value it had when its editor opened, and the
  // cell and the editors show it again.
  void cancelEdit();

  // Places the editor for the current row.
  void positionTextBox();
  // Stores the text box's text as the value of the row's property; answers the cell text.
  std::string registerProperty(int propertyRow);

 private:
  IWizardView& view() const { return view_; }
  // The property shown in that grid row; none for the header or past the last.
  CDeployProperty* propertyAtRow(int row) const;
  void writeHeader();
  std::string displayValueFor(const std::string& value, const std::string& name);
  void changed() const;

  IWizardView& view_;
  CDeployTargetCfg* const& target_;
  CDeployVeskCommon& services_;
  std::function<void()> valueChanged_;
  // The row and value an open editor started from.
  struct EditStart {
    int row;
    std::string value;
  };
  std::optional<EditStart> editStart_;
};

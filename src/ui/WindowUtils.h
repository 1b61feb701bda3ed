#pragma once

// The small window procedures the windows share: centring, the folder chooser and the
// process-wide wizard window.

#include <string>

class QLineEdit;
class QWidget;

namespace ui {

// Places the window at the centre of its screen plus the offsets, in twips.
void centerForm(QWidget* window, int horizontalTwips, int verticalTwips);

// The folder dialog, modal, starting at the folder named (or the nearest one above it that
// exists); the chosen folder, or "" when the user cancelled.
std::string browseDirectory(const std::string& start = {});
// The dialog starts at the box's folder; a chosen folder replaces the box's text, a cancel
// leaves it alone.
void browseDirectoryInto(QLineEdit* box);

// The one wizard window, which dialogs centre themselves over; none until it is made.
void setWizardForm(QWidget* wizard);
QWidget* getWizardForm();

}  // namespace ui

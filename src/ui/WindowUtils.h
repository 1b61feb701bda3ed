#pragma once

// The small window procedures the windows share: centring, the folder chooser, the
// process-wide wizard window and the font the twips layout is drawn for.

#include <string>

class QFont;
class QLineEdit;
class QWidget;

namespace ui {

// Places the window at the centre of its screen plus the offsets, in twips.
void centerForm(QWidget* window, int horizontalTwips, int verticalTwips);

// The folder dialog, modal; the chosen folder, or "" when the user cancelled.
std::string browseDirectory();
// A chosen folder replaces the box's text; a cancel leaves it alone.
void browseDirectoryInto(QLineEdit* box);

// The one wizard window, which dialogs centre themselves over; none until it is made.
void setWizardForm(QWidget* wizard);
QWidget* getWizardForm();

// The windows' font: the layout in twips was drawn for a font of this size.
QFont windowFont();

}  // namespace ui
